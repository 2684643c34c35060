#pragma once
// Closing a participant's quotation ("Encerrar Cotação") and opening it
// again ("Desfazer Encerramento Cotação"): the checks, the re-read of the
// stored state (another buyer may have changed it since the screen read
// it), the participant's total stored with the flag, and the rule of the
// winner button: the winner can be settled once every participant is
// closed. An empty ENCERRADA is an open participant.

namespace tavolin::db {
class Query;
}

namespace quotation_map {

class ParticipantClosing {
public:
    // Closes an open participant or opens a closed one and saves its
    // header (its own save, in one transaction). Refuses, changing nothing,
    // without delivery days and payment condition, without a priced item
    // (closing), and when the stored state is already the one asked for.
    static void EncerrarCotacao(tavolin::db::Query &participante);

    // Whether the participant's header reads closed.
    static bool encerrado(tavolin::db::Query &participante);

    // "&Obter Vencedor" may run, and requisitions may no longer change:
    // some participant has a header and all of those are closed.
    static bool vencedorLiberado(int comCabecalho, int encerrados);
};

} // namespace quotation_map
