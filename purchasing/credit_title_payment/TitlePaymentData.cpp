/*
 * Finds and checks the accounts of a title payment, computes its amounts in whole cents and
 * inserts the row that links it to its credit. The table in pares() drives the work, so the same
 * loop serves surcharges and discounts. ligaPagamentos must run first, because empresa() and
 * IdentificaCreditoTitulo use the query pointers it stores; it also hooks validaContas to each
 * post of a payment. abreParametros loads the company's row that the defaults and permissions are
 * then read from. Account numbers are what the user sees and types, while the payment stores the
 * account's code.
 */
#include "TitlePaymentData.h"

#include "platform/db/statement.h"
#include "platform/ui/prompt.h"
#include "purchasing/amounts.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// The accounts of the credit's company and of the companies it has as branches.
const QString grupoEmpresa = QStringLiteral(
    "(c.codigo_empresa = :empresa OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM norva_fis.filial f "
    "WHERE f.codigo_empresa_filial = :empresa))");

// The parameters hold account codes, and the joins turn them into the numbers shown to the user.
// They are left joins so that a company lacking one of the defaults still gets its row, with null
// for that account. The column names must match those in pares().
const QString sqlParametros =
    QStringLiteral("SELECT /*PRG # 7155*/ a1.conta AS pag_acrescimo1, a2.conta AS pag_acrescimo2,\n"
                   "       d1.conta AS pag_desconto1, d2.conta AS pag_desconto2,\n"
                   "       p.pag_acrescimo1_permite_valor, p.pag_acrescimo2_permite_valor,\n"
                   "       p.pag_desconto1_permite_valor, p.pag_desconto2_permite_valor,\n"
                   "       p.pag_acrescimo1_permite_conta, p.pag_acrescimo2_permite_conta,\n"
                   "       p.pag_desconto1_permite_conta, p.pag_desconto2_permite_conta\n"
                   "  FROM norva_fin.parametros p\n"
                   "  LEFT JOIN norva_fis.conta_contabil a1 ON a1.codigo_conta_contabil = p.pag_acrescimo1\n"
                   "  LEFT JOIN norva_fis.conta_contabil a2 ON a2.codigo_conta_contabil = p.pag_acrescimo2\n"
                   "  LEFT JOIN norva_fis.conta_contabil d1 ON d1.codigo_conta_contabil = p.pag_desconto1\n"
                   "  LEFT JOIN norva_fis.conta_contabil d2 ON d2.codigo_conta_contabil = p.pag_desconto2\n"
                   " WHERE p.codigo_empresa = :codigo_empresa");

// The company's own account first when a branch has one of the same number.
const QString sqlConta = "SELECT /*PRG # 7155*/ c.codigo_conta_contabil, c.descricao,\n"
                         "       pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) AS possui_filhos\n"
                         "  FROM norva_fis.conta_contabil c\n"
                         " WHERE c.conta = :conta AND " +
                         grupoEmpresa + "\n ORDER BY c.codigo_empresa <> :empresa\n LIMIT 1";

// Null, blank and 0 all mean "no account". Zero belongs here because contaPadrao returns it when
// there is no default.
bool semConta(const db::Value &numero)
{
    return numero.isNull() || numero.toString().trimmed().isEmpty() || numero.toDouble() == 0;
}

// Q_ValidaConta: the account of that number in the company's group; true
// when there is one.
bool abreConta(db::Statement &q, const db::Value &numero, const db::Value &empresa)
{
    q->paramByName(QStringLiteral("conta")).setValue(db::DataType::Integer, numero);
    q->paramByName(QStringLiteral("empresa")).setValue(db::DataType::Integer, empresa);
    return q.open();
}

} // namespace

const std::array<TitlePaymentData::Par, 4> &TitlePaymentData::pares()
{
    // The order is surcharge 1, surcharge 2, discount 1, discount 2, and the form indexes its
    // widgets by it, so entries must not be moved. Each row follows the member order of Par. For
    // example, pares()[2] takes its amount from DESCONTO1 and its typed number from CONTA_CD1, and
    // stores the code in CONTA_DESCONTO1. The table lives until the program ends, so references to
    // its entries stay valid.
    static const std::array<Par, 4> tabela = {{
        {"ACRESCIMO1", "CONTA_CA1", "DESCRICAO_CONTA_CA1", "CONTA_ACRESCIMO1", "PAG_ACRESCIMO1",
         "PAG_ACRESCIMO1_PERMITE_VALOR", "PAG_ACRESCIMO1_PERMITE_CONTA", "A conta acréscimo 1 não é do último nível !",
         "A conta acréscimo 1 não existe nesta empresa !"},
        {"ACRESCIMO2", "CONTA_CA2", "DESCRICAO_CONTA_CA2", "CONTA_ACRESCIMO2", "PAG_ACRESCIMO2",
         "PAG_ACRESCIMO2_PERMITE_VALOR", "PAG_ACRESCIMO2_PERMITE_CONTA", "A conta acréscimo 2 não é do último nível !",
         "A conta acréscimo 2 não existe nesta empresa !"},
        {"DESCONTO1", "CONTA_CD1", "DESCRICAO_CONTA_CD1", "CONTA_DESCONTO1", "PAG_DESCONTO1",
         "PAG_DESCONTO1_PERMITE_VALOR", "PAG_DESCONTO1_PERMITE_CONTA", "A conta desconto 1 não é do último nível !",
         "A conta desconto 1 não existe nesta empresa !"},
        {"DESCONTO2", "CONTA_CD2", "DESCRICAO_CONTA_CD2", "CONTA_DESCONTO2", "PAG_DESCONTO2",
         "PAG_DESCONTO2_PERMITE_VALOR", "PAG_DESCONTO2_PERMITE_CONTA", "A conta desconto 2 não é do último nível !",
         "A conta desconto 2 não existe nesta empresa !"},
    }};
    return tabela;
}

TitlePaymentData::TitlePaymentData() : parametros_(std::make_unique<db::Query>(runtime::kDataBase))
{
    parametros_->sql().setText(sqlParametros);
}

void TitlePaymentData::ligaPagamentos(db::Query &pagamentos, db::Query &creditos)
{
    // Only pointers are kept, so both queries must outlive their use here. The handler captures
    // this object, which must therefore exist whenever a payment is posted. It asks for the
    // company at that moment, so the check follows the credit that is current then.
    pagamentos_ = &pagamentos;
    creditos_ = &creditos;
    pagamentos.events.beforePost = [this](db::Query &q) { validaContas(q, empresa()); };
}

db::Value TitlePaymentData::empresa() const
{
    return creditos_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

bool TitlePaymentData::abreParametros(const db::Value &empresa)
{
    // Closed first so that open() runs the query again with the new company instead of keeping the
    // previous company's row.
    parametros_->close();
    parametros_->paramByName(QStringLiteral("codigo_empresa")).setValue(db::DataType::Integer, empresa);
    parametros_->open();
    return !parametros_->isEmpty();
}

db::Value TitlePaymentData::contaPadrao(const Par &par)
{
    // Null comes either from a company without parameters or from a default that is not set; both
    // become 0.
    const db::Value v =
        parametros_->isEmpty() ? db::Value() : parametros_->fieldByName(QLatin1String(par.padrao)).value();
    return v.isNull() ? db::Value(0) : v;
}

bool TitlePaymentData::permiteValor(const Par &par)
{
    // Without a parameters row nothing is permitted, and any value other than 1 also denies.
    return !parametros_->isEmpty() && parametros_->fieldByName(QLatin1String(par.permiteValor)).asInteger() == 1;
}

bool TitlePaymentData::permiteConta(const Par &par)
{
    return !parametros_->isEmpty() && parametros_->fieldByName(QLatin1String(par.permiteConta)).asInteger() == 1;
}

QString TitlePaymentData::descricaoConta(const db::Value &numero, const db::Value &empresa)
{
    // Spares the database a query for a number that means no account.
    if (semConta(numero))
        return {};
    db::Statement q(runtime::kDataBase, sqlConta);
    return abreConta(q, numero, empresa) ? q.value(QStringLiteral("descricao")).toString() : QString();
}

void TitlePaymentData::validaContas(db::Query &pagamentos, const db::Value &empresa)
{
    for (const Par &par : pares()) {
        const db::Value numero = pagamentos.fieldByName(QLatin1String(par.conta)).value();
        db::Field &coluna = pagamentos.fieldByName(QLatin1String(par.colunaConta));
        if (semConta(numero)) {
            // Removes a code stored earlier, so emptying the number also drops the account from
            // the payment.
            coluna.clear();
            continue;
        }
        db::Statement q(runtime::kDataBase, sqlConta);
        // The code relies on ui::refuse not returning: the lines below read the row that was
        // found.
        if (!abreConta(q, numero, empresa))
            ui::refuse(QString::fromUtf8(par.mensagemInexistente), ui::MessageKind::Error);
        // Only accounts without sub-accounts may receive a payment amount. The search in
        // sqlPesquisaContas applies the same rule, so this mainly catches numbers typed by hand.
        if (q->fieldByName(QStringLiteral("possui_filhos")).asInteger() > 0)
            ui::refuse(QString::fromUtf8(par.mensagemNivel), ui::MessageKind::Error);
        // Stores the code of the row found, which is the company's own account when a branch has
        // the same number.
        coluna.setValue(q.value(QStringLiteral("codigo_conta_contabil")));
    }
    // Adds in whole cents to avoid rounding errors: 10.10 and 0.25 become 1010 + 25 = 1035, stored
    // as 10.35.
    auto soma = [&](const char *a, const char *b) {
        return valorDeCentavos(centavosDe(pagamentos, a) + centavosDe(pagamentos, b));
    };
    pagamentos.fieldByName(QStringLiteral("ACRESCIMOS")).setValue(soma("ACRESCIMO1", "ACRESCIMO2"));
    pagamentos.fieldByName(QStringLiteral("DESCONTOS")).setValue(soma("DESCONTO1", "DESCONTO2"));
}

QString TitlePaymentData::sqlPesquisaContas()
{
    // The column order matters, as PesquisaConta takes its result from the second one.
    // Descriptions are compared in upper case, so the search pattern has to be upper case too.
    // Using grupoEmpresa here and in sqlConta keeps the search and the check on the same set of
    // companies.
    return "select c.descricao as \"Descrição\", c.conta as \"Conta Contábil\"\n"
           "  from norva_fis.conta_contabil c\n"
           " where upper(c.descricao) like :wordsearch\n"
           "   and " +
           grupoEmpresa + "\n   and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0";
}

void TitlePaymentData::vincula(const db::Value &idCredito, const db::Value &idPagamento)
{
    // Nothing here looks for an existing link, so this must be called once per new payment. The
    // link gets its own key from the sequence.
    db::Statement q(runtime::kDataBase,
                    "INSERT INTO /*PRG # 7156*/ norva_fin.credito_pagar_identificado\n"
                    "  (id_credito_pagar_identificado, id_credito_pagar, id_pagamento_fatura)\n"
                    "VALUES (nextval('norva_fin.sq_credito_pagar_identificado'), :id_credito_pagar, "
                    ":id_pagamento_fatura)");
    q->paramByName(QStringLiteral("id_credito_pagar")).setValue(db::DataType::Integer, idCredito);
    q->paramByName(QStringLiteral("id_pagamento_fatura")).setValue(db::DataType::Integer, idPagamento);
    q.exec();
}

void TitlePaymentData::IdentificaCreditoTitulo(bool exclusao, bool alteracao)
{
    // A changed payment already has its link from when it was first saved, and a deletion writes
    // nothing here. For a new payment ID_PAGAMENTO_FATURA must already be filled in, so this has
    // to follow the payment's own write.
    if (!exclusao && !alteracao)
        vincula(creditos_->fieldByName(QStringLiteral("ID_CREDITO_PAGAR")).value(),
                pagamentos_->fieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).value());
}

qint64 TitlePaymentData::centavosDe(db::Query &pagamentos, const char *campo)
{
    return centavos(pagamentos.fieldByName(QLatin1String(campo)).value());
}

void TitlePaymentData::calculaLiquido(db::Query &pagamentos)
{
    // Every part is converted to cents before adding. A gross value of 100.00 with a surcharge of
    // 2.50 and a discount of 1.25 gives 10000 + 250 - 125 = 10125, stored as 101.25.
    const auto de = [&pagamentos](const char *campo) { return centavosDe(pagamentos, campo); };
    pagamentos.fieldByName(QStringLiteral("VALOR_LIQUIDO"))
        .setValue(valorDeCentavos(de("VALOR_BRUTO") + de("ACRESCIMO1") + de("ACRESCIMO2") - de("DESCONTO1") -
                                  de("DESCONTO2")));
}

} // namespace tavolin::purchasing
