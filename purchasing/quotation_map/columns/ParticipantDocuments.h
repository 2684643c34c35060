#pragma once
// A participant's document (the supplier's written proposal, say): one file
// kept whole in the participant's row with its name. "+" stores a file the
// buyer picks, replacing the one before; "-" removes it; the name opens it
// with the desktop's program for its type, from a private folder and under
// its base name only. Each works on the participant's dataset: a pending
// header edit is saved first, and the dataset is left in edit, as the
// header panel expects.

namespace tavolin::db {
class Query;
}

namespace quotation_map {

class ParticipantDocuments {
public:
    static void AnexaDocumentoFornecedor(tavolin::db::Query &participante);
    static void RemoveDocumentoFornecedor(tavolin::db::Query &participante);
    static void AbreDocumentoFornecedor(tavolin::db::Query &participante);
};

} // namespace quotation_map
