#pragma once
// Multi-select search: the field-operator-value search over the caller's
// statement, an optional filter on its active-flag column, and with multiple
// selection a first column of check boxes. The caller fills
// parametrosPesquisa before every Open; Open hands back the chosen values.

#include "framework/TF_PesquisaCampo.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;
class QStyledItemDelegate;

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;     // counted without the selection column SEL
    QVariant DefaultField = 2;    // the search column first selected
    QVariant DefaultOperator = 3; // "Contendo"
    // The active-flag column (1 active, 0 inactive); empty: a result column
    // named ATIVO, when there is one.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch; // kept; the search panel always shows
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaCampo {
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QToolButton *B_Localiza;
    QWidget *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QWidget *pnlMultiplasSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;

    // The chosen values as texts (Null as ""); nothing when the user
    // cancels. A failure is reported and gives nothing as well.
    std::optional<QStringList> Open();
    void LimpaParametros();
    void MontaConsulta();
    static QString Predicado(const QString &operador, const QString &valor);

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Localizar() override;
    void DBGrid1DblClick() override;
    void mostraBotaoPesquisa(bool visivel) override;
    void focaAoMostrar(pgStyle style) override;

private:
    QString campoAtivo_; // as the result set names it; empty: no active filter
    QStyledItemDelegate *celulas_;
    QStyledItemDelegate *marcas_;

    void preparaGrade();
    bool ativoMostrado() const;
    QString linhaAtivo() const;
    std::optional<QStringList> resultado();
    void marca(const std::function<int(int)> &novoValor);
};
