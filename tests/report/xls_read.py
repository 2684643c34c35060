"""Reads what the module wrote with xlrd, as a spreadsheet program would.

xls_read.py book FILE      the sheets of a workbook as JSON: name, column
                           widths, every row as [type, value] cells
                           (xlrd's types: 1 text, 2 number, 3 date,
                           6 blank) and the cells' number formats as rows
                           of format codes ("General", "0.00", ...)
xls_read.py stream FILE... the SHA-256 of the "Workbook" stream of each
                           compound file, one a line
"""
import hashlib
import json
import os
import sys

import xlrd
from xlrd import compdoc


def book(path):
    wb = xlrd.open_workbook(path, formatting_info=True, on_demand=False)
    sheets = []
    for s in wb.sheets():
        sheets.append({
            "name": s.name,
            "widths": {str(c): info.width for c, info in s.colinfo_map.items()},
            "rows": [[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)],
            "formats": [[wb.format_map[wb.xf_list[c.xf_index].format_key].format_str for c in s.row(r)]
                        for r in range(s.nrows)],
        })
    json.dump(sheets, sys.stdout, ensure_ascii=False)


def streams(paths):
    with open(os.devnull, "w") as quiet:
        for path in paths:
            with open(path, "rb") as f:
                doc = compdoc.CompDoc(f.read(), logfile=quiet)
            print(hashlib.sha256(doc.get_named_stream("Workbook")).hexdigest())


if __name__ == "__main__":
    if sys.argv[1] == "book":
        book(sys.argv[2])
    else:
        streams(sys.argv[2:])
