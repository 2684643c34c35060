#pragma once
// The general records of the root namespace: a carrier company, a branch, a
// driver, a municipality and a customer.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace objetos_de_valor {
extern const Contrato Empresa, Filial, Motorista, Localidade, Cliente;
extern const Arranjo ArrayOfMotorista;
} // namespace objetos_de_valor

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposObjetosDeValor;

} // namespace tavolin::cargo
