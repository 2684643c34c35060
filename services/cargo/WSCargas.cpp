#include "services/cargo/WSCargas.h"

#include "services/cargo/ICargas.h"
#include "services/cargo/carga.h"
#include "services/cargo/embarcador_cte.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/frota.h"
#include "services/cargo/integracao_carga.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/nfe.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"
#include "services/cargo/webservice_cte.h"

namespace tavolin::cargo {

namespace {

constinit const ListaDeTipos kArraysSerializacao = {
    {"ArrayOfint", serializacao::ArrayOfint},
    {"ArrayOfstring", serializacao::ArrayOfstring},
    {"ArrayOfanyType", serializacao::ArrayOfanyType},
};

} // namespace

constinit const DeclaracaoUnidade kWSCargas{"WSCargas", {&ICargas},
    {&kTiposEnumeradores, &kArraysSerializacao, &kTiposPessoas, &kTiposNamespacesMenores, &kTiposObjetosDeValor,
     &kTiposCarga, &kTiposFrota, &kTiposPedido, &kTiposNFe, &kTiposCTeWebService, &kTiposCargaWebService, &kTiposCTe,
     &kTiposIntegracaoCarga, &kTiposEnvelopes}};

constinit soap::Unidade WSCargas{kWSCargas};

} // namespace tavolin::cargo
