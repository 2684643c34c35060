#include "services/cargo/soap/Registros.h"

#include "services/cargo/soap/Unidade.h"

#include <algorithm>

namespace tavolin::soap {

// ---------------------------------------------------------------- options text

QString textoOpcoes(const QList<ItemOpcao> &itens)
{
    if (itens.isEmpty())
        return {};
    QStringList partes;
    for (const ItemOpcao &item : itens)
        partes << QStringLiteral("%1=\"%2\"").arg(item.chave, item.valor);
    return u'[' + partes.join(QStringLiteral(", ")) + u']';
}

bool ehTextoOpcoes(const QString &texto)
{
    return texto.startsWith(u'[') && texto.endsWith(u']');
}

QString valorOpcao(const QString &opcoes, QStringView chave)
{
    if (!ehTextoOpcoes(opcoes))
        return {};
    // Items are Key="value" apart by commas; a value holds no double quote.
    qsizetype i = 1;
    while (i < opcoes.size() - 1) {
        const qsizetype igual = opcoes.indexOf(u'=', i);
        if (igual < 0 || igual + 1 >= opcoes.size() || opcoes.at(igual + 1) != u'"')
            return {};
        const qsizetype fecha = opcoes.indexOf(u'"', igual + 2);
        if (fecha < 0)
            return {};
        if (QStringView(opcoes).mid(i, igual - i).trimmed() == chave)
            return opcoes.mid(igual + 2, fecha - igual - 2);
        i = fecha + 1;
        while (i < opcoes.size() && (opcoes.at(i) == u',' || opcoes.at(i) == u' '))
            ++i;
    }
    return {};
}

QString expandeAcaoSoap(const QString &modelo, const QString &operacao)
{
    QString acao = modelo;
    return acao.replace(QStringLiteral("%operationName%"), operacao);
}

// ---------------------------------------------------------------- interfaces

namespace {

// The first entry of a type; const where the list is.
template <class Lista> auto *primeira(Lista &entradas, const Tipo &tipo)
{
    const auto it = std::find_if(entradas.begin(), entradas.end(), [&](const InfoTipo &e) { return e.tipo == &tipo; });
    return it == entradas.end() ? nullptr : &*it;
}

template <class Lista> auto *porNome(Lista &lista, const QString &nome)
{
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto &item) {
        return item.nome.compare(nome, Qt::CaseInsensitive) == 0;
    });
    return it == lista.end() ? nullptr : &*it;
}

} // namespace

const InfoParametro *InfoMetodo::parametro(const QString &nome) const
{
    return porNome(parametros, nome);
}

const InfoMetodo *InfoInterface::metodo(const QString &nome) const
{
    return porNome(metodos, nome);
}

InfoInterface *TInvokableClassRegistry::entrada(const InterfaceSoap &tipo)
{
    const auto it = std::find_if(entradas_.begin(), entradas_.end(), [&](const auto &e) { return e.tipo == &tipo; });
    return it == entradas_.end() ? nullptr : &*it;
}

InfoMetodo *TInvokableClassRegistry::metodo(InfoInterface &interface, const QString &nome)
{
    if (InfoMetodo *existente = porNome(interface.metodos, nome))
        return existente;
    interface.metodos.push_back({nome, {}, {}, 0, {}});
    return &interface.metodos.back();
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceSoap &tipo, const QString &ns,
                                                const QString &codificacao, const QString &documentacao,
                                                const QString &nomeExterno)
{
    const std::lock_guard trava(trava_);
    if (entrada(tipo))
        return;
    InfoInterface info;
    info.tipo = &tipo;
    info.nome = tipo.nome();
    info.unidade = tipo.unidade().nome();
    info.ns = ns;
    info.codificacao = codificacao;
    info.documentacao = documentacao;
    info.nomeExterno = nomeExterno;
    if (!ns.isEmpty())
        info.opcoes |= opcaoInvocacao(ioHasNamespace);
    entradas_.push_back(std::move(info));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceSoap &tipo, const QString &acao)
{
    const std::lock_guard trava(trava_);
    if (InfoInterface *info = entrada(tipo)) {
        info->acaoSoapPadrao = acao;
        info->opcoes |= opcaoInvocacao(ioHasDefaultSOAPAction);
    }
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceSoap &tipo, TIntfInvokeOption opcao)
{
    const std::lock_guard trava(trava_);
    if (InfoInterface *info = entrada(tipo))
        info->opcoes |= opcaoInvocacao(opcao);
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceSoap &tipo, const QString &nome,
                                                 const QString &nomeExterno, const QString &opcoes,
                                                 std::uint8_t bits)
{
    const std::lock_guard trava(trava_);
    if (InfoInterface *info = entrada(tipo)) {
        InfoMetodo *m = metodo(*info, nome);
        m->nomeExterno = nomeExterno;
        m->opcoes = opcoes;
        m->bits = bits;
    }
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceSoap &tipo, const QString &nomeMetodo,
                                                const QString &nome, const QString &nomeExterno,
                                                const QString &opcoes, std::uint8_t bits)
{
    const std::lock_guard trava(trava_);
    InfoInterface *info = entrada(tipo);
    if (!info)
        return;
    InfoMetodo *m = metodo(*info, nomeMetodo);
    InfoParametro *p = porNome(m->parametros, nome);
    if (!p) {
        m->parametros.push_back({nome, {}, {}, 0});
        p = &m->parametros.back();
    }
    p->nomeExterno = nomeExterno;
    p->opcoes = opcoes;
    p->bits |= bits;
}

std::optional<InfoInterface> TInvokableClassRegistry::interfaceInfo(const InterfaceSoap &tipo) const
{
    const std::lock_guard trava(trava_);
    const auto it = std::find_if(entradas_.begin(), entradas_.end(), [&](const auto &e) { return e.tipo == &tipo; });
    if (it == entradas_.end())
        return std::nullopt;
    return *it;
}

qsizetype TInvokableClassRegistry::quantidade() const
{
    const std::lock_guard trava(trava_);
    return qsizetype(entradas_.size());
}

std::vector<InfoInterface> TInvokableClassRegistry::entradas() const
{
    const std::lock_guard trava(trava_);
    return entradas_;
}

// ---------------------------------------------------------------- types

void TRemotableTypeRegistry::acrescenta(InfoTipo entrada)
{
    const std::lock_guard trava(trava_);
    const bool existe = std::any_of(entradas_.begin(), entradas_.end(), [&](const InfoTipo &e) {
        return e.tipo == entrada.tipo && e.nomeInterno == entrada.nomeInterno;
    });
    if (!existe)
        entradas_.push_back(std::move(entrada));
}

void TRemotableTypeRegistry::RegisterXSInfo(const Tipo &tipo, const QString &ns, const QString &nomeInterno,
                                            const QString &nomeExterno)
{
    acrescenta({&tipo, false, ns, nomeInterno, nomeExterno, false, ocDefault, {}});
}

void TRemotableTypeRegistry::RegisterXSClass(const Classe &classe, const QString &ns, const QString &nomeInterno,
                                             const QString &nomeExterno, bool escalar, TObjMultiOptions multiRef)
{
    acrescenta({&classe, true, ns, nomeInterno, nomeExterno, escalar, multiRef, {}});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const Tipo &tipo, const QString &interno, const QString &externo)
{
    const std::lock_guard trava(trava_);
    if (InfoTipo *entrada = primeira(entradas_, tipo))
        entrada->propriedades.push_back({interno, externo});
}

std::optional<InfoTipo> TRemotableTypeRegistry::info(const Tipo &tipo) const
{
    const std::lock_guard trava(trava_);
    const InfoTipo *entrada = primeira(entradas_, tipo);
    if (!entrada)
        return std::nullopt;
    return *entrada;
}

const Classe *TRemotableTypeRegistry::URIToClass(const QString &ns, const QString &nomeXml) const
{
    const std::lock_guard trava(trava_);
    for (const InfoTipo &e : entradas_)
        if (e.classe && e.ns == ns && e.nomeXml() == nomeXml)
            return static_cast<const Classe *>(e.tipo);
    return nullptr;
}

QString TRemotableTypeRegistry::GetExternalPropName(const Tipo &tipo, const QString &interno) const
{
    const std::lock_guard trava(trava_);
    if (const InfoTipo *entrada = primeira(entradas_, tipo))
        for (const NomeExternoPropriedade &p : entrada->propriedades)
            if (p.interno == interno)
                return p.externo;
    return {};
}

std::vector<InfoTipo> TRemotableTypeRegistry::entradas() const
{
    const std::lock_guard trava(trava_);
    return entradas_;
}

// ---------------------------------------------------------------- the pair

TInvokableClassRegistry &InvRegistry()
{
    static TInvokableClassRegistry registro;
    return registro;
}

TRemotableTypeRegistry &RemTypeRegistry()
{
    static TRemotableTypeRegistry registro;
    return registro;
}

Registros Registros::globais()
{
    return {InvRegistry(), RemTypeRegistry()};
}

} // namespace tavolin::soap
