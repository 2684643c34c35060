#include "services/cargo/soap/Unidade.h"

namespace tavolin::soap {

QString Namespace::uri() const
{
    return configurado ? configurado() : QString::fromUtf8(prefixo) + QString::fromUtf8(nome);
}

// ---------------------------------------------------------------- resolved types

const Classe *TipoValor::classe() const
{
    return genero == Genero::Registro ? static_cast<const Classe *>(tipo) : nullptr;
}

const TipoArranjo *TipoValor::arranjo() const
{
    return genero == Genero::Arranjo ? static_cast<const TipoArranjo *>(tipo) : nullptr;
}

const TipoEnumeracao *TipoValor::enumeracao() const
{
    return genero == Genero::Enumeracao ? static_cast<const TipoEnumeracao *>(tipo) : nullptr;
}

QString TipoValor::descricao() const
{
    return tipo ? tipo->nome() : QString::fromUtf8(escalar->nome);
}

Tipo::Tipo(const Unidade &unidade, const char *nome, const char *nomeXml, const Namespace &ns)
    : unidade_(unidade), nome_(QString::fromUtf8(nome)), nomeXml_(QString::fromUtf8(nomeXml)), ns_(ns)
{
}

TipoEnumeracao::TipoEnumeracao(const Unidade &unidade, const char *nome, const Enumeracao &declaracao)
    : Tipo(unidade, nome, declaracao.nome, declaracao.ns), declaracao_(declaracao)
{
    for (const char *valor : declaracao.valores)
        valores_.push_back(QString::fromUtf8(valor));
}

int TipoEnumeracao::ordinal(QStringView valor) const
{
    for (int i = 0; i < quantidade(); ++i)
        if (valores_[i] == valor)
            return i;
    return -1;
}

TipoArranjo::TipoArranjo(const Unidade &unidade, const char *nome, const Arranjo &declaracao)
    : Tipo(unidade, nome, declaracao.nome, declaracao.ns), declaracao_(declaracao)
{
}

TipoSimples::TipoSimples(const Unidade &unidade, const char *nome, const Simples &declaracao)
    : Tipo(unidade, nome, declaracao.nome, declaracao.ns), declaracao_(declaracao)
{
}

Classe::Classe(const Unidade &unidade, const char *nome, const Contrato &contrato, const Classe *base)
    : Tipo(unidade, nome, contrato.nome, contrato.ns), contrato_(contrato), base_(base)
{
}

int Classe::indice(QStringView campo) const
{
    const auto &lista = campos();
    for (int i = 0; i < int(lista.size()); ++i)
        if (lista[i].nome == campo)
            return i;
    return -1;
}

InterfaceSoap::InterfaceSoap(const Unidade &unidade, const Interface &declaracao)
    : unidade_(unidade), declaracao_(declaracao), nome_(QString::fromUtf8(declaracao.nome))
{
}

const OperacaoSoap *InterfaceSoap::operacao(QStringView nome) const
{
    for (const OperacaoSoap &op : operacoes_)
        if (op.nome == nome)
            return &op;
    return nullptr;
}

// ---------------------------------------------------------------- building a unit

struct Unidade::Construida {
    std::vector<std::unique_ptr<Tipo>> tipos;
    std::vector<std::unique_ptr<InterfaceSoap>> interfaces;
    QHash<QString, const Tipo *> porNome;
    // The unit's first type of each declaration (for a contract, its first type class).
    QHash<const void *, const Tipo *> porDeclaracao;
    // The same by namespace and XML name.
    QHash<std::pair<QString, QString>, const Tipo *> porNomeXml;
    std::vector<Pendencia> pendentes;
};

class ConstrutorUnidade {
public:
    ConstrutorUnidade(const Unidade &unidade, Unidade::Construida &c) : unidade_(unidade), c_(c) {}

    [[noreturn]] void falha(const QString &texto) const
    {
        throw ErroDeclaracao((unidade_.nome() + QStringLiteral(": ") + texto).toStdString());
    }

    template <class T, class... Args> T *acrescenta(const char *nome, const void *declaracao, Args &&...args)
    {
        auto tipo = std::make_unique<T>(unidade_, nome, std::forward<Args>(args)...);
        T *criado = tipo.get();
        if (c_.porNome.contains(criado->nome()))
            falha(QStringLiteral("the name %1 is declared twice").arg(criado->nome()));
        c_.porNome.insert(criado->nome(), criado);
        if (declaracao && !c_.porDeclaracao.contains(declaracao)) {
            c_.porDeclaracao.insert(declaracao, criado);
            const std::pair<QString, QString> nomeXml{criado->ns(), criado->nomeXml()};
            if (!c_.porNomeXml.contains(nomeXml))
                c_.porNomeXml.insert(nomeXml, criado);
        }
        c_.tipos.push_back(std::move(tipo));
        return criado;
    }

    void declara(const TipoDaUnidade &t)
    {
        const TipoRef &d = t.declaracao;
        if (t.derivada) {
            const auto *base = dynamic_cast<const Classe *>(c_.porNome.value(QString::fromUtf8(d.proprio())));
            if (!base)
                falha(QStringLiteral("%1 derives from %2, which is not a class declared before it")
                          .arg(QString::fromUtf8(t.nome), QString::fromUtf8(d.proprio())));
            acrescenta<Classe>(t.nome, nullptr, base->contrato(), base);
        } else if (const Contrato *contrato = d.contrato()) {
            const Classe *classe = acrescenta<Classe>(t.nome, contrato, *contrato, nullptr);
            if (t.elemento)
                acrescenta<Classe>(t.elemento, nullptr, *contrato, classe);
        } else if (const Arranjo *arranjo = d.arranjo()) {
            acrescenta<TipoArranjo>(t.nome, arranjo, *arranjo);
        } else if (const Enumeracao *enumeracao = d.enumeracao()) {
            acrescenta<TipoEnumeracao>(t.nome, enumeracao, *enumeracao);
        } else if (const Simples *simples = d.simples()) {
            acrescenta<TipoSimples>(t.nome, simples, *simples);
        } else {
            falha(QStringLiteral("%1 is not a contract, array, enumeration or simple type").arg(QString::fromUtf8(t.nome)));
        }
    }

    // The unit's type that a reference names, or null; `nome` names it for messages.
    const Tipo *procura(const TipoRef &ref, const QString &onde, QString &nome) const
    {
        if (ref.proprio()) {
            nome = QString::fromUtf8(ref.proprio());
            return c_.porNome.value(nome);
        }
        if (const NomeXml *adiante = ref.adiante()) {
            nome = QString::fromUtf8(adiante->nome);
            return c_.porNomeXml.value({adiante->ns->uri(), nome});
        }
        const void *declaracao = ref.contrato() ? static_cast<const void *>(ref.contrato())
                                 : ref.arranjo() ? static_cast<const void *>(ref.arranjo())
                                 : ref.enumeracao() ? static_cast<const void *>(ref.enumeracao())
                                                    : static_cast<const void *>(ref.simples());
        if (!declaracao)
            falha(onde + QStringLiteral(" has no type"));
        nome = ref.contrato() ? QString::fromUtf8(ref.contrato()->nome)
               : ref.arranjo() ? QString::fromUtf8(ref.arranjo()->nome)
               : ref.enumeracao() ? QString::fromUtf8(ref.enumeracao()->nome)
                                  : QString::fromUtf8(ref.simples()->nome);
        return c_.porDeclaracao.value(declaracao);
    }

    TipoValor resolve(const TipoRef &ref, const QString &onde) const
    {
        if (const Escalar *escalar = ref.escalar())
            return {escalar->genero, nullptr, escalar};
        QString nome;
        const Tipo *tipo = procura(ref, onde, nome);
        if (!tipo)
            falha(QStringLiteral("%1 names %2, which the unit does not declare").arg(onde, nome));
        if (auto *classe = dynamic_cast<const Classe *>(tipo))
            return {Genero::Registro, classe, nullptr};
        if (auto *arranjo = dynamic_cast<const TipoArranjo *>(tipo))
            return {Genero::Arranjo, arranjo, nullptr};
        if (auto *enumeracao = dynamic_cast<const TipoEnumeracao *>(tipo))
            return {Genero::Enumeracao, enumeracao, nullptr};
        const auto *simples = static_cast<const TipoSimples *>(tipo);
        return {simples->base().genero, simples, &simples->base()};
    }

    bool pendente(const TipoRef &ref) const
    {
        const NomeXml *adiante = ref.adiante();
        return adiante && !c_.porNomeXml.contains({adiante->ns->uri(), QString::fromUtf8(adiante->nome)});
    }

    static QString nomeXml(const TipoValor &tipo)
    {
        return tipo.tipo ? tipo.tipo->nomeXml() : QString::fromUtf8(tipo.escalar->nome);
    }

    void resolveArranjo(TipoArranjo &arranjo) const
    {
        arranjo.item_ = resolve(arranjo.declaracao().item, arranjo.nome());
        if (arranjo.item_.genero == Genero::Arranjo)
            falha(arranjo.nome() + QStringLiteral(" is an array of arrays"));
    }

    void resolveCampos(Classe &classe) const
    {
        for (const Campo &campo : classe.contrato().campos) {
            CampoClasse c;
            c.nome = QString::fromUtf8(campo.nome);
            if (pendente(campo.tipo)) {
                c_.pendentes.push_back({classe.nome(), c.nome, campo.tipo.adiante()->ns->uri(),
                                        QString::fromUtf8(campo.tipo.adiante()->nome)});
                continue;
            }
            c.tipo = resolve(campo.tipo, classe.nome() + u'.' + c.nome);
            c.ocorrencia = campo.ocorrencia;
            if (c.tipo.genero == Genero::Arranjo) {
                c.registraItem = campo.item != sem_item;
                c.item = !c.registraItem ? QString()
                         : campo.item    ? QString::fromUtf8(campo.item)
                                         : nomeXml(c.tipo.arranjo()->item());
            }
            if (classe.indice(c.nome) >= 0)
                falha(QStringLiteral("%1 has the field %2 twice").arg(classe.nome(), c.nome));
            classe.campos_.push_back(std::move(c));
        }
    }

    void declara(const Interface &declaracao)
    {
        auto interface = std::make_unique<InterfaceSoap>(unidade_, declaracao);
        for (const Operacao &op : declaracao.operacoes) {
            OperacaoSoap operacao{QString::fromUtf8(op.nome), {}, !op.resultado.vazio(), {}, &op};
            const QString onde = interface->nome() + u'.' + operacao.nome;
            for (const Parametro &p : op.parametros)
                operacao.parametros.push_back(
                    {QString::fromUtf8(p.nome), resolve(p.tipo, onde + u'.' + QString::fromUtf8(p.nome)), &p});
            if (operacao.temResultado)
                operacao.resultado = resolve(op.resultado, onde);
            if (interface->operacao(operacao.nome))
                falha(onde + QStringLiteral(" is declared twice"));
            interface->operacoes_.push_back(std::move(operacao));
        }
        c_.interfaces.push_back(std::move(interface));
    }

private:
    const Unidade &unidade_;
    Unidade::Construida &c_;
};

Unidade::~Unidade() = default;

void Unidade::Apaga::operator()(Construida *construida) const
{
    delete construida;
}

const Unidade::Construida &Unidade::construida() const
{
    std::call_once(uma_vez_, [this] {
        auto c = std::make_unique<Construida>();
        ConstrutorUnidade construtor(*this, *c);
        for (const ListaDeTipos *lista : declaracao_.tipos)
            for (const TipoDaUnidade &tipo : *lista)
                construtor.declara(tipo);
        // Arrays first: a field takes its item name from its array's item,
        // whichever of the two the unit declares first.
        for (const auto &tipo : c->tipos)
            if (auto *arranjo = dynamic_cast<TipoArranjo *>(tipo.get()))
                construtor.resolveArranjo(*arranjo);
        for (const auto &tipo : c->tipos)
            if (auto *classe = dynamic_cast<Classe *>(tipo.get()); classe && !classe->base())
                construtor.resolveCampos(*classe);
        for (const Interface *interface : declaracao_.interfaces)
            construtor.declara(*interface);
        construida_.reset(c.release());
    });
    return *construida_;
}

const std::vector<std::unique_ptr<Tipo>> &Unidade::tipos() const
{
    return construida().tipos;
}

const std::vector<std::unique_ptr<InterfaceSoap>> &Unidade::interfaces() const
{
    return construida().interfaces;
}

const std::vector<Pendencia> &Unidade::pendentes() const
{
    return construida().pendentes;
}

const Tipo *Unidade::tipo(QStringView nome) const
{
    return construida().porNome.value(nome.toString());
}

const Classe &Unidade::classe(QStringView nome) const
{
    if (const auto *classe = dynamic_cast<const Classe *>(tipo(nome)))
        return *classe;
    throw ErroDeclaracao((this->nome() + QStringLiteral(": no class %1").arg(nome)).toStdString());
}

const InterfaceSoap &Unidade::interface(QStringView nome) const
{
    for (const auto &interface : interfaces())
        if (interface->nome() == nome)
            return *interface;
    throw ErroDeclaracao((this->nome() + QStringLiteral(": no interface %1").arg(nome)).toStdString());
}

// ---------------------------------------------------------------- registration

void Unidade::Inicializa(Registros registros)
{
    if (contador_.fetch_sub(1) == 0)
        Registra(registros);
}

void Unidade::Finaliza()
{
    contador_.fetch_add(1);
}

namespace {

QString nsDoTipo(const TipoValor &tipo)
{
    return tipo.tipo ? tipo.tipo->ns() : QString::fromLatin1(ns::xsd);
}

QString opcoes(const TipoValor &tipo, bool comNamespace, const char *item)
{
    QList<ItemOpcao> itens;
    if (comNamespace)
        itens.append({QStringLiteral("Namespace"), nsDoTipo(tipo)});
    if (item)
        itens.append({QStringLiteral("ArrayItemName"), QString::fromUtf8(item)});
    return textoOpcoes(itens);
}

void registraOperacao(TInvokableClassRegistry &registro, const InterfaceSoap &interface, const OperacaoSoap &op)
{
    const std::string nomeResultado = op.nome.toStdString() + "Result";
    const RetornoOperacao retorno = interface.declaracao().registro == RegistroOperacoes::wcf
                                        ? RetornoOperacao{nomeResultado.c_str(), opt_nil, req_nil, com_ns, nullptr}
                                        : op.declaracao->retorno;
    const QString nomeRetorno = QString::fromUtf8(retorno.nome);
    registro.RegisterMethodInfo(interface, op.nome, {},
                                retorno.nome ? textoOpcoes({{QStringLiteral("ReturnName"), nomeRetorno}}) : QString(),
                                retorno.metodo.bits);
    for (const ParametroSoap &p : op.parametros) {
        const Parametro &d = *p.declaracao;
        if (d.ocorrencia.bits || d.comNamespace || d.item)
            registro.RegisterParamInfo(interface, op.nome, p.nome, {}, opcoes(p.tipo, d.comNamespace, d.item),
                                       d.ocorrencia.bits);
    }
    if (op.temResultado && retorno.nome)
        registro.RegisterParamInfo(interface, op.nome, nomeRetorno, {},
                                   opcoes(op.resultado, retorno.comNamespace, retorno.item), retorno.ocorrencia.bits);
}

void registraTipo(TRemotableTypeRegistry &registro, const Tipo &tipo)
{
    const auto *classe = dynamic_cast<const Classe *>(&tipo);
    if (!classe) {
        registro.RegisterXSInfo(tipo, tipo.ns(), tipo.nome(), tipo.nomeExterno());
        return;
    }
    registro.RegisterXSClass(*classe, tipo.ns(), tipo.nome(), tipo.nomeExterno(), false, ocDefault);
    if (classe->base())
        return;
    for (const CampoClasse &campo : classe->campos())
        if (campo.registraItem)
            registro.RegisterExternalPropName(*classe, campo.nome,
                                              textoOpcoes({{QStringLiteral("ArrayItemName"), campo.item}}));
}

} // namespace

void Unidade::Registra(Registros registros) const
{
    for (const auto &interface : interfaces()) {
        const Interface &d = interface->declaracao();
        const QString ns = d.ns.uri();
        registros.interfaces.RegisterInterface(*interface, ns, QString::fromUtf8(d.codificacao), {}, {});
        registros.interfaces.RegisterDefaultSOAPAction(*interface, d.acaoSoap ? ns + QString::fromUtf8(d.acaoSoap) : QString());
        for (const TIntfInvokeOption opcao : d.opcoes)
            registros.interfaces.RegisterInvokeOptions(*interface, opcao);
        if (d.registro != RegistroOperacoes::nenhuma)
            for (const OperacaoSoap &op : interface->operacoes())
                registraOperacao(registros.interfaces, *interface, op);
    }
    for (const auto &tipo : tipos())
        registraTipo(registros.tipos, *tipo);
}

} // namespace tavolin::soap
