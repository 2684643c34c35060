#include "framework/TF_PesquisaBase.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent, const char *name, const QString &pesquisarCaption,
                                 const char *localizarName)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(70, 26))), Panel1(new QWidget), DBGrid1(new TDBGrid),
      linha_(new QHBoxLayout(Panel1))
{
    setObjectName(name);
    setWindowTitle("Pesquisa ");
    QWidget *body = layOutForm(this, Panel_ToolBar);
    B_OK = Panel_ToolBar->addButton("B_OK", "&OK", {});
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", "&Cancela", {});
    B_Tabela = Panel_ToolBar->addButton("B_Tabela", "&Tabela", {});
    Panel_ToolBar->setButtonVisible(B_Tabela, false);
    Panel1->setObjectName("Panel1");
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSet(Query);
    DBGrid1->setReadOnly(true);
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    // Enter is dispatched by eventFilter; the menus only show the keys.
    PopupMenu1 = addContextMenu(this, "PopupMenu1");
    Pesquisar1 = addMenuItem(PopupMenu1, "Pesquisar1", pesquisarCaption, QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = addMenuItem(PopupMenu1, "OK1", "OK", {});
    Cancela1 = addMenuItem(PopupMenu1, "Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    localizar_ = PopupMenu2->addAction("&Localizar");
    localizar_->setObjectName(localizarName);
    qApp->installEventFilter(this);

    ui::onSignal(B_OK, &QToolButton::clicked, this, [this](bool) { accept(); });
    ui::onSignal(OK1, &QAction::triggered, this, [this](bool) { accept(); });
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { DBGrid1DblClick(); });
    ui::onSignal(B_Cancela, &QToolButton::clicked, this, [this](bool) { reject(); });
    ui::onSignal(Cancela1, &QAction::triggered, this, [this](bool) { reject(); });
    ui::onSignal(localizar_, &QAction::triggered, this, [this](bool) { Localizar(); });
    ui::onSignal(DBGrid1->model(), &QAbstractItemModel::modelReset, this, [this](auto...) { ajustaColunas(); });
}

void TF_PesquisaBase::ajustaColunas()
{
    const QScreen *tela = DBGrid1->screen();
    const int maximo = std::max(200, tela ? tela->availableGeometry().width() / 3 : 0);
    for (int coluna = 0; coluna < DBGrid1->model()->columnCount(); ++coluna) {
        if (DBGrid1->isColumnHidden(coluna))
            continue;
        DBGrid1->resizeColumnToContents(coluna);
        if (DBGrid1->columnWidth(coluna) > maximo)
            DBGrid1->setColumnWidth(coluna, maximo);
    }
}

bool TF_PesquisaBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !w || w->window() != this ||
        w->focusPolicy() == Qt::NoFocus)
        return false;
    if (areaLocalizar_ && Panel1->isVisible() && (w == areaLocalizar_ || areaLocalizar_->isAncestorOf(w)))
        localizar_->trigger();
    else
        OK1->trigger();
    return true;
}
