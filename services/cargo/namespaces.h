#pragma once
// The namespaces of the cargo service's contracts: one C++ namespace per CLR
// namespace, each with the data-contract namespace of that name. Within every
// contract of the service the fields stand in the ordinal order of their
// names, capitals before small letters, which is also their element order
// (but for the booking contracts, which keep the service's own order).

#include "services/cargo/soap/Declaracoes.h"

namespace tavolin::cargo {

using namespace soap;

namespace enumerador {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Enumerador");
}

namespace dominio_enumeradores {
inline constexpr Namespace ns = contrato_wcf("Dominio.Enumeradores");
}

namespace embarcador_enumeradores {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
}

namespace embarcador_pessoas {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Pessoas");
}

namespace embarcador_filial {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Filial");
}

namespace embarcador_usuarios {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Usuarios");
}

namespace embarcador_financeiro {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Financeiro");
}

namespace embarcador_localidade {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Localidade");
}

namespace embarcador_frete {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Frete");
}

namespace webservice_cargacancelamento {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.CargaCancelamento");
}

namespace webservice_pedido {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Pedido");
}

namespace embarcador_icms {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.ICMS");
}

namespace webservice_rest {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Rest");
}

namespace embarcador_iss {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.ISS");
}

namespace webservice_rest_trelvast {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Rest.Trelvast");
}

namespace embarcador_documentos {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Documentos");
}

namespace embarcador_configuracaocontabil {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil");
}

namespace cte {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.CTe");
}

namespace objetos_de_valor {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor");
}

namespace embarcador_carga {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Carga");
}

namespace embarcador_carga_montagemcarga {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga");
}

namespace embarcador_logistica {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Logistica");
}

namespace embarcador_produtos {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Produtos");
}

namespace embarcador_frota {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Frota");
}

namespace embarcador_pedido {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Pedido");
}

namespace embarcador_nfe {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.NFe");
}

namespace webservice {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService");
}

namespace webservice_cte {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.CTe");
}

namespace webservice_carga {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Carga");
}

namespace webservice_carga_agrupamento {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento");
}

namespace webservice_carga_resumo {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Carga.Resumo");
}

namespace webservice_carregamento_encaixeretira {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira");
}

namespace webservice_gestaopatio {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.GestaoPatio");
}

namespace embarcador_cte {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.CTe");
}

// The result and page envelopes, the answer of every operation.
namespace zoz_webservice {
inline constexpr Namespace ns = contrato_wcf("ZOZ.WebService");
}

} // namespace tavolin::cargo
