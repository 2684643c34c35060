#include "purchasing/requisitions/material/TF_Material_Aplicacao_Novo.h"

#include "framework/TDBEdit.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/Pesquisas.h"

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

TF_Material_Aplicacao_Novo::TF_Material_Aplicacao_Novo(QWidget *parent) : TF_Single_Form(parent)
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
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(body());
    Label6->setObjectName(QStringLiteral("Label6"));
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
        DBLookupComboBox1->clear();
        for (const auto &[codigo, texto] : dados_.unidades())
            DBLookupComboBox1->addItem(texto, codigo);
        DBLookupComboBox1->setCurrentIndex(-1);
        dados_.novo();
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
        current_material_ = dados_.grava();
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
    dados_.descarta();
    Label5->clear();
    Label6->clear();
}

void TF_Material_Aplicacao_Novo::SpeedButton2Click()
{
    const db::Value v = purchasing::pesquisaPalavra(this, purchasing::DirectMaterialData::pesquisaFamilia(), 2);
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
    const db::Value v =
        purchasing::pesquisaPalavra(this, purchasing::DirectMaterialData::pesquisaGrupo(), 2, [&](db::Query &q) {
            q.paramByName(QStringLiteral("codigo_familia")).setValue(db::Value(*codigoFamilia));
        });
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
    Label5->setText(purchasing::DirectMaterialData::nomeFamilia(codigo));
}

void TF_Material_Aplicacao_Novo::DBEdit3Exit()
{
    const db::Value codigo = dados_.Q_Material.fieldByName(QStringLiteral("CODIGO_GRUPO")).value();
    const std::optional<int> codigoFamilia = familia(DBEdit2);
    if (codigo.isNull() || !codigoFamilia) {
        Label6->clear();
        return;
    }
    Label6->setText(purchasing::DirectMaterialData::nomeGrupo(codigo, *codigoFamilia));
}
