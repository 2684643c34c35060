#pragma once
// "Adiciona Participante na Cotação de Compra": the buyer picks one or more
// suppliers from "Sugeridos" or "Todos", and each becomes a participant of
// the quotation on screen, after the checks of an active entity and, when
// the company follows BRC, a homologation for every material type.

#include "ParticipantPickerData.h"
#include "framework/TFilter.h"

class QComboBox;
class QLineEdit;
class TDBGrid;
class TF_Loading;

namespace quotation_map {
class MapaCotacao;
}

class TF_CotacaoCompraDetalheParticipante : public TFilter {
public:
    // loading: the overlay shown over the map while suppliers are added.
    TF_CotacaoCompraDetalheParticipante(quotation_map::MapaCotacao &mapa, TF_Loading &loading, QWidget *parent);

    // True once every chosen supplier was added.
    bool confirmado() const { return confirmado_; }

    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Found by their object names.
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

    quotation_map::MapaCotacao &mapa_;
    TF_Loading &loading_;
    tavolin::purchasing::ParticipantsData participantes_;
    tavolin::purchasing::ParticipantPickerData dados_;
    bool confirmado_ = false;

    QWidget *lista(const QString &titulo, TDBGrid *grid, QComboBox *coluna, QComboBox *operador, QLineEdit *texto,
                   QToolButton *pesquisa);
    void adiciona(TDBGrid *grid);
    void FormShow();
    void B_PesquisaSugeridoClick();
    void B_PesquisaTodosClick();
    void DBGridTitleClick(TDBGrid *grid, int column);
};
