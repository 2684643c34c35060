#pragma once
// The purchase order as a supplier receives it, by e-mail as a PDF file or on
// paper: each order on pages of its own with the company and the supplier,
// the payment terms and instalments, the items with the requisitions they
// buy, the totals in the order's currency, the approval and the conditions of
// supply. The sending window picks the orders through an IN-list and marks
// each order as sent once its header has been printed.

#include "framework/QueryDataSource.h"
#include "platform/db/query.h"
#include "runtime/module_names.h"
#include "platform/report/report.h"
#include "platform/ui/translation.h"

#include <QHash>

#include <functional>
#include <vector>

class OrderDocument {
public:
    OrderDocument();
    OrderDocument(const OrderDocument &) = delete;
    OrderDocument &operator=(const OrderDocument &) = delete;

    tavolin::db::Query Q_Relatorio{tavolin::runtime::kDataBase};
    tavolin::db::Query Q_Solicitacao{tavolin::runtime::kDataBase};
    tavolin::db::Query Q_PagamentoCompra{tavolin::runtime::kDataBase};
    tavolin::db::Query Q_CondicaoFE{tavolin::runtime::kDataBase};
    tavolin::db::Query Q_CondicaoF{tavolin::runtime::kDataBase};
    tavolin::report::Report ppReport1;

    // The approved items of the orders of `ano` whose numbers are in IN-list
    // `chave`; only order `numero` unless it is 0.
    void abre(int chave, qint64 numero, int ano);
    // The instalment column: "Dias Vencimento" on DIAS, or else "Data
    // Vencimento" on DATA_VENCIMENTO.
    void usaDiasVencimento(bool dias) { diasVencimento_ = dias; }

    // After each order's header has printed, with Q_Relatorio on its row.
    std::function<void(tavolin::db::Query &)> AfterPrintOrdem;

private:
    struct Rotulo {
        tavolin::report::Label *label;
        tavolin::ui::Texts texts;
    };

    QueryDataSource ppDBPipeline1{Q_Relatorio};
    QueryDataSource ppDBPipeline2{Q_Solicitacao};
    std::vector<Rotulo> rotulos_;
    // State registrations and postcodes: Brazilian companies only.
    std::vector<tavolin::report::Printable *> soBrasil_;
    tavolin::ui::Language idioma_ = tavolin::ui::Language::Portuguese;
    bool diasVencimento_ = false;
    bool logoCarregado_ = false;
    bool planoContasUnificado_ = false;
    int casasValor_ = 2;
    QString mascaraCnpj_;
    int sequencia_ = 0;
    // Rows of Q_Solicitacao (first, end) of each order item, by "number/material".
    QHash<QString, std::pair<int, int>> solicitacoesDoItem_;

    tavolin::report::Image *ppImageLogo = nullptr;
    tavolin::report::Label *ppLblTituloCnpjEmpresa = nullptr;
    tavolin::report::Label *ppLblCnpjEmpresa = nullptr;
    tavolin::report::Label *ppLblTituloCnpjFornecedor = nullptr;
    tavolin::report::Label *ppLblCnpjFornecedor = nullptr;
    tavolin::report::Label *ppLblPrevisao = nullptr;
    tavolin::report::Label *ppLblDataVencimento = nullptr;
    tavolin::report::Memo *ppDBDataVencimento = nullptr;
    tavolin::report::Memo *ppDBValorParcela = nullptr;
    tavolin::report::Label *ppLblSequencia = nullptr;
    tavolin::report::Label *ppLblEmpenho = nullptr;
    tavolin::report::Label *ppLblAprovadoPor = nullptr;
    tavolin::report::FieldText *ppDBAprovadoPor = nullptr;
    tavolin::report::Label *ppLblObservacaoSolicitacao = nullptr;
    tavolin::report::Memo *ppDBObservacaoSolicitacao = nullptr;
    tavolin::report::Label *ppLblTotal = nullptr;
    std::vector<tavolin::report::Printable *> assinaturaManual_;
    std::vector<tavolin::report::Printable *> aprovacaoEletronica_;
    tavolin::report::Memo *ppMemoCondicoes = nullptr;
    tavolin::report::Shape *ppShapeCondicoes = nullptr;

    tavolin::report::Label &rotulo(tavolin::report::Band &band, const QRectF &rect, tavolin::ui::Texts texts,
                                   qreal pontos = 8, bool negrito = true);
    void montaCabecalho(tavolin::report::Band &band);
    void montaFornecedor(tavolin::report::Band &band);
    void montaCondicoes(tavolin::report::Band &band);
    void montaParcelas(tavolin::report::Band &band);
    void montaTitulosItens(tavolin::report::Band &band);
    void montaItem(tavolin::report::Band &band);
    void montaSolicitacao(tavolin::report::Band &band);
    void montaTotais(tavolin::report::Band &band);
    void montaAprovacao(tavolin::report::Band &band);
    void montaCondicoesFornecimento(tavolin::report::Band &band);
    void montaRodape(tavolin::report::Band &band);

    void ppReport1BeforePrint();
    void ppGroupHeaderOrdemBeforePrint();
    void ppGroupHeaderParcelasBeforePrint();
    QString previsao(tavolin::db::Query &q) const;
    void ppDetailBand1BeforePrint();
    void ppDetailBand2BeforePrint(tavolin::report::Band &band);
    void indexaSolicitacoes();
    void mostraSolicitacoesDoItem();
    void ppGroupFooterTotaisBeforePrint();
    void ppGroupFooterAprovacaoBeforePrint();
    void ppGroupFooterCondicoesBeforePrint();
};
