#include "purchasing/change_history/ChangeHistoryData.h"

namespace tavolin::purchasing {

namespace {

// A value as a number: blank is 0, a number with "." or "," before its
// decimals is that number, anything else no number (and `_texto` keeps it).
QString comoNumero(const QString &coluna)
{
    const QString t = QStringLiteral("btrim(h.%1)").arg(coluna);
    const QString numero = t + QStringLiteral(" ~ '^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$'");
    return QStringLiteral("               case when coalesce(%1, '') = '' then 0\n"
                          "                    when %2 then cast(replace(%1, ',', '.') as numeric) end as %3,\n"
                          "               case when coalesce(%1, '') <> '' and not %2 then h.%3 end as %3_texto,\n")
        .arg(t, numero, coluna);
}

} // namespace

ChangeHistoryData::ChangeHistoryData()
{
    Q_Historico.sql().setText(QStringLiteral("SELECT /*PRG# 8477*/ TMP.*\n"
                                             "  FROM (SELECT h.data_alteracao, h.usuario, h.nome_campo,\n") +
                              comoNumero(QStringLiteral("valor_anterior")) + comoNumero(QStringLiteral("valor_atual")) +
                              QStringLiteral("               h.id_cotacao_compra, h.id_hist_alt_cotacao_compra\n"
                                             "          FROM norva_mat.hist_alt_cotacao_compra h\n"
                                             "         WHERE h.id_cotacao_compra = :ID_COTACAO_COMPRA) TMP\n"
                                             " ORDER BY TMP.data_alteracao DESC, TMP.id_hist_alt_cotacao_compra DESC"));
}

void ChangeHistoryData::abre(const tavolin::db::Value &idCotacaoCompra)
{
    Q_Historico.close();
    Q_Historico.paramByName(QStringLiteral("ID_COTACAO_COMPRA"))
        .setValue(tavolin::db::DataType::Float, idCotacaoCompra);
    Q_Historico.open();
}

QString ChangeHistoryData::textoNaoNumerico(int linha, const QString &campoNumero)
{
    const tavolin::db::Field *texto = Q_Historico.findField(campoNumero + QStringLiteral("_TEXTO"));
    return texto ? Q_Historico.rowValue(linha, texto->index()).toString() : QString();
}

} // namespace tavolin::purchasing
