// Proposals and invitations on the demo database: the send formats, the
// proposal's rows in both country conventions, its lines with and without
// observation, the e-mails with "COTACAO.PDF" or "COTACAO.XLS" (read back
// as a spreadsheet program would), the web invitations and their links,
// the composer's starting text, and ENVIOU_PROPOSTA.
#include "map_fixture.h"

#include "../report/xls_reader.h"
#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/ui/guard.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/flows/Proposals.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace tavolin;
using namespace quotation_map;

namespace {

// Needs no database, since aparencia is a static lookup from the chosen format's index to the
// texts, icon and two switches shown for it. An index that belongs to no format, such as the -1 Qt
// gives a combo box with nothing chosen, must yield an empty result rather than some default look.
TEST(ComboProposta, WhatEachSendFormatShows)
{
    const struct {
        int indice;
        const char *legenda;
        const char *dica;
        AparenciaEnvio::Glifo glifo;
        bool prazoPagamento;
        bool formatoAnexo;
    } casos[] = {
        {kImpresso, "Imprimir Proposta", "Imprimir a Proposta Compra", AparenciaEnvio::Fax, true, false},
        {kEMail, "Enviar Proposta", "Enviar por E-mail a Proposta Compra", AparenciaEnvio::Mail, true, true},
        {kWeb, "Enviar Convite", "Enviar Convite por E-mail da Proposta Compra", AparenciaEnvio::Web, false, false},
    };
    for (const auto &c : casos) {
        const auto a = Proposals::aparencia(c.indice);
        // Asserted, not expected, because the lines below dereference the result.
        ASSERT_TRUE(a) << c.indice;
        EXPECT_EQ(a->legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(a->dica, QString::fromUtf8(c.dica));
        EXPECT_EQ(a->glifo, c.glifo);
        EXPECT_EQ(a->cadastroPrazoPagamento, c.prazoPagamento);
        EXPECT_EQ(a->formatoAnexo, c.formatoAnexo);
    }
    EXPECT_FALSE(Proposals::aparencia(-1));
    EXPECT_FALSE(Proposals::aparencia(3));
}

// Process 2031/1 asking for toilet paper, 30 sheets of A4 paper in two
// requisitions (quoted by the box of 10, with an observation) and paper
// towels; suppliers 12 and 13 take part, the first with a delivery place of
// its own whose district is left to the process's place.
class Propostas : public MapaBanco {
protected:
    // Declared first so that process 2031/1 exists before the constructor body refers to it. The
    // proposal's lines are expected in this order of materials, which is also the alphabetical
    // order of their names.
    purchasing::ProcessoMapa p = processo(1, {2006, 1001, 2005});
    purchasing::ParticipantsData participantes;
    db::Query fornecedor1{runtime::kDataBase};
    db::Query fornecedor2{runtime::kDataBase};
    db::Query dadosEmpresa{runtime::kDataBase};
    // Shared by the helpers and tests, and its documento is opened again for each reading of the
    // rows.
    Proposals propostas;
    // Every participant id handed to the link callback is appended here, so a test can tell both
    // who got a link and that nobody else asked for one.
    QStringList linksPedidos;
    // What the link callback answers. It is read when the callback runs, so clearing it also
    // affects a ProcessoProposta built earlier.
    QString linkDevolvido = QStringLiteral("https://portal.example/c/T0K3N");

    Propostas()
    {
        // Raises material 1001 to 30 in all: the 20 asked for here are added to the 10 of the
        // fixture's own requisition. At 10 to the box this becomes the 3 boxes the tests expect.
        // The accents in the observation also check that texts survive the PDF, page and
        // spreadsheet paths.
        executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo, "
                "observacao) VALUES (2031, 199, 1, 1001, 20, 'RS', 'S', 2031, 1, 'Entregar no almoxarifado - ação')");
        // Place 90 copies only the city of place 1 and leaves its district NULL, so a proposal
        // that shows a district for it must have taken that from place 1.
        executa("INSERT INTO norva_mat.local_entrega (sequencial_local_entrega, descricao_local, endereco, bairro, cep, "
                "codigo_cidade, cgc, inscricao_estadual) SELECT 90, 'DEPÓSITO NORTE', 'RUA DAS ACÁCIAS, 90', NULL, "
                "'89000-100', codigo_cidade, '11222333000144', '250.111.222' FROM norva_mat.local_entrega "
                "WHERE sequencial_local_entrega = 1");
        // The order of these calls matters: supplier 12 becomes ordem 1 and supplier 13 ordem 2,
        // and the updates and tests below find the participants by those numbers.
        participantes.InsereFornecedor(p, db::Value(1001), 12);
        participantes.InsereFornecedor(p, db::Value(1001), 13);
        // Must follow the inserts above, because it finds its rows through the participants of
        // quotation 9001, and an UPDATE that matches no row is not an error in SQL.
        executa("UPDATE norva_mat.cotacao_compra_material SET codigo_unidade_medida = 'CX' WHERE codigo_material = "
                "1001 AND id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
                "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001)");
        // Fifteen days is what the delivery date tests add up with, and enviou_proposta starts at
        // 0 so that marking the proposal as sent has something to change.
        executa("UPDATE norva_mat.cotacao_compra_fornecedor SET sequencial_local_entrega = 90, prazo_entrega = 15, "
                "enviou_proposta = 0, encerrada = 0 WHERE id_cotacao_compra = 9001 AND ordem = 1");
        executa("UPDATE norva_mat.cotacao_compra_fornecedor SET prazo_entrega = NULL, enviou_proposta = 0, "
                "encerrada = 0 WHERE id_cotacao_compra = 9001 AND ordem = 2");
        // The queries are opened only after the updates, so they hold the prepared rows. The
        // handlers capture the fixture, not the loop's variables, and pass kEMail as the send
        // format for both participants; the test of the sent mark relies on that for the letter it
        // finds stored.
        for (auto [q, n] : {std::pair{&fornecedor1, 1}, std::pair{&fornecedor2, 2}}) {
            participante(*q, p, n);
            q->events.beforePost = [this](db::Query &f) {
                purchasing::ParticipantHeaderData::antesDeGravar(f, kEMail, p);
            };
            q->events.afterPost = [this](db::Query &f) { purchasing::ParticipantHeaderData::aposGravar(f, p); };
        }
        // The parameter exists only once the statement's text is set, hence text, value, open in
        // this order. Rows already read stay as they are, so a test that changes the company's
        // data has to close and open this query again.
        dadosEmpresa.sql().setText(sql::dadosEmpresa());
        dadosEmpresa.paramByName("codigo_empresa").setValue(db::Value(1));
        dadosEmpresa.open();
    }

    // The result points at the fixture's dadosEmpresa and its callback captures the fixture, so it
    // may be used only while the test runs. Passing false stands for a company that does not use
    // the web portal.
    ProcessoProposta processoProposta(bool web = true)
    {
        ProcessoProposta pp;
        pp.processoCompra = "2031/1";
        pp.ordemCompra = "2031/7";
        pp.usaProcessoWeb = web;
        pp.dadosEmpresa = &dadosEmpresa;
        pp.linkWeb = [this](const QString &id) {
            linksPedidos << id;
            return linkDevolvido;
        };
        return pp;
    }
    QString id(db::Query &q) { return q.fieldByName("ID_COTACAO_COMPRA_FORNECEDOR").asString(); }

    // Q_Proposta's rows: "field=value" of the named fields, a row a line.
    QStringList linhas(std::initializer_list<const char *> campos)
    {
        // Opens the document anew on each call, so changes made in the database between two calls
        // are seen. The values are display texts, in which a missing observation is an empty
        // string: its row ends in " | " with nothing after it.
        propostas.documento.abre(fornecedor1.fieldByName("ID_COTACAO_COMPRA_FORNECEDOR").value());
        db::Query &q = propostas.documento.Q_Proposta;
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList valores;
            for (const char *c : campos)
                valores << q.fieldByName(c).displayText();
            out << valores.join(" | ");
        }
        return out;
    }

    // Keyed by tag name, so a tag listed twice would keep its last value and count once in the
    // map's size.
    static std::map<QString, QString> tags(const framework::TEntidade &e)
    {
        std::map<QString, QString> m;
        for (const auto &t : e.ListaTags)
            m[t.variavel] = t.valor;
        return m;
    }
};

TEST_F(Propostas, OneLinePerMaterialWithQuantitiesInTheQuotationUnit)
{
    // The second row carries the conversion: 10 + 20 = 30 in the requested unit, divided by 10 per
    // box gives 3 with unit CX. The other two are quoted in their own unit, so both quantities
    // stay 10, and the requisition's observation appears on its own material only.
    EXPECT_EQ(linhas({"SEQ", "CODIGO_MATERIAL", "UNIDADE_COMPRA", "QUANTIDADE", "QUANTIDADE_COMPRA", "OBSERVACAO"}),
              (QStringList{"1 | 2006 | RL | 10 | 10 | ", "2 | 1001 | CX | 30 | 3 | Entregar no almoxarifado - ação",
                           "3 | 2005 | FD | 10 | 10 | "}));
    db::Query &q = propostas.documento.Q_Proposta;
    q.first();
    EXPECT_EQ(q.fieldByName("NUMERO_PROCESSO").asString(), "2031   /   1");
    EXPECT_EQ(q.fieldByName("DESCRICAO_PROCESSO").asString(), "TESTE");
    EXPECT_TRUE(q.fieldByName("NOME_FORNECEDOR").asString().startsWith("12 "));
    EXPECT_EQ(q.fieldByName("DESCRICAO_LOCAL").asString(), "DEPÓSITO NORTE");
    // The expected day is today plus the participant's 15 days, reckoned by the database server
    // rather than by the machine running the test.
    EXPECT_EQ(q.fieldByName("DATA_ENTREGA").asDate(),
              QDate::fromString(QString::fromStdString(valor("SELECT current_date + 15")), Qt::ISODate));
}

TEST_F(Propostas, CompanyAndDeliveryTextsFollowTheCountry)
{
    // District and city are both read from place 1: the district because place 90 has none, the
    // city because place 90 was created with the same one.
    const std::string bairro = valor("SELECT bairro FROM norva_mat.local_entrega WHERE sequencial_local_entrega = 1");
    const std::string cidade = valor("SELECT c.nome FROM norva_mat.local_entrega l JOIN norva_fin.cidade c ON "
                                     "c.id_cidade = l.codigo_cidade WHERE sequencial_local_entrega = 1");
    // Each call reads the proposal again and takes its first row, so the same lambda serves before
    // and after the country changes.
    auto primeira = [&] {
        const QStringList l = linhas({"MUNICIPIO_EMPRESA", "CNPJ_IE_EMPRESA", "ENDERECO_ENTREGA", "INSCRICAO_ENTREGA"});
        return l.value(0).split(" | ");
    };
    const QStringList brasil = primeira();
    ASSERT_EQ(brasil.size(), 4);
    // Brazilian form: postal code as five and three digits, three spaces, then city and two-letter
    // state. The Paraguayan form below must start with something other than a digit, which shows
    // that the postal code is gone.
    EXPECT_TRUE(brasil[0].contains(QRegularExpression("^\\d{5}-\\d{3}   .+ - [A-Z]{2}$"))) << brasil[0].toStdString();
    EXPECT_TRUE(brasil[1].contains("   /   ")) << brasil[1].toStdString();
    EXPECT_EQ(brasil[2], QString::fromStdString("Endereço de Entrega: RUA DAS ACÁCIAS, 90 - Bairro: " + bairro + " - " +
                                                cidade + " CEP: 89000-100"));
    EXPECT_EQ(brasil[3], "CNPJ: 11222333000144 IE: 250.111.222");

    // Only the configured country changes; the delivery place, supplier and company query stay as
    // they were. The differences that follow, Spanish labels, no CEP, and RUC without the state
    // registration, therefore come from the country alone.
    executa("UPDATE norva.config_norva SET codigo_pais_empresa = 5860");
    const QStringList paraguai = primeira();
    EXPECT_TRUE(paraguai[0].contains(QRegularExpression("^[^0-9].+ - [A-Z]{2}$"))) << paraguai[0].toStdString();
    EXPECT_FALSE(paraguai[1].contains("/   ")) << paraguai[1].toStdString();
    EXPECT_EQ(paraguai[2], QString::fromStdString("Dirección de Entrega: RUA DAS ACÁCIAS, 90 - Barrio: " + bairro +
                                                  " - " + cidade));
    EXPECT_EQ(paraguai[3], "RUC: 11222333000144");
}

TEST_F(Propostas, AMaterialWithoutObservationTakesTheShorterLine)
{
    ParticipanteProposta participante{&fornecedor1, kImpresso, false};
    // The pages are kept in a local vector so that the item pointers found below do not depend on
    // the report object that produced them.
    const std::vector<report::Page> paginas = propostas.propostaImpressa(participante).pages();
    ASSERT_EQ(paginas.size(), 1u);
    const report::Page &pagina = paginas[0];
    // Exactly one label for three materials: a material without an observation must not leave an
    // empty "Observação:" behind.
    EXPECT_EQ(pagina.texts().count("Observação:"), 1);
    EXPECT_NE(pagina.find("Entregar no almoxarifado - ação"), nullptr);
    const report::PageItem *higienico = pagina.find("PAPEL HIGIENICO ROLAO 300M");
    const report::PageItem *sulfite = pagina.find("PAPEL SULFITE A4 75G 210X297MM");
    const report::PageItem *toalha = pagina.find("PAPEL TOALHA INTERFOLHADO 2 DOBRAS");
    ASSERT_TRUE(higienico && sulfite && toalha);
    // The distance between two names is the height of the upper material's line. The first has no
    // observation and takes 7.94; the second has one and takes 6 + 7.15 = 13.15, which pushes the
    // towels further down.
    EXPECT_NEAR(sulfite->rect.top() - higienico->rect.top(), 7.94, 0.01);
    EXPECT_NEAR(toalha->rect.top() - sulfite->rect.top(), 6 + 7.15, 0.01);
    for (const char *texto : {"Solicitamos proposta para fornecimento de materiais abaixo relacionados.",
                              "Obs: Devolver sua proposta neste mesmo impresso.", "2031   /   1", "Local de Entrega:",
                              "DEPÓSITO NORTE", "Condições de Fornecimentos:", "Emissão:", "Página 1"})
        EXPECT_NE(pagina.find(QString::fromUtf8(texto)), nullptr) << texto;
}

TEST_F(Propostas, EMailWithTheProposalAsPdfOrExcel)
{
    // Both formats go through the same checks, so they may differ only in file name and content.
    for (bool excel : {false, true}) {
        const auto convite = propostas.convite(processoProposta(), {&fornecedor1, kEMail, excel});
        ASSERT_TRUE(convite);
        const QString nome = excel ? "COTACAO.XLS" : "COTACAO.PDF";
        EXPECT_EQ(QFileInfo(convite->arquivo).fileName(), nome);
        EXPECT_EQ(QFileInfo(convite->arquivo).absolutePath(), QFileInfo(files::workingFolder()).absoluteFilePath());
        const auto t = tags(*convite->entidade);
        EXPECT_EQ(t.at("<LISTA_ANEXO>"), nome);
        // An e-mail participant gets the company's fixed link text even though this process uses
        // the portal. Together with the empty linksPedidos below, this shows that the link service
        // is asked for web participants only.
        EXPECT_EQ(t.at("<LINK_COTACAO>"), "Acesse o portal de cotações");
        EXPECT_EQ(t.at("<NUMERO_PROCESSO>"), "2031/1");
        EXPECT_EQ(t.at("<NUMERO_ORDEM_COMPRA>"), "2031/7");
        EXPECT_EQ(t.at("<RAZAO_SOCIAL_EMPRESA>").toStdString(),
                  valor("SELECT razao_social FROM norva_fis.empresa WHERE codigo_empresa = 1"));
        EXPECT_EQ(t.at("<RAZAO_SOCIAL_FORNECEDOR>"), fornecedor1.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString());
        // The attachment tag is part of this count, so adding a tag to the invitation or dropping
        // one has to change it too.
        EXPECT_EQ(t.size(), 11u);
        EXPECT_EQ(convite->entidade->idEntidade, fornecedor1.fieldByName("ID_ENTIDADE").asInteger());
        EXPECT_TRUE(linksPedidos.isEmpty());
        QFile arquivo(convite->arquivo);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // The leading bytes show that the content is of the kind the extension promises, so a PDF
        // saved under the name COTACAO.XLS would fail here.
        EXPECT_TRUE(arquivo.read(8).startsWith(excel ? QByteArray::fromHex("D0CF11E0A1B11AE1") : "%PDF"));
    }
}

TEST_F(Propostas, TheExcelProposalOpensAsASpreadsheet)
{
    const auto convite = propostas.convite(processoProposta(), {&fornecedor1, kEMail, true});
    ASSERT_TRUE(convite);
    const QJsonArray folhas = xls_test::readBook(convite->arquivo);
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas[0].toObject()["name"].toString(), "Proposta de Compra");
    // Each row as "type:value" cells, empty cells left out.
    QStringList planilha;
    // A cell is a pair of type and value. Text cells come out with the prefix 1 and numbers with
    // 2, while other kinds, dates among them, are dropped from the line.
    for (const QJsonValue &linha : folhas[0].toObject()["rows"].toArray()) {
        QStringList celulas;
        for (const QJsonValue &c : linha.toArray())
            if (c.toArray()[0].toInt() == xls_test::kText || c.toArray()[0].toInt() == xls_test::kNumber)
                celulas << QString::number(c.toArray()[0].toInt()) + ':' + c.toArray()[1].toVariant().toString();
        planilha << celulas.join(" ");
    }
    const QString texto = planilha.join('\n');
    // The list's contains compares whole rows, so these lines also prove that nothing else of text
    // or number stands in the row. The second one reads: item 2, material 1001, its name, 3, CX.
    // The search in the joined text further down only looks for a part.
    EXPECT_TRUE(planilha.contains("1:Observação: 1:Entregar no almoxarifado - ação")) << texto.toStdString();
    EXPECT_TRUE(planilha.contains("2:2 2:1001 1:PAPEL SULFITE A4 75G 210X297MM 2:3 1:CX")) << texto.toStdString();
    EXPECT_TRUE(planilha.contains("2:1 2:2006 1:PAPEL HIGIENICO ROLAO 300M 2:10 1:RL")) << texto.toStdString();
    EXPECT_TRUE(planilha.contains("1:Local de Entrega: 1:DEPÓSITO NORTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1:Solicitamos proposta para fornecimento de materiais abaixo relacionados."));
    // The headings stand over their columns: "PRODUTO" in the names' column.
    const QJsonArray rows = folhas[0].toObject()["rows"].toArray();
    int colunaProduto = -1;
    int colunaNome = -1;
    for (const QJsonValue &linha : rows) {
        const QJsonArray cells = linha.toArray();
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].toArray()[1].toString() == "PRODUTO")
                colunaProduto = c;
            if (cells[c].toArray()[1].toString() == "PAPEL TOALHA INTERFOLHADO 2 DOBRAS")
                colunaNome = c;
        }
    }
    // Checked apart from the equality, since two headings that were both not found would be equal
    // at -1.
    EXPECT_GE(colunaProduto, 0);
    EXPECT_EQ(colunaProduto, colunaNome);
}

// What the buyer's and the supplier's spreadsheet programs show of the
// sheet: numbers whole in their columns with the page's decimals, dates as
// dates, and labels not cut by the cell beside them.
TEST_F(Propostas, TheExcelProposalShowsWhatThePageShows)
{
    const auto convite = propostas.convite(processoProposta(), {&fornecedor1, kEMail, true});
    ASSERT_TRUE(convite);
    const xls_test::Book folha(convite->arquivo);
    // SEQ and the material codes, as many digit widths as their digits.
    const std::pair<int, double> numeros[] = {{1, 1}, {3, 1}, {2006, 4}, {1001, 4}, {2005, 4}, {10, 2}};
    for (const auto &[numero, digitos] : numeros) {
        // find gives a negative row when the value is nowhere on the sheet, so the row is asserted
        // before format and width use the position. A column narrower than its digits would show #
        // signs instead of 2006.
        const auto [r, c] = folha.find(numero);
        ASSERT_GE(r, 0) << numero;
        EXPECT_EQ(folha.format(r, c).toStdString(), "0") << numero;
        EXPECT_GE(folha.width(c), digitos) << numero;
    }
    // "Data Entrega:" beside the delivery day, as a date.
    const double entrega = std::stod(valor("SELECT p.data_abertura + cf.prazo_entrega - date '1899-12-30' "
                                           "FROM norva_mat.processo_compra p JOIN norva_mat.cotacao_compra c USING "
                                           "(ano_processo, numero_processo) JOIN norva_mat.cotacao_compra_fornecedor "
                                           "cf USING (id_cotacao_compra) WHERE cf.id_cotacao_compra_fornecedor = " +
                                           fornecedor1.fieldByName("ID_COTACAO_COMPRA_FORNECEDOR").asString()
                                               .toStdString()));
    const auto [r, c] = folha.find(entrega);
    ASSERT_GE(r, 0) << entrega;
    EXPECT_EQ(folha.type(r, c), xls_test::kDate);
    EXPECT_EQ(folha.format(r, c).toStdString(), "dd/mm/yyyy");
    // "Emissão:" beside the moment of printing, to the minute.
    const auto [emissao, coluna] = folha.find(QStringLiteral("Emissão:"));
    ASSERT_GE(emissao, 0);
    const int colunas = int(folha.rows.at(emissao).toArray().size());
    int quando = coluna + 1;
    // The remainder is 0 for type 0 as well as for kBlank itself, so both kinds of cell without
    // content are passed over until the first one that holds a value. The bound on colunas ends
    // the search when the row has none.
    while (quando < colunas && folha.type(emissao, quando) % xls_test::kBlank == 0)
        ++quando;
    ASSERT_LT(quando, colunas);
    EXPECT_EQ(folha.type(emissao, quando), xls_test::kDate);
    EXPECT_EQ(folha.format(emissao, quando).toStdString(), "dd/mm/yyyy h:mm");
    // Labels and names followed by a value: their widths in Arial 10, in
    // digit widths (from the font's metrics).
    const std::pair<const char *, double> rotulos[] = {
        {"Fornecedor:", 9.7},
        {"Data Entrega:", 11.1},
        {"CÓDIGO", 7.3},
        {"Emissão:", 7.4},
        {"PAPEL TOALHA INTERFOLHADO 2 DOBRAS", 37.7}, // on two lines on the page, whole
    };
    // Each width is the least room the text needs before the next value begins; less would cut the
    // label on screen although the cell still holds it whole.
    for (const auto &[rotulo, largura] : rotulos) {
        const auto [linha, col] = folha.find(QString::fromUtf8(rotulo));
        ASSERT_GE(linha, 0) << rotulo;
        EXPECT_GE(folha.span(linha, col), largura) << rotulo;
    }
    for (const QString &programa : xls_test::kSpreadsheetPrograms) {
        const auto mostrado = xls_test::shownBy(programa, convite->arquivo);
        // A program that gives no result is skipped, so on a machine without any of them only the
        // checks on the file itself count. Where one answers, # would mean a column too narrow,
        // and a pattern such as 2E+3 a number shown in scientific form.
        if (!mostrado)
            continue;
        const std::string em = programa.toStdString() + ":\n" + mostrado->toStdString();
        EXPECT_FALSE(mostrado->contains(u'#')) << em;
        EXPECT_FALSE(mostrado->contains(QRegularExpression("\\dE[+-]\\d"))) << em;
        for (const char *texto : {"2006", "1001", "2005", "Fornecedor:", "Data Entrega:", "CÓDIGO"})
            EXPECT_TRUE(mostrado->contains(QString::fromUtf8(texto))) << texto << "\n" << em;
    }
}

TEST_F(Propostas, WebInvitationsCarryThePortalLink)
{
    const auto web = propostas.convite(processoProposta(), {&fornecedor2, kWeb, false});
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->arquivo.isEmpty());
    // The link is asked for exactly once, with the participant's own id.
    EXPECT_EQ(linksPedidos, QStringList{id(fornecedor2)});
    EXPECT_EQ(tags(*web->entidade).at("<LINK_COTACAO>"), linkDevolvido);
    EXPECT_EQ(tags(*web->entidade).count("<LISTA_ANEXO>"), 0u);

    // Without the portal a web participant gets the company's fixed link.
    const auto semPortal = propostas.convite(processoProposta(false), {&fornecedor2, kWeb, false});
    ASSERT_TRUE(semPortal);
    EXPECT_EQ(tags(*semPortal->entidade).at("<LINK_COTACAO>"), "Acesse o portal de cotações");
    // Still 1 from the first invitation: with the portal off, the callback is not called at all.
    EXPECT_EQ(linksPedidos.size(), 1);

    // No link: nothing is prepared; a failing link service stops it as well.
    linkDevolvido.clear();
    EXPECT_FALSE(propostas.convite(processoProposta(), {&fornecedor2, kWeb, false}));
    // The service's exception has to reach the caller unchanged, unlike the empty link above,
    // which is answered with an empty result.
    ProcessoProposta falha = processoProposta();
    falha.linkWeb = [](const QString &) -> QString { throw std::runtime_error("sem servidor"); };
    EXPECT_THROW(propostas.convite(falha, {&fornecedor2, kWeb, false}), std::runtime_error);
}

TEST_F(Propostas, InvitationsGoToTheOpenEMailAndWebParticipants)
{
    // The entries hold pointers to the queries, not copies of their rows, so the same list can be
    // used again at the end, after the participants have been changed and opened anew.
    std::vector<ParticipanteProposta> ambos{{&fornecedor1, kEMail, true}, {&fornecedor2, kWeb, false}};
    auto lista = propostas.convites(processoProposta(), ambos);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ(tags(*(*lista)[0]).at("<LINK_COTACAO>"), "Acesse o portal de cotações");
    // Unlike convite, which prepares the proposal file, convites names no attachment even for an
    // e-mail participant.
    EXPECT_EQ(tags(*(*lista)[0]).count("<LISTA_ANEXO>"), 0u);
    EXPECT_EQ(tags(*(*lista)[1]).at("<LINK_COTACAO>"), linkDevolvido);
    EXPECT_EQ((*lista)[1]->ListaTags.back().variavel, "<LINK_COTACAO>");

    // Closed or printed participants are left out: then nobody is invited.
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 9001 AND ordem = 2");
    // The participant is opened again because the query still holds the row as it was before the
    // update.
    participante(fornecedor2, p, 2);
    lista = propostas.convites(processoProposta(), {{&fornecedor1, kImpresso, false}, {&fornecedor2, kWeb, false}});
    ASSERT_TRUE(lista);
    // An empty list and no list are different answers: here there was simply nobody to invite,
    // whereas no list at all means that the action was stopped.
    EXPECT_TRUE(lista->empty());

    // An empty portal link ends the whole action.
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = NULL WHERE id_cotacao_compra = 9001");
    participante(fornecedor2, p, 2);
    linkDevolvido.clear();
    // The e-mail participant needs no portal link, yet gets no invitation either; one web
    // participant without a link is enough to stop them all.
    EXPECT_FALSE(propostas.convites(processoProposta(), ambos));
}

TEST_F(Propostas, TheComposersStartingText)
{
    const auto web = Proposals::textoInicial(processoProposta(true));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->first, dadosEmpresa.fieldByName("ASSUNTO_AT_PROCESSO_WEB").asString());
    EXPECT_EQ(web->second, dadosEmpresa.fieldByName("MENSAGEM_AT_PROCESSO_WEB").asString());
    const auto cotacao = Proposals::textoInicial(processoProposta(false));
    ASSERT_TRUE(cotacao);
    EXPECT_EQ(cotacao->first, dadosEmpresa.fieldByName("ASSUNTO_AT_COTACAO").asString());
    executa("UPDATE norva_mat.parametro_materiais SET id_auto_texto_cotacao = NULL WHERE codigo_empresa = 1");
    // Reopened so that the removed automatic text is seen. No text linked, and later a query that
    // is closed, both give an empty result instead of an empty subject and message.
    dadosEmpresa.close();
    dadosEmpresa.open();
    EXPECT_FALSE(Proposals::textoInicial(processoProposta(false)));
    dadosEmpresa.close();
    EXPECT_FALSE(Proposals::textoInicial(processoProposta(true)));
}

// The lower-case tags of an e-mail text, with the company and the supplier
// set here (the buyer is the demo's COMPRADOR); the company's name carries a
// later tag and the seller's name an earlier one.
TEST_F(Propostas, MailVariablesAreReplacedInTheirOrder)
{
    executa("UPDATE norva_fis.empresa SET razao_social = 'TAVOLIN <nome_vendedor> S.A.', e_mail_comprador = "
            "'compras@tavolin.example', endereco = 'RUA DAS TÁBUAS', numero = '10', fone = '(47) 3333-0000' "
            "WHERE codigo_empresa = 1");
    executa("UPDATE norva_mat.parametro_materiais SET link_cotacao_web = 'https://cotacao.example/' "
            "WHERE codigo_empresa = 1");
    executa("UPDATE norva_mat.fornecedor SET nome_fantasia = 'MADEIREIRA SUL', "
            "nome_vendedor = 'JOÃO <numero_processo>' WHERE codigo_fornecedor = 12");
    // Both queries had read their rows in the constructor, so without reopening them the old names
    // would be used.
    dadosEmpresa.close();
    dadosEmpresa.open();
    participante(fornecedor1, p, 1);
    const struct {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"Processo <numero_processo>, OC <numero_ordem_compra>", "Processo 2031/1, OC 2031/7"},
        {"<link_cotacao>|<nome_comprador>|<e_mail_comprador>|<endereco_empresa>|<razao_social_fornecedor>",
         "https://cotacao.example/|ANA BEATRIZ COMPRADORA|compras@tavolin.example|RUA DAS TÁBUAS, 10|MADEIREIRA SUL"},
        {"<fone_empresa> / <fone_empresa>", "(47) 3333-0000 / (47) 3333-0000"},
        {"<razao_social_empresa>", "TAVOLIN JOÃO <numero_processo> S.A."},
        {"<NUMERO_PROCESSO> <Nome_Vendedor> <numero_processo", "<NUMERO_PROCESSO> <Nome_Vendedor> <numero_processo"},
        {"", ""},
    };
    // The tags are replaced one after the other over the whole text. The company's name brings in
    // <nome_vendedor>, whose turn comes later, so it becomes JOÃO <numero_processo>; the turn of
    // that tag is already past, so it stays as written. Tags in other letter case or without their
    // closing sign are not touched.
    for (const auto &c : casos)
        EXPECT_EQ(Proposals::SubstituiVariaveisMail(QString::fromUtf8(c.texto), processoProposta(), fornecedor1),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST_F(Propostas, ProposalSentIsStoredOnce)
{
    // The first call changes the 0 set by the fixture and reports it. The second finds the mark
    // already there and returns false, which lets a caller tell a new sending from a repeated one.
    EXPECT_TRUE(Proposals::marcaEnviada(fornecedor1));
    EXPECT_EQ(valor("SELECT enviou_proposta || formato_envio FROM norva_mat.cotacao_compra_fornecedor "
                    "WHERE id_cotacao_compra = 9001 AND ordem = 1"),
              "1E");
    EXPECT_FALSE(Proposals::marcaEnviada(fornecedor1));
    // The printed proposal makes it the supplier's preferred way.
    Proposals::registraPreferenciaImpressa({&fornecedor1, kImpresso, false});
    EXPECT_EQ(valor("SELECT forma_envio_cotacao FROM norva_mat.fornecedor WHERE codigo_fornecedor = 12"), "F");
}

} // namespace
