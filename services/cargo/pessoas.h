#pragma once
// Parties: persons, companies, bank data and certificates, branches, access
// profiles, and the result centres, accounts and justifications that hang on them.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_pessoas {
extern const Contrato Certificado, Banco, GrupoPessoa, Empresa, DadosBancarios, Pessoa;
extern const Arranjo ArrayOfDadosBancarios;
} // namespace embarcador_pessoas

namespace embarcador_filial {
extern const Contrato Filial;
} // namespace embarcador_filial

namespace embarcador_usuarios {
extern const Contrato PerfilAcesso;
} // namespace embarcador_usuarios

namespace embarcador_financeiro {
extern const Contrato CentroResultado, PlanoDeConta, Justificativa;
} // namespace embarcador_financeiro

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposPessoas;

} // namespace tavolin::cargo
