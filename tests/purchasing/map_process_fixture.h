#pragma once
// The quotation map of a process a test builds on the demo database, shown
// from the process list as its "Altera" edits it, in the buyer's session:
// the screens the map opens are reached through its own buttons.

#include "form_controls.h"
#include "module_test.h"
#include "test_process.h"
#include "framework/TF_Loading.h"
#include "platform/db/query.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <string>

class MapaDoProcesso : public tavolin::test::ModuleTest {
protected:
    tavolin::test::Conn admin{db.connect(), &PQfinish};
    tavolin::purchasing::ParticipantsData participantes;

    MapaDoProcesso() { DBSync(nullptr, host.get(), nullptr); }
    ~MapaDoProcesso() override { delete F_CotacaoCompra; }

    QStringList mensagens() const { return tavolin::test::messagesShown(*prompts); }
    std::string valor(const std::string &sql) { return tavolin::test::scalar(admin.get(), sql); }
    void executa(const std::string &sql) { tavolin::test::exec(admin.get(), sql); }

    // Process 2031/numero of company 1 being typed, its quotation numbered
    // 9000 + numero, asking for 10 of each material (one requisition each),
    // with these suppliers as participants, priced from the first material.
    tavolin::purchasing::ProcessoMapa processo(int numero, std::initializer_list<int> materiais,
                                               std::initializer_list<int> fornecedores = {})
    {
        executa(tavolin::test::processoDeTeste(numero, materiais, "data_abertura, situacao, codigo_usuario, ",
                                               "current_date, 'D', 'COMPRADOR', "));
        const tavolin::purchasing::ProcessoMapa p{2031, numero, 9000 + numero, 1};
        const tavolin::db::Value primeiro =
            materiais.size() ? tavolin::db::Value(*materiais.begin()) : tavolin::db::Value();
        for (int f : fornecedores)
            participantes.InsereFornecedor(p, primeiro, f);
        return p;
    }

    // "supplier:column" of the quotation's participants in column order.
    std::string colunas(const tavolin::purchasing::ProcessoMapa &p)
    {
        return valor(tavolin::test::colunasDaCotacao(p.idCotacaoCompra));
    }

    // The process in the list's map, shown beside the list as the list's
    // "Altera" edits it, so the real list reads and saves its row.
    TF_CotacaoCompraDetalhe &abre(const tavolin::purchasing::ProcessoMapa &p)
    {
        if (!F_CotacaoCompra)
            Ex_F_CotacaoCompra(nullptr, false);
        // Another process is shown once the one shown was left.
        if (F_CotacaoCompraDetalhe->isVisible())
            F_CotacaoCompraDetalhe->B_Sair->click();
        tavolin::db::Query &lista = *F_CotacaoCompra->Q_Maintable;
        if (lista.state() != tavolin::db::Query::State::Browse)
            lista.cancel();
        lista.close();
        lista.open();
        EXPECT_TRUE(lista.locate("ID_COTACAO_COMPRA", {tavolin::db::Value(p.idCotacaoCompra)})) << p.idCotacaoCompra;
        lista.edit();
        TF_CotacaoCompraDetalhe *mapa = F_CotacaoCompraDetalhe;
        mapa->MainTable = &lista;
        mapa->show();
        QApplication::processEvents();
        return *mapa;
    }

    // Runs passos in the dialog of type T the map's button opens, and closes
    // it when passos left it open.
    template <class T> static void peloBotao(TF_CotacaoCompraDetalhe &mapa, const char *botao,
                                             std::function<void(T &)> passos)
    {
        bool aberto = false;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto *dialogo = dynamic_cast<T *>(QApplication::activeModalWidget());
            if (!dialogo || aberto)
                return;
            aberto = true;
            espera.stop();
            passos(*dialogo);
            if (dialogo->isVisible())
                dialogo->done(QDialog::Rejected);
        });
        espera.start(10);
        tavolin::test::control<QToolButton>(mapa, botao)->click();
        EXPECT_TRUE(aberto) << botao;
    }

    static bool overlayShown()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TF_Loading *>(w) && w->isVisible())
                return true;
        return false;
    }
};
