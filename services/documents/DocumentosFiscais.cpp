#include "services/documents/DocumentosFiscais.h"

namespace tavolin::documents::dfe {

constinit const Arranjo StreamBody{ns::mensagem, "StreamBody", xs::unsignedByte};

namespace mdfe {

constinit const Contrato ValePedagio{ns, "ValePedagio", {
    {"CNPJFornecedor", xs::string, opt_nil},
    {"CNPJResponsavel", xs::string, opt_nil},
    {"CodigoAgendamentoPorto", xs::string, opt_nil},
    {"NumeroComprovante", xs::string, opt_nil},
    {"QuantidadeEixos", xs::int_, opt},
    {"TipoCompra", dominio_enumeradores::TipoCompraValePedagio, opt_nil},
    {"ValorValePedagio", xs::decimal, opt},
}};

} // namespace mdfe

namespace embarcador_enumeradores {

constinit const Enumeracao TipoDocumentoRetorno{ns, "TipoDocumentoRetorno", {"Nenhum", "PDF", "XML", "Todos"}};

} // namespace embarcador_enumeradores

namespace dominio_enumeradores {

constinit const Enumeracao TipoCompraValePedagio{ns, "TipoCompraValePedagio", {"Nenhum", "Cartao", "Tag", "Cupom"}};

} // namespace dominio_enumeradores

} // namespace tavolin::documents::dfe
