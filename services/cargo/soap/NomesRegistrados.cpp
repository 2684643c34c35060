#include "services/cargo/soap/NomesRegistrados.h"

namespace tavolin::soap {

QString nomeXmlPadrao(const TipoValor &tipo)
{
    return tipo.tipo ? tipo.tipo->nomeXml() : QString::fromUtf8(tipo.escalar->nome);
}

QString NomesRegistrados::nsArranjo(const TipoArranjo &arranjo) const
{
    const std::optional<InfoTipo> info = registros_.tipos.info(arranjo);
    if (!info)
        throw ErroSoap(QStringLiteral("the array %1 of %2 is not registered").arg(arranjo.nome(), arranjo.unidade().nome()));
    return info->ns;
}

// Item names are registered with the type class; its element class has the same.
QString NomesRegistrados::nomeItemRegistrado(const Classe &classe, const QString &campo) const
{
    for (const Classe *k = &classe; k; k = k->base()) {
        const QString texto = registros_.tipos.GetExternalPropName(*k, campo);
        if (!texto.isEmpty())
            return texto;
    }
    return {};
}

void NomesRegistrados::completaItem(Lugar &lugar, const TipoValor &tipo, const QString &opcoes) const
{
    const TipoArranjo *arranjo = tipo.arranjo();
    if (!arranjo)
        return;
    const QString ns = valorOpcao(opcoes, u"Namespace");
    const bool qualificado = !lugar.ocorrencia.tem(unqualified);
    lugar.itemNs = !qualificado ? QString() : !ns.isEmpty() ? ns : nsArranjo(*arranjo);
    lugar.itemNome = valorOpcao(opcoes, u"ArrayItemName");
    if (lugar.itemNome.isEmpty())
        lugar.itemNome = nomeXmlPadrao(arranjo->item());
}

const NomesClasse &NomesRegistrados::classe(const Classe &classe)
{
    if (const auto it = classes_.find(&classe); it != classes_.end())
        return it->second;
    const std::optional<InfoTipo> info = registros_.tipos.info(classe);
    if (!info)
        throw ErroSoap(QStringLiteral("the class %1 of %2 is not registered").arg(classe.nome(), classe.unidade().nome()));
    NomesClasse nomes{info->ns, info->nomeXml(), {}};
    for (const CampoClasse &campo : classe.campos()) {
        const QString registrado = nomeItemRegistrado(classe, campo.nome);
        Lugar lugar;
        lugar.ocorrencia = campo.ocorrencia;
        lugar.ns = campo.ocorrencia.tem(unqualified) ? QString() : info->ns;
        lugar.nome = !registrado.isEmpty() && !ehTextoOpcoes(registrado) ? registrado : campo.nome;
        lugar.onde = nomes.nomeXml + u'.' + campo.nome;
        completaItem(lugar, campo.tipo, ehTextoOpcoes(registrado) ? registrado : QString());
        nomes.campos.push_back(std::move(lugar));
    }
    return classes_.emplace(&classe, std::move(nomes)).first->second;
}

NomesOperacao NomesRegistrados::operacao(const InterfaceSoap &interface, const OperacaoSoap &op) const
{
    const std::optional<InfoInterface> info = registros_.interfaces.interfaceInfo(interface);
    if (!info)
        throw ErroSoap(QStringLiteral("the interface %1 is not registered").arg(interface.nome()));
    if (!info->tem(ioDocument))
        throw ErroSoap(QStringLiteral("the interface %1 is not document style: only document/literal messages are "
                                      "written and read")
                           .arg(interface.nome()));
    const InfoMetodo *metodo = info->metodo(op.nome);
    NomesOperacao nomes;
    nomes.ns = info->ns;
    nomes.nomeExterno = metodo && !metodo->nomeExterno.isEmpty() ? metodo->nomeExterno : op.nome;
    nomes.acaoSoap = expandeAcaoSoap(info->acaoSoapPadrao, nomes.nomeExterno);
    auto lugar = [&](const QString &nome, const TipoValor &tipo, std::uint8_t bits, const InfoParametro *registro) {
        Lugar l;
        l.ocorrencia = Ocorrencia{std::uint8_t(bits | (registro ? registro->bits : 0))};
        l.ns = l.ocorrencia.tem(unqualified) ? QString() : info->ns;
        l.nome = registro && !registro->nomeExterno.isEmpty() ? registro->nomeExterno : nome;
        l.onde = interface.nome() + u'.' + op.nome + u'.' + nome;
        completaItem(l, tipo, registro ? registro->opcoes : QString());
        return l;
    };
    for (const ParametroSoap &p : op.parametros)
        nomes.parametros.push_back(lugar(p.nome, p.tipo, 0, metodo ? metodo->parametro(p.nome) : nullptr));
    if (op.temResultado) {
        QString retorno = metodo ? valorOpcao(metodo->opcoes, u"ReturnName") : QString();
        if (retorno.isEmpty())
            retorno = nomes.nomeExterno + QStringLiteral("Result");
        nomes.resultado = lugar(retorno, op.resultado, metodo ? metodo->bits : 0,
                                metodo ? metodo->parametro(retorno) : nullptr);
    }
    return nomes;
}

} // namespace tavolin::soap
