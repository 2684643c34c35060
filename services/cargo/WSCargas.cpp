#include "services/cargo/WSCargas.h"

#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/nfe.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"

namespace tavolin::cargo {

namespace {

constinit const ListaDeTipos kArraysSerializacao = {
    {"ArrayOfint", serializacao::ArrayOfint},
    {"ArrayOfstring", serializacao::ArrayOfstring},
    {"ArrayOfanyType", serializacao::ArrayOfanyType},
};

} // namespace

constinit const DeclaracaoUnidade kWSCargas{"WSCargas", {},
    {&kTiposEnumeradores, &kArraysSerializacao, &kTiposPessoas, &kTiposNamespacesMenores, &kTiposObjetosDeValor,
     &kTiposCarga, &kTiposFrota, &kTiposPedido, &kTiposNFe}};

constinit soap::Unidade WSCargas{kWSCargas};

} // namespace tavolin::cargo
