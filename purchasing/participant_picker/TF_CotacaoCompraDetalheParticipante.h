#pragma once
// "Adiciona Participante na Cotação de Compra": the buyer picks one or more
// suppliers from "Sugeridos" or "Todos", and each becomes a participant of
// the quotation on screen, after the checks of an active entity and, when
// the company follows BRC, a homologation for every material type.

#include "ParticipantPickerData.h"
#include "framework/TFilter.h"

#include <functional>

class QComboBox;
class QLineEdit;
class TDBGrid;
class TF_Loading;

namespace quotation_map {

// What the picker uses of the map that opens it.
struct MapaParaSelecao {
    QWidget *mapa = nullptr;
    TF_Loading *loading = nullptr;             // shown over the map while suppliers are added
    tavolin::db::Query *materiais = nullptr;   // the materials of the quotation
    std::function<bool()> exigeHomologacaoBRC; // the company follows BRC and the materials are tracked
    tavolin::purchasing::ParticipantsData *participantes = nullptr;
    std::function<void(const tavolin::db::Value &codigoMaterial, int codigoFornecedor)> insereFornecedor;
    tavolin::purchasing::ProcessoMapa processo;
};

} // namespace quotation_map

class TF_CotacaoCompraDetalheParticipante : public TFilter {
public:
    TF_CotacaoCompraDetalheParticipante(quotation_map::MapaParaSelecao mapa, QWidget *parent);
    ~TF_CotacaoCompraDetalheParticipante() override;

    TDBGrid *DBGrid1; // "Sugeridos"
    TDBGrid *DBGrid2; // "Todos"
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search1;
    QToolButton *B_PesquisaSugerido;
    QComboBox *ComboBox3;
    QComboBox *ComboBox4;
    QLineEdit *Word_Search2;
    QToolButton *B_PesquisaTodos;

    tavolin::purchasing::ParticipantPickerData &dados() { return dados_; }
    // True once every chosen supplier was added.
    bool confirmado() const { return confirmado_; }

    void FormShow();
    void B_PesquisaSugeridoClick();
    void B_PesquisaTodosClick();
    void DBGridTitleClick(TDBGrid *grid, int column);
    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    quotation_map::MapaParaSelecao mapa_;
    tavolin::purchasing::ParticipantPickerData dados_;
    bool confirmado_ = false;

    QWidget *lista(const QString &titulo, TDBGrid *grid, QComboBox *coluna, QComboBox *operador, QLineEdit *texto,
                   QToolButton *pesquisa);
    void adiciona(TDBGrid *grid);
};

extern TF_CotacaoCompraDetalheParticipante *F_CotacaoCompraDetalheParticipante;
