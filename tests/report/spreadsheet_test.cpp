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
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
