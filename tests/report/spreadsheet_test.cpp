// Excel 97-2003 output, read back by xlrd as a spreadsheet program would:
// the compound file at every size class (one FAT sector, many, and past the
// header's 109), the workbook's cells (accents, numbers, long and many texts
// crossing record boundaries, sheet names), and a report written as rows.
#include "platform/report/compound_file.h"
#include "platform/report/model_data_source.h"
#include "platform/report/spreadsheet.h"
#include "platform/report/xls_workbook.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "xls_reader.h"

using namespace tavolin::report;
using namespace xls_test;

namespace {

void save(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QJsonArray cell(const QJsonArray &rows, int row, int column)
{
    return rows.at(row).toArray().at(column).toArray();
}

TEST(CompoundFile, StreamsOfEverySizeComeBackWhole)
{
    QTemporaryDir dir;
    // The cutoff itself, a partial sector, one FAT sector's reach, past it,
    // and past the 109 FAT sectors the header lists (the DIFAT).
    const std::vector<qsizetype> sizes = {4096, 4097, 127 * 512, 128 * 512 + 1, 109 * 128 * 512 - 1024,
                                          9 * 1024 * 1024};
    QStringList paths;
    QStringList expected;
    for (qsizetype size : sizes) {
        QByteArray stream(size, '\0');
        auto *words = reinterpret_cast<quint32 *>(stream.data());
        QRandomGenerator(quint32(size)).fillRange(words, size / 4);
        const QString path = dir.filePath(QString::number(size));
        save(path, compoundFile(QStringLiteral("Workbook"), stream));
        paths << path;
        expected << QString::fromLatin1(QCryptographicHash::hash(stream, QCryptographicHash::Sha256).toHex());
    }
    const QStringList got =
        QString::fromLatin1(runReader(QStringList{QStringLiteral("stream")} + paths)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(got, expected);
}

TEST(CompoundFile, RefusesWhatItCannotHold)
{
    EXPECT_THROW(compoundFile(QStringLiteral("Workbook"), QByteArray(4095, 'x')), std::invalid_argument);
    EXPECT_THROW(compoundFile(QString(32, u'n'), QByteArray(4096, 'x')), std::invalid_argument);
}

TEST(XlsWorkbook, CellsAsWritten)
{
    XlsSheet precos(QStringLiteral("Preços/Cotação: [1]"));
    const QString acentos = QStringLiteral("Ação, pé, maçã, São João, año, über, €");
    const QString longo = QString(10000, u'ç') + QStringLiteral("fim"); // longer than a record
    const double numeros[] = {0, -1, 1234.5, 0.1, 1e-7, 123456789012345.0};
    precos.setText(0, 0, acentos);
    precos.setText(0, 1, QStringLiteral("linha 1\nlinha 2"));
    precos.setText(0, 3, longo);
    for (int i = 0; i < int(std::size(numeros)); ++i)
        precos.setNumber(1, i, numeros[i]);
    precos.setText(2, 0, acentos); // shared with row 0
    precos.setText(2, 255, QString(40000, u'x'));
    precos.setColumnWidth(0, 30);
    // Enough distinct texts for the string table to continue over records.
    XlsSheet muitos{QString()};
    for (int r = 0; r < 3000; ++r)
        muitos.setText(r, r % 7, QStringLiteral("texto número %1").arg(r));
    EXPECT_THROW(muitos.setText(XlsSheet::kMaxRows, 0, {}), std::out_of_range);
    EXPECT_THROW(muitos.setNumber(0, XlsSheet::kMaxColumns, 1), std::out_of_range);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teste.xls"));
    save(path, xlsWorkbook({precos, muitos}));
    const QJsonArray sheets = readBook(path);
    ASSERT_EQ(sheets.size(), 2);

    const QJsonObject s0 = sheets.at(0).toObject();
    EXPECT_EQ(s0.value("name").toString(), QStringLiteral("Preços_Cotação_ _1_"));
    const QJsonArray rows = s0.value("rows").toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(cell(rows, 0, 0), QJsonArray({kText, acentos}));
    EXPECT_EQ(cell(rows, 0, 1), QJsonArray({kText, QStringLiteral("linha 1\nlinha 2")}));
    EXPECT_EQ(cell(rows, 0, 3), QJsonArray({kText, longo}));
    for (int i = 0; i < int(std::size(numeros)); ++i)
        EXPECT_EQ(cell(rows, 1, i), QJsonArray({kNumber, numeros[i]})) << i;
    EXPECT_EQ(cell(rows, 2, 0), QJsonArray({kText, acentos}));
    EXPECT_EQ(cell(rows, 2, 255).at(1).toString().size(), XlsSheet::kMaxTextLength);
    EXPECT_EQ(s0.value("widths").toObject().value("0").toInt(), 30 * 256);

    const QJsonObject s1 = sheets.at(1).toObject();
    EXPECT_EQ(s1.value("name").toString(), QStringLiteral("Planilha1"));
    const QJsonArray linhas = s1.value("rows").toArray();
    ASSERT_EQ(linhas.size(), 3000);
    for (int r : {0, 1, 999, 2047, 2999})
        EXPECT_EQ(cell(linhas, r, r % 7), QJsonArray({kText, QStringLiteral("texto número %1").arg(r)})) << r;
}

TEST(XlsWorkbook, WhatTheFormatCannotHoldIsRefused)
{
    XlsSheet sheet(QStringLiteral("x"));
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_THROW(sheet.setNumber(0, 0, v), std::invalid_argument) << v;
        EXPECT_THROW(sheet.setNumber(0, 0, v, QStringLiteral("0.00")), std::invalid_argument) << v;
        EXPECT_THROW(sheet.setColumnWidth(0, v), std::invalid_argument) << v;
    }
    const QDateTime days[] = {QDateTime(), QDate(1900, 2, 28).startOfDay(), QDate(1, 1, 1).startOfDay(),
                              QDate(10000, 1, 1).startOfDay()};
    for (const QDateTime &when : days)
        EXPECT_THROW(sheet.setDate(0, 0, when, QStringLiteral("dd/mm/yyyy")), std::invalid_argument)
            << when.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(sheet.cells().empty());
    EXPECT_TRUE(sheet.columnWidths().empty());
}

TEST(XlsWorkbook, LongTextsAndNamesAreCutBetweenCharacters)
{
    const QString riso = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const struct {
        int before;      // "x" before the tail
        const char *tail;
        int kept;        // UTF-16 units kept
    } textos[] = {
        {32765, "\xF0\x9F\x98\x80", 32767}, // fits exactly
        {32766, "\xF0\x9F\x98\x80", 32766}, // would end inside it: it goes whole
        {32767, "\xF0\x9F\x98\x80", 32767},
        {32766, "\xC3\xA9z", 32767},
    };
    XlsSheet sheet(QString(30, u'n') + riso);
    EXPECT_EQ(sheet.name(), QString(30, u'n'));
    EXPECT_EQ(XlsSheet(QString(29, u'n') + riso).name(), QString(29, u'n') + riso);
    for (int i = 0; i < int(std::size(textos)); ++i) {
        const QString texto = QString(textos[i].before, u'x') + QString::fromUtf8(textos[i].tail);
        sheet.setText(i, 0, texto);
        EXPECT_EQ(std::get<QString>(sheet.cells().at({i, 0})), texto.left(textos[i].kept)) << i;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("longos.xls"));
    save(path, xlsWorkbook({sheet}));
    const QJsonArray sheets = readBook(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonArray rows = sheets.at(0).toObject().value("rows").toArray();
    ASSERT_EQ(rows.size(), int(std::size(textos)));
    for (int i = 0; i < int(std::size(textos)); ++i)
        EXPECT_EQ(cell(rows, i, 0).at(1).toString(),
                  (QString(textos[i].before, u'x') + QString::fromUtf8(textos[i].tail)).left(textos[i].kept))
            << i;
}

// Rows as a query gives them to a report: values, and the texts the page
// prints for them in the module's conventions.
class PrintedRows : public DataSource {
public:
    struct Field {
        QVariant value;
        QString printed;
    };
    std::vector<std::map<QString, Field>> rows;

    int rowCount() const override { return int(rows.size()); }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void prior() override { --row_; }
    bool eof() const override { return row_ >= rowCount(); }
    QVariant value(const QString &field) const override { return at(field).value; }
    QString text(const QString &field) const override { return at(field).printed; }

private:
    int row_ = 0;
    Field at(const QString &field) const
    {
        if (row_ < 0 || row_ >= rowCount() || !rows[row_].count(field))
            return {};
        return rows[row_].at(field);
    }
};

// A proposal's make-up: labels in the title beside their values, narrow
// headings over narrow number columns, a date, and the printing's date in
// the footer.
struct Proposal {
    PrintedRows source;
    Report report;

    Proposal()
    {
        source.rows = {
            {{"SEQ", {1, "1"}},
             {"CODIGO", {12345, "12345"}},
             {"NOME", {"Parafuso sextavado", "Parafuso sextavado"}},
             {"PRECO", {10.5, "10,50"}},
             {"TOTAL", {1234.5, "1.234,50"}},
             {"DATA", {QDate(2026, 12, 18), "18/12/2026"}},
             {"OUTRO", {5, "R$ 5"}}},
            {{"SEQ", {2, "2"}},
             {"CODIGO", {7, "7"}},
             {"NOME", {"Arruela", "Arruela"}},
             {"PRECO", {0.333, "0,333"}},
             {"TOTAL", {2.0, "2"}},
             {"OUTRO", {6, "R$ 6"}}},
        };
        report.name = QStringLiteral("Proposta");
        report.source = &source;
        report.title.height = 5;
        report.title.addLabel({2, 0, 22, 4}, QStringLiteral("Fornecedor:"));
        report.title.addLabel({24, 0, 60, 4}, QStringLiteral("ACME"));
        report.title.addLabel({110, 0, 22, 4}, QStringLiteral("Data Entrega:"));
        report.title.addField({132, 0, 40, 4}, QStringLiteral("DATA"));
        report.columnHeader.height = 5;
        const std::pair<qreal, const char *> titulos[] = {{0, "SEQ"},    {9, "CÓDIGO"}, {25, "PRODUTO"},
                                                          {60, "PREÇO"}, {80, "TOTAL"}, {100, "DATA"}};
        for (const auto &[x, titulo] : titulos)
            report.columnHeader.addLabel({x, 0, 15, 4}, QString::fromUtf8(titulo));
        report.detail.height = 5;
        const std::pair<qreal, const char *> campos[] = {{0, "SEQ"},   {9, "CODIGO"}, {25, "NOME"}, {60, "PRECO"},
                                                         {80, "TOTAL"}, {100, "DATA"}, {120, "OUTRO"}};
        for (const auto &[x, campo] : campos)
            report.detail.addField({x, 0, x > 0 ? 15.0 : 8.0, 4}, QString::fromUtf8(campo));
        report.pageFooter.height = 5;
        report.pageFooter.add<DateTimeText>({0, 0, 40, 4}).format = QStringLiteral("dd/MM/yyyy h:mm");
    }
};

TEST(Spreadsheet, NumbersAndDatesShowAsThePagePrintsThem)
{
    Proposal proposal;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COTACAO.XLS"));
    ASSERT_GT(writeExcel(proposal.report, path), 0);
    const Book book(path);

    // value, cell type, format, and the width its column needs: as many
    // digit widths as the text the page prints has characters.
    const struct {
        QJsonValue value;
        int type;
        const char *format;
        double width;
    } cases[] = {
        {1, kNumber, "0", 1},
        {12345, kNumber, "0", 5},
        {10.5, kNumber, "0.00", 5},
        {1234.5, kNumber, "#,##0.00", 8},
        {0.333, kNumber, "0.000", 5},
        {2, kNumber, "0", 1},
        {5, kNumber, "General", 1}, // printed "R$ 5": not a number format of the module
        {46374, kDate, "dd/mm/yyyy", 10},
    };
    for (const auto &c : cases) {
        const auto [r, col] = book.find(c.value);
        ASSERT_GE(r, 0) << c.format;
        EXPECT_EQ(book.type(r, col), c.type) << c.format;
        EXPECT_EQ(book.format(r, col).toStdString(), c.format) << c.value.toDouble();
        EXPECT_GE(book.width(col), c.width) << c.value.toDouble();
    }
    // The printing's date, to the minute, in the footer's format.
    const QJsonArray footer = book.rows.last().toArray();
    ASSERT_GE(footer.size(), 1);
    EXPECT_EQ(footer.at(0).toArray().at(0).toInt(), kDate);
    EXPECT_EQ(book.format(book.rows.size() - 1, 0).toStdString(), "dd/mm/yyyy h:mm");

    // Labels the page shows whole are not cut by the next filled cell:
    // their widths in Arial 10 in digit widths (from the font's metrics).
    const std::pair<const char *, double> labels[] = {
        {"Fornecedor:", 9.7}, {"Data Entrega:", 11.1}, {"CÓDIGO", 7.3}, {"SEQ", 2.3}};
    for (const auto &[label, width] : labels) {
        const auto [r, c] = book.find(QString::fromUtf8(label));
        ASSERT_GE(r, 0) << label;
        EXPECT_GE(book.span(r, c), width) << label;
    }
}

TEST(Spreadsheet, SpreadsheetProgramsShowEveryNumberWhole)
{
    Proposal proposal;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COTACAO.XLS"));
    ASSERT_GT(writeExcel(proposal.report, path), 0);
    int programs = 0;
    for (const QString &program : kSpreadsheetPrograms) {
        const auto shown = shownBy(program, path);
        if (!shown)
            continue;
        ++programs;
        const std::string in = program.toStdString() + ":\n" + shown->toStdString();
        EXPECT_FALSE(shown->contains(u'#')) << in;
        EXPECT_FALSE(shown->contains(QRegularExpression("\\dE[+-]\\d"))) << in;
        for (const char *text : {"12345", "Fornecedor:", "Data Entrega:", "CÓDIGO", "18/12/2026"})
            EXPECT_TRUE(shown->contains(QString::fromUtf8(text))) << text << "\n" << in;
        EXPECT_TRUE(shown->contains(QRegularExpression("1[.,]234[.,]50"))) << in;
        EXPECT_TRUE(shown->contains(QRegularExpression("10[.,]50"))) << in;
    }
    if (programs == 0)
        GTEST_SKIP() << "neither LibreOffice nor Gnumeric is installed";
}

// A small listing: a title, column headings, one line per material with its
// code, name, quantity and price, an observation line under some, a total
// and a page footer; 80 materials fill more than one page.
struct Listing {
    QStandardItemModel model;
    ModelDataSource source{&model};
    Report report;

    explicit Listing(int rows)
    {
        model.setHorizontalHeaderLabels({"CODIGO", "NOME", "QTDE", "PRECO", "OBS"});
        for (int i = 0; i < rows; ++i) {
            QList<QStandardItem *> row;
            for (const QVariant &v : {QVariant(1000 + i), QVariant(QStringLiteral("Parafuso nº %1 – aço").arg(i)),
                                      QVariant(i + 0.5), QVariant(12.25), QVariant(i == 1 ? "frágil" : "")}) {
                row << new QStandardItem;
                row.back()->setData(v, Qt::EditRole);
            }
            model.appendRow(row);
        }
        report.name = QStringLiteral("Cotação de Preços");
        report.source = &source;
        report.title.height = 12;
        report.title.addLabel({0, 0, 120, 5}, QStringLiteral("Solicitação de Cotação"));
        report.title.addLabel({0, 6, 30, 5}, QStringLiteral("Fornecedor:"));
        report.title.addLabel({30, 6, 90, 5}, QStringLiteral("ACME Indústria"));
        report.columnHeader.height = 5;
        report.columnHeader.addLabel({0, 0, 20, 5}, QStringLiteral("CÓDIGO"));
        report.columnHeader.addLabel({20, 0, 80, 5}, QStringLiteral("PRODUTO"));
        report.columnHeader.addLabel({100, 0, 20, 5}, QStringLiteral("QTDE"));
        report.columnHeader.addLabel({120, 0, 20, 5}, QStringLiteral("PREÇO"));
        report.detail.height = 10;
        report.detail.addField({0, 0, 20, 5}, QStringLiteral("CODIGO"));
        report.detail.addField({20, 0, 10, 5}, QStringLiteral("NOME")); // cut on paper, whole in the sheet
        report.detail.addField({100, 0, 20, 5}, QStringLiteral("QTDE"));
        report.detail.addField({120, 0, 20, 5}, QStringLiteral("PRECO"));
        report.detail.addLabel({20, 5, 20, 5}, QStringLiteral("Observação:"), QStringLiteral("rotulo"));
        report.detail.add<Memo>({40, 5, 100, 5}, QStringLiteral("memo")).field = QStringLiteral("OBS");
        report.detail.beforePrint = [this](Band &band) {
            const bool obs = !source.text(QStringLiteral("OBS")).isEmpty();
            band.find(QStringLiteral("rotulo"))->visible = obs;
            band.find(QStringLiteral("memo"))->visible = obs;
        };
        report.summary.height = 5;
        report.summary.addLabel({0, 0, 20, 5}, QStringLiteral("Total:"));
        report.pageFooter.height = 5;
        report.pageFooter.add<PageNumber>({150, 0, 40, 5}).format = QStringLiteral("Página %1");
    }
};

TEST(Spreadsheet, ReportRowsWithTheDetailColumnsAligned)
{
    Listing listing(80);
    ASSERT_GT(listing.report.pages().size(), 1u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COTACAO.XLS"));
    save(path, "an earlier file");
    const int written = writeExcel(listing.report, path);
    const QJsonArray sheets = readBook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.at(0).toObject().value("name").toString(), QStringLiteral("Cotação de Preços"));
    const QJsonArray rows = sheets.at(0).toObject().value("rows").toArray();
    // Title (2 lines), headings once, 80 lines, one observation, total, last footer.
    ASSERT_EQ(written, 2 + 1 + 80 + 1 + 1 + 1);
    ASSERT_EQ(rows.size(), written);

    auto texto = [&](int r, int c) { return cell(rows, r, c).at(1).toString(); };
    EXPECT_EQ(texto(0, 0), QStringLiteral("Solicitação de Cotação"));
    EXPECT_EQ(texto(1, 0), QStringLiteral("Fornecedor:"));
    // Column starts: 0, 20, 30, 40, 100, 120, 150 mm.
    EXPECT_EQ(texto(1, 2), QStringLiteral("ACME Indústria"));
    const std::pair<int, const char *> titulos[] = {{0, "CÓDIGO"}, {1, "PRODUTO"}, {4, "QTDE"}, {5, "PREÇO"}};
    for (const auto &[coluna, titulo] : titulos)
        EXPECT_EQ(texto(2, coluna), QString::fromUtf8(titulo)) << coluna;
    EXPECT_EQ(cell(rows, 3, 0), QJsonArray({kNumber, 1000}));
    EXPECT_EQ(cell(rows, 3, 1), QJsonArray({kText, QStringLiteral("Parafuso nº 0 – aço")}));
    EXPECT_EQ(cell(rows, 3, 4), QJsonArray({kNumber, 0.5}));
    EXPECT_EQ(cell(rows, 3, 5), QJsonArray({kNumber, 12.25}));
    EXPECT_EQ(cell(rows, 4, 0), QJsonArray({kNumber, 1001}));
    EXPECT_EQ(texto(5, 1), QStringLiteral("Observação:"));
    EXPECT_EQ(texto(5, 3), QStringLiteral("frágil"));
    EXPECT_EQ(cell(rows, 6, 0), QJsonArray({kNumber, 1002}));
    EXPECT_EQ(cell(rows, 83, 0), QJsonArray({kNumber, 1079}));
    EXPECT_EQ(texto(84, 0), QStringLiteral("Total:"));
    EXPECT_EQ(texto(85, 6), QStringLiteral("Página %1").arg(listing.report.pages().size()));
    for (int r = 6; r < 84; ++r)
        EXPECT_NE(texto(r, 0), QStringLiteral("CÓDIGO")) << "headings repeat at row " << r;
}

TEST(Spreadsheet, AReportWithoutRowsLeavesNoFile)
{
    Listing listing(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COTACAO.XLS"));
    save(path, "an earlier file");
    EXPECT_EQ(writeExcel(listing.report, path), 0);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
