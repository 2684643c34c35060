#include "purchasing/requisitions/material/TF_Material_Aplicacao_Novo.h"

#include "framework/TDBEdit.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/Pesquisas.h"
#include "purchasing/requisitions/editor/RequisitionEditorData.h"
#include "runtime/U_NORVA.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

using namespace tavolin;

namespace {

QWidget *linha(QWidget *pai, std::initializer_list<QWidget *> controles)
{
    auto *w = new QWidget(pai);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles)
        l->addWidget(c);
    l->addStretch();
    return w;
}

// The family typed, as a whole number; nothing when it is not one.
std::optional<int> familia(const TDBEdit *edit)
{
    bool ok = false;
    const int codigo = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

} // namespace

TF_Material_Aplicacao_Novo::TF_Material_Aplicacao_Novo(purchasing::RequisitionEditorData &dados, QWidget *parent)
    : TF_Single_Form(parent), dados_(dados)
{
    setObjectName(QStringLiteral("F_Material_Aplicacao_Novo"));
    setWindowTitle(QStringLiteral("Materiais Aplicação Direta"));
    B_Sair->setText(QStringLiteral("&Ok"));
    SpeedButton1 = Panel_ToolBar->addButton("SpeedButton1", QStringLiteral("&Cancela"), QStringLiteral("Cancela"));
    db::Query &q = dados_.Q_Material;
    auto *form = new QFormLayout(body());
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(body());
        e->setObjectName(QLatin1String(nome));
        e->setDataField(q, QLatin1String(campo));
        return e;
    };
    DBEdit1 = edit("DBEdit1", "CODIGO_MATERIAL");
    DBEdit1->setEnabled(false);
    DBEdit11 = edit("DBEdit11", "NOME");
    DBLookupComboBox1 = new QComboBox(body());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBEdit2 = edit("DBEdit2", "CODIGO_FAMILIA");
    DBEdit3 = edit("DBEdit3", "CODIGO_GRUPO");
    DBEdit3->setMaxLength(2);
    Label5 = new QLabel(body());
    Label6 = new QLabel(body());
    SpeedButton2 = new QToolButton(body());
    SpeedButton3 = new QToolButton(body());
    for (QToolButton *b : {SpeedButton2, SpeedButton3}) {
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
    }
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    form->addRow(QStringLiteral("Código"), DBEdit1);
    form->addRow(QStringLiteral("Nome"), DBEdit11);
    form->addRow(QStringLiteral("Unidade"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Família"), linha(body(), {DBEdit2, SpeedButton2, Label5}));
    form->addRow(QStringLiteral("Grupo"), linha(body(), {DBEdit3, SpeedButton3, Label6}));

    DBEdit2->OnExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    ui::onSignal(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    ui::onSignal(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });
    ui::onSignal(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(); });
    // "&Ok" takes the base's exit button.
    disconnect(B_Sair, nullptr, this, nullptr);
    ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    ui::onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this](int) {
        if (dados_.Q_Material.isOpen())
            dados_.Q_Material.edit();
        dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))
            .setValue(db::Value(DBLookupComboBox1->currentData().toString()));
    });
    resize(520, 220);
}

// The new row, numbered by the database, ready for its name.
void TF_Material_Aplicacao_Novo::showEvent(QShowEvent *event)
{
    TF_Single_Form::showEvent(event);
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        db::Query &u = dados_.Q_Unidade_Medida;
        u.close();
        u.open();
        DBLookupComboBox1->clear();
        for (u.first(); !u.eof(); u.next())
            DBLookupComboBox1->addItem(u.field(0).asString() + " - " + u.field(1).asString(), u.field(0).asString());
        DBLookupComboBox1->setCurrentIndex(-1);
        dados_.abreMaterial(db::Value(0));
        dados_.Q_Material.insert();
        dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL"))
            .setValue(db::Value(purchasing::RequisitionEditorData::ultimaMaterial()));
        DBEdit11->setFocus();
    });
}

void TF_Material_Aplicacao_Novo::B_SairClick()
{
    db::Query &q = dados_.Q_Material;
    for (TDBEdit *e : {DBEdit11, DBEdit2, DBEdit3})
        e->UpdateRecord();
    // The code is filled on opening: the row counts as typed once the user
    // filled any field of it. An incomplete row is refused by the database,
    // and stays here for correction, also after a first refusal.
    bool digitado = false;
    for (const char *c : {"NOME", "CODIGO_UNIDADE_MEDIDA", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        digitado = digitado || !q.fieldByName(QLatin1String(c)).isNull();
    if ((q.state() == db::Query::State::Insert || q.updatesPending()) && digitado) {
        if (q.state() == db::Query::State::Browse)
            q.edit();
        q.fieldByName(QStringLiteral("APLICACAO_DIRETA")).setValue(db::Value(1));
        const int codigo = int(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger());
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        current_material_ = codigo;
    } else {
        descartaNovo();
    }
    done(Accepted);
}

void TF_Material_Aplicacao_Novo::SpeedButton1Click()
{
    descartaNovo();
    done(Rejected);
}

void TF_Material_Aplicacao_Novo::reject()
{
    descartaNovo();
    TF_Single_Form::reject();
}

void TF_Material_Aplicacao_Novo::descartaNovo()
{
    current_material_ = 0;
    db::Query &q = dados_.Q_Material;
    if (q.isOpen() && q.state() != db::Query::State::Browse)
        q.cancel();
    q.cancelUpdates();
    Label5->clear();
    Label6->clear();
}

void TF_Material_Aplicacao_Novo::SpeedButton2Click()
{
    const db::Value v =
        purchasing::pesquisaPalavra(this,
                                    "select nome as \"Família\", codigo_familia as \"Código\" from norva_mat.familia\n"
                                    " where upper(nome) like :WordSearch",
                                    2);
    if (v.isNull())
        return;
    dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setValue(v);
    DBEdit2Exit();
}

void TF_Material_Aplicacao_Novo::SpeedButton3Click()
{
    const std::optional<int> codigoFamilia = familia(DBEdit2);
    if (!codigoFamilia)
        ui::refuse(QStringLiteral("Informe a família primeiro!"), ui::MessageKind::Information);
    const db::Value v = purchasing::pesquisaPalavra(
        this,
        "select nome as \"Grupo\", codigo_grupo as \"Código\" from norva_mat.grupo\n"
        " where codigo_familia = CAST(:codigo_familia AS integer)\n"
        "   and upper(nome) like :WordSearch",
        2, [&](db::Query &q) { q.paramByName(QStringLiteral("codigo_familia")).setValue(db::Value(*codigoFamilia)); });
    if (v.isNull())
        return;
    dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(v);
    DBEdit3Exit();
}

void TF_Material_Aplicacao_Novo::DBEdit2Exit()
{
    const db::Value codigo = dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_FAMILIA")).value();
    if (codigo.isNull())
        return;
    Label5->setText(frame::BuscaValor("NORVA_MAT.FAMILIA", "nome", "codigo_familia", codigo).toString());
}

void TF_Material_Aplicacao_Novo::DBEdit3Exit()
{
    const db::Value codigo = dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_GRUPO")).value();
    const std::optional<int> codigoFamilia = familia(DBEdit2);
    if (codigo.isNull() || !codigoFamilia) {
        Label6->clear();
        return;
    }
    Label6->setText(frame::BuscaValor("NORVA_MAT.GRUPO", "nome", "codigo_grupo", codigo,
                                      "CODIGO_FAMILIA=" + QString::number(*codigoFamilia))
                        .toString());
}
