#pragma once
// The quotation map's "&Fechar Compra" / "&Reabrir Compra": the server turns
// the winners into orders, and the closing form shows them to be released
// or undone. Which of the two the button offers is what the map last read
// of the process's orders; a map another buyer overtook is told so. The
// flow changes none of the map's own controls: it tells the map what it
// shows, and the map's opener when the server wrote the process row.

#include <QStringList>

#include <functional>
#include <memory>

class QToolButton;
class QWidget;
class TF_CotacaoCompraDetalheFechamento;
namespace tavolin::purchasing {
class QuotationMapData;
}

namespace quotation_map {

class ClosingFlow {
public:
    // What the flow asks of the map around it.
    struct Mapa {
        // Saves the process row when it is being edited, and edits it again.
        std::function<void()> gravaProcesso;
        // The refusal naming the open participants; empty when all are closed.
        std::function<QString()> participantesAbertos;
        // The map's controls of a purchase closed into orders (true) or reopened.
        std::function<void(bool fechada)> mostraFechada;
        // The reshipment box: it may change only while the purchase is open.
        std::function<void(bool aberta)> permiteRedespacho;
        // "Localiza": the map's materials and participants read again.
        std::function<void()> releMapa;
        // The server wrote the process row, whose dataset is the opener's:
        // the opener reads it again, showing the processes released for
        // approval too. When none is given the flow reads the dataset itself.
        std::function<void(bool fechamento)> releProcessos;
    };

    // botao: the map's "&Fechar Compra" button; janela: the closing form's parent.
    ClosingFlow(QToolButton &botao, tavolin::purchasing::QuotationMapData &dados, QWidget *janela, Mapa mapa);
    ~ClosingFlow();

    // The button's action: closes the purchase or shows the closing of its orders.
    void b_FecharCotacaoClick();
    // The process as the map read it: closed into orders or not.
    void mostra(bool fechada);
    TF_CotacaoCompraDetalheFechamento &dialogo() { return *dialogo_; }

private:
    QToolButton &botao_;
    tavolin::purchasing::QuotationMapData &dados_;
    Mapa mapa_;
    std::unique_ptr<TF_CotacaoCompraDetalheFechamento> dialogo_;
    bool fechada_ = false;

    void confereTela(const QStringList &ordens);
    void releProcesso();
};

} // namespace quotation_map
