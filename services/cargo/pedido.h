#pragma once
// The products of an order with the reference records that hang on them, the
// freight apportioned per product, and the loading blocks of an order.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_pedido {
extern const Contrato BlocosPedidosCarregamento, CanalEntrega, CanalVenda, Deposito, FinalidadeProduto,
    LinhaSeparacao, MarcaProduto, Produto, ProdutoDivisaoCapacidade, RateioFreteProduto,
    RateioFreteProdutoComponentes, TipoEmbalagem;
extern const Arranjo ArrayOfBlocosPedidosCarregamento, ArrayOfProduto, ArrayOfProdutoDivisaoCapacidade,
    ArrayOfRateioFreteProduto, ArrayOfRateioFreteProdutoComponentes;
} // namespace embarcador_pedido

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposPedido;

} // namespace tavolin::cargo
