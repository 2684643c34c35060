#pragma once
// The requisition screens' tests: the module as the host starts it.
#include "../framework/test_app.h"
#include "frame/library.h"
#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "form_controls.h"
#include "modal_wait.h"
#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "purchasing/requisitions/editor/RequisitionEditorData.h"
#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo.h"
#include "purchasing/requisitions/material/TF_Material_Aplicacao_Novo.h"
#include "purchasing/requisitions/pending/TF_SolicitacoesPendentes.h"
#include "screen_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace tavolin;
using tavolin::test::control;
using tavolin::test::exec;
using tavolin::test::scalar;

namespace {

// The module started as the host starts it, with the requisition list the
// tests open.
class RequisitionScreens : public tavolin::test::ScreenTest {
protected:
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> lista;

    ~RequisitionScreens() override
    {
        lista.reset();
        files::resetOpener();
    }

    TF_Solicitacao_Compra2_Novo &abre()
    {
        lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        lista->show();
        return *lista;
    }
    void todasAsSituacoes()
    {
        for (const char *situacao : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
            control<QCheckBox>(*lista, situacao)->setChecked(true);
        lista->b_executaClick();
    }
    // Makes current the (first) requisition of a material.
    void vaiPara(int material)
    {
        ASSERT_TRUE(solicitacoes().locate("CODIGO_MATERIAL", {db::Value(material)})) << material;
    }
    std::string valor(const std::string &sql) { return scalar(admin.get(), sql); }
    static void digita(QWidget *campo, const QString &texto)
    {
        if (!campo->window()->isActiveWindow()) {
            campo->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(campo->window(), 2000));
        }
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
    }
    // Picks a unit in the direct-application material dialog as the user does.
    static void escolheUnidade(const QWidget &material, const QString &unidade)
    {
        QComboBox *unidades = control<QComboBox>(material, "DBLookupComboBox1");
        unidades->setCurrentIndex(unidades->findData(unidade));
        emit unidades->activated(unidades->currentIndex());
    }
    // The list's requisitions, as its grid shows them.
    db::Query &solicitacoes()
    {
        db::Query *q = lista ? control<TDBGrid>(*lista, "DBGrid1")->dataSet() : nullptr;
        if (!q)
            throw std::runtime_error("no requisition list");
        return *q;
    }
    // The requisition editor shown: the modal one, else the list's.
    TF_Detalhe_Solicitacao_Compra2_Novo &editor()
    {
        auto *e = dynamic_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(QApplication::activeModalWidget());
        if (!e && lista)
            e = lista->findChild<TF_Detalhe_Solicitacao_Compra2_Novo *>();
        if (!e)
            throw std::runtime_error("no requisition editor");
        return *e;
    }
    // The attached files as the editor's grid shows them.
    static db::Query &anexosDe(const QWidget &e)
    {
        db::Query *q = control<TDBGrid>(e, "cxGrid5")->dataSet();
        if (!q)
            throw std::runtime_error("the attachments grid shows no dataset");
        return *q;
    }
};

} // namespace
