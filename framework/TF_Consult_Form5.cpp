#include "framework/TF_Consult_Form5.h"

#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/dataset_model.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

namespace {

const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

QString quotedName(QString name)
{
    return '"' + name.replace('"', QLatin1String("\"\"")) + '"';
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setWindowButtons(this, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip("Fechar a janela");
    B_Sair->setStatusTip("Fechar a janela");
    Panel_ToolBar->addDivider();
    B_Localiza = Panel_ToolBar->addButton("B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = Panel_ToolBar->addButton("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = Panel_ToolBar->addButton("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = Panel_ToolBar->addButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    Panel_ToolBar->setButtonVisible(b_grafico, false);
    tavolin::ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

void TF_Consult_Form5::ordenaPeloTitulo(QTableView *grid, tavolin::db::Query &query)
{
    tavolin::ui::onSignal(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                          [this, grid, &query](int column) {
                              auto *model = qobject_cast<tavolin::db::DatasetModel *>(grid->model());
                              if (!model)
                                  throw std::logic_error("the title sort needs a grid over a query");
                              CliqueTitulo(query, model->fieldAt(column).name());
                          });
}

void TF_Consult_Form5::CliqueTitulo(tavolin::db::Query &query, QString fieldName)
{
    WaitCursor wait;
    ordenaPorCampo(query.sql(), fieldName);
    query.open();
}

void TF_Consult_Form5::ordenaPorCampo(tavolin::db::SqlLines &sql, const QString &fieldName)
{
    const int marker = sql.lastIndexOf(orderByMarker);
    if (marker > 0)
        while (sql.count() > marker)
            sql.remove(sql.count() - 1);
    else
        sql.add(QStringLiteral("/* Clausula WHERE */"));
    sql.add(orderByMarker);
    sql.add(QStringLiteral("ORDER BY ") + quotedName(fieldName));
}
