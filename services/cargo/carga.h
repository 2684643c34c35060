#pragma once
// Loads and what they are made of: loadings, pre-loads, groupings, drivers and
// staff, vehicle models, operation and load types, ports, terminals, vessels,
// voyages, containers; the loading block of load assembly, borders and
// customer sub-areas, and the storage address of products.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_carga {
extern const Contrato AgrupamentoCarga, Anexo, Averbacao, BlocoCarregamento, CargaPedidoProduto, Carregamento,
    CarregamentoPreCarga, CentroCusto, Container, Distribuicao, DivisaoCapacidadeModeloVeicular, Doca, EDINotfis,
    EmpresaResponsavel, FaixaTemperatura, FreteNegociado, FreteNegociadoAprovador, Funcionario, ModeloVeicular,
    Motorista, MotoristaContato, Navio, Porto, PropostaComercial, Schedule, TerminalPorto, TipoCargaEmbarcador,
    TipoContainer, TipoDetalhe, TipoOperacao, Transbordo, UnidadeDeMedida, Viagem;
extern const Arranjo ArrayOfAnexo, ArrayOfBlocoCarregamento, ArrayOfCargaPedidoProduto, ArrayOfCarregamento,
    ArrayOfContainer, ArrayOfDistribuicao, ArrayOfDivisaoCapacidadeModeloVeicular, ArrayOfEDINotfis,
    ArrayOfFreteNegociadoAprovador, ArrayOfModeloVeicular, ArrayOfMotorista, ArrayOfMotoristaContato,
    ArrayOfSchedule, ArrayOfTipoCargaEmbarcador, ArrayOfTipoOperacao, ArrayOfTransbordo;
} // namespace embarcador_carga

namespace embarcador_carga_montagemcarga {
extern const Contrato BlocoCarregamento;
extern const Arranjo ArrayOfBlocoCarregamento;
} // namespace embarcador_carga_montagemcarga

namespace embarcador_logistica {
extern const Contrato Fronteira, SubareaCliente;
extern const Arranjo ArrayOfSubareaCliente;
} // namespace embarcador_logistica

namespace embarcador_produtos {
extern const Contrato EnderecoProduto;
} // namespace embarcador_produtos

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposCarga;

} // namespace tavolin::cargo
