#pragma once
// The rules of a participant's prices in the quotation map. Posting a row of
// the materials checks what was typed (tax type, unit, BRC mix, quantity
// against the requested one, contract prices, a quotation that already has
// a winner), recomputes every participant's item total, converted total,
// the row's lowest value and each one's distance to it, then writes every
// open participant's item row; the server recomputes each one's total. A
// post the rules refuse writes nothing and leaves the row in edit with what
// was typed; one the server refuses (a participant another buyer closed, a
// value its rules do not take, a row another buyer changed) writes nothing,
// names the values not saved and shows the row as stored, out of edit; one
// that lost the connection keeps what was typed in edit, posted again only
// when the buyer does it; an
// accepted one writes every row in one statement, refused whole when another
// buyer changed any of them since they were read. The participants' totals
// are kept by the server from the stored rows in the same statement; a
// header being typed in shows the total of what it holds until its own save.
// The post takes the purchase first and is refused once it has a winner.
//
// Amounts are worked out by the database as numbers, never through binary
// floats or text comparisons.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace quotation_map {

class MapaCotacao;

// The ten price fields of participant n that follow its closed state as
// the buyer types ("QUANTIDADE_COMPRA_3" ...).
QStringList lockableFields(int n);

// Whether two numbers read or typed are the same ("10.50" and "10.5").
bool sameNumber(const tavolin::db::Value &a, const tavolin::db::Value &b);

class PriceRules {
public:
    // What the rules need of the screen besides the map's vocabulary.
    struct Hooks {
        // Asks why participant n offers another quantity than the requested
        // one; the justification to store, or none.
        std::function<std::optional<QString>(int n)> justificaQuantidade;
        // Puts the focus on participant n's prices.
        std::function<void(int n)> focaGrade;
        // The grids' caption of a field ("Unitário").
        std::function<QString(const QString &campo)> legenda;
        // The words, in the session's language, that tell the buyer which
        // typed values were not saved ("1 - NAME: Unitário -1.050,00000;
        // Total -10.500,00").
        std::function<QString(const QString &valores)> textoRecusa;
    };

    // Posting a row of the materials runs the rules (Q_MaterialBeforePost,
    // Q_MaterialAfterPost) from here on.
    PriceRules(tavolin::purchasing::QuotationMapData &dados, MapaCotacao &mapa, Hooks hooks);
    ~PriceRules();

    // The materials were (re)opened: their fields are new.
    void materiaisAbertos();
    int participantes() const;

    void Q_MaterialBeforePost();
    void Q_MaterialAfterPost();
    // Item totals, converted totals, lowest value and percentages of the row
    // being edited; nothing outside edit.
    void RecalculaTotalItem();
    // Posts the row being edited (not from inside its own post, which may
    // ask the buyer something).
    void AtualizaDadosMateriais();
    bool postando() const { return postando_; }
    // Locks or unlocks participant n's price fields when the field the
    // buyer types into is one of them, by the participant's closed state in
    // the current row.
    void HabilitaDesabilitaGrid(const QString &campoFocado);

    void ValidaMaterialBRC();
    void ValidaQuantidadeItem();
    void ValidaValorItem();
    void VerificaCotacaoEncerrada();

private:
    struct Campos; // field indexes of one participant
    // What the post does to a quantity justification.
    enum class Justificativa { Mantem, Limpa, Grava };
    struct Pendente {
        Justificativa acao = Justificativa::Mantem;
        QString texto;
    };

    tavolin::purchasing::QuotationMapData &dados_;
    MapaCotacao &mapa_;
    Hooks hooks_;
    std::vector<Campos> campos_;
    std::map<int, Pendente> pendentes_; // by participant, until the post is written
    std::unique_ptr<tavolin::db::Query> recalculo_;
    std::unique_ptr<tavolin::db::Query> gravacao_;
    std::vector<int> gravados_; // participants of gravacao_'s statement
    // Per participant id, its stored total and row version after the post.
    std::map<qint64, std::pair<tavolin::db::Value, tavolin::db::Value>> cabecalhosGravados_;
    bool postando_ = false;

    tavolin::db::Query &materiais();
    int campo(const char *nome);
    tavolin::db::Value valor(int indice);
    bool mudou(int indice);
    tavolin::db::Query *cabecalho(int n);
    void validaTipoEUnidade();
    bool unidadeCadastrada(const tavolin::db::Value &unidade);
    bool quantidadeConfere(int n);
    bool precoDeContrato(int n);
    // Writes the row; false when no participant has a header to write for.
    bool gravaLinha();
    void mostraGravado();
    // The server refused the row: it shows what is stored, and the answer
    // tells the buyer what was not saved.
    QString mostraRecusa();
    QString valoresDigitados();
    void atualizaCabecalho(tavolin::db::Query &cab, const tavolin::db::Value &total, const tavolin::db::Value &versao,
                           const tavolin::db::Value &totalDigitado);
    void preparaGravacao(const std::vector<int> &participantes);
};

} // namespace quotation_map
