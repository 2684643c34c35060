#pragma once
// What the quotation map offers its parts and the screens it opens, in the
// map's own words: where they show, its materials and process, its
// participants' headers and their BRC homologations, posting what is being
// typed, adding a supplier, a material's row worked out again, reading the
// participants and the grids again (also after requisitions were added),
// settling whether winners may be settled, and its loading overlay. The map form implements it; a
// part or a dialog is given it with only its own callbacks besides, never
// the form itself.

#include <functional>

class QWidget;
class TF_Loading;

namespace tavolin::db {
class Query;
class Value;
} // namespace tavolin::db

namespace tavolin::purchasing {
struct ProcessoMapa;
}

namespace quotation_map {

class MapaCotacao {
public:
    // Dialogs, the preview and the overlay show over it.
    virtual QWidget *janela() = 0;
    // The materials, one row per material with every participant's _N fields.
    virtual tavolin::db::Query &Q_Material() = 0;
    // The process row the map shows, and its keys.
    virtual tavolin::db::Query &processo() = 0;
    virtual tavolin::purchasing::ProcessoMapa processoMapa() = 0;
    virtual int TotalFornecedores() = 0;
    // Participant n's header (Q_Fornecedor_N); nullptr when its column was never built.
    virtual tavolin::db::Query *participante(int n) = 0;
    // BRC-tracked materials of the quotation, -1: not counted.
    virtual int itensRastreados() = 0;
    // The company follows the BRC standard.
    virtual bool usaNormativaBrc() = 0;
    // The BRC homologation in force of participant n's supplier (0: none).
    virtual int homologacaoBRC(int n) = 0;
    // Posts the price row being typed.
    virtual void AtualizaDadosMateriais() = 0;
    // Posts participant n's header when it is being typed; 0: every one.
    virtual void AtualizaDadosFornecedor(int n) = 0;
    // A process being typed is saved, and edited again.
    virtual void gravaProcesso() = 0;
    // Adds a supplier as a participant, its rows priced by the material's contract.
    virtual void InsereFornecedor(const tavolin::db::Value &codigoMaterial, int codigoFornecedor) = 0;
    // The material's row after suppliers joined: its totals worked out
    // again and written for every participant.
    virtual void recalculaMaterial(const tavolin::db::Value &codigoMaterial) = 0;
    // Requisitions were added: the materials and participants read again,
    // each participant's total recomputed and saved.
    virtual void solicitacoesAdicionadas() = 0;
    // Reads the participants' headers again.
    virtual void OpenQueryFornecedor() = 0;
    // Repaints the grids.
    virtual void AtualizaGradesFornecedor() = 0;
    // Settling the winners is offered once every participant with rows is closed.
    virtual void HabilitaDesabilitaBotaoVencedor() = 0;
    // Runs the task under the loading overlay ("Carregando dados..."), gone
    // when the task ends.
    virtual void carregando(const std::function<void()> &tarefa) = 0;
    // Runs the task with an overlay of its own, which the task shows with
    // its words when it starts working; gone when the task ends.
    virtual void comOverlay(const std::function<void(TF_Loading &)> &tarefa) = 0;

protected:
    ~MapaCotacao() = default;
};

} // namespace quotation_map
