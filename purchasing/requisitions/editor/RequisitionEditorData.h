#pragma once
// The statements of the requisition editor: the material, its stock and the
// requester's rights on it, the accounts a material may be charged to, the
// descriptions of the codes typed, the stock panel's figures, the attached
// files, and the searches of its fields.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QString>

#include <array>
#include <optional>

namespace tavolin::purchasing {

// The requisition's material as the material field's exit reads it.
struct MaterialSolicitado {
    db::Value codigoFamilia, codigoGrupo;
    db::Value almoxarifadoPadrao;
    bool aplicacaoDireta = false;
};

// The names the requisition shows for its material.
struct NomesMaterial {
    QString material, familia, grupo, unidadeMedida;
    int efetuaCompra = 0;
    int grupoAtivo = 0;
    db::Value codigoFamilia, codigoGrupo;
};

// A commitment or account of the account list (Q_Verifica_conta_contabil).
struct ContaDaLista {
    QString descricao;
    db::Value codigo;
    QString mensagem; // "1" a group account, "0" any valid account of the company
};

// The nine figures of the stock panel, in its order, and the warehouse they
// are of: the requisition's, else the material's standard one.
struct FigurasEstoque {
    std::array<double, 9> valores{};
    db::Value almoxarifado;
};

class RequisitionEditorData {
public:
    RequisitionEditorData();

    // The attached files of the requisition being edited.
    db::Query Q_Anexos{runtime::kDataBase};
    static qint64 proximoNumero();
    static bool utilizaLeadTime();
    static int leadTime(const db::Value &material);

    // The material's stock rows the requester may ask from: nothing when it
    // has none (in the warehouse typed, of stock type for a stock requisition).
    static std::optional<MaterialSolicitado> estoqueDoMaterial(const db::Value &material, const db::Value &almoxarifado,
                                                               bool estoque);
    // A direct-application material that is not a service: never a stock requisition.
    static bool exigeAplicacaoDireta(const db::Value &material);
    // The requester may ask for the material's group.
    static bool podeSolicitar(const db::Value &material);
    static std::optional<NomesMaterial> nomesMaterial(const db::Value &material);

    // GRUPO_OBJETO_EMPENHO of a family and group: how many, and the cost
    // object set for an account.
    static int contasDoGrupo(const db::Value &familia, const db::Value &grupo);
    static db::Value objetoDoGrupo(const db::Value &familia, const db::Value &grupo, const db::Value &empenho);
    // The accounts a material may be charged to in the company; only the one
    // given when `empenho` is not Null.
    static std::vector<ContaDaLista> contasDoMaterial(const db::Value &empresa, const db::Value &familia,
                                                      const db::Value &grupo, const db::Value &material,
                                                      const db::Value &empenho);
    // The account list's statement for the word search, with "WordSearch".
    static QString pesquisaContasDoMaterial();

    // Codes typed: their description, or nothing when the code does not exist.
    struct Codigo {
        QString descricao;
        int ativo = 0;
    };
    static std::optional<Codigo> empenho(const db::Value &codigo);
    static std::optional<Codigo> objetoCusto(const db::Value &codigo);
    static std::optional<QString> funcionario(const db::Value &codigo);
    static std::optional<QString> empresaPermitida(const db::Value &codigo);
    static std::optional<QString> almoxarifado(const db::Value &codigo);
    static std::optional<QString> ordemServicoAberta(const db::Value &codigo);
    // The current user may change a requisition's account.
    static bool alteraEmpenho();

    // The panel's figures for the requisition (zeros without a material or
    // an active stock record).
    static FigurasEstoque figurasEstoque(const db::Value &material, const db::Value &almoxarifado,
                                         const db::Value &empresa, const QDate &data, const db::Value &ano,
                                         const db::Value &numero);

    // The attached files (their contents are read one at a time).
    void abreAnexos(const db::Value &ano, const db::Value &numero);
    static QByteArray conteudoAnexo(const db::Value &id);
    // Deletes the current file's row; refused, the row stays listed.
    void excluiAnexo();
    // One statement that commits by itself.
    static void insereAnexo(const db::Value &ano, const db::Value &numero, const QString &nomeArquivo,
                            const QByteArray &conteudo);

    // Searches: statements for the search dialogs.
    static QString pesquisaMaterial(bool estoque, const db::Value &almoxarifado);
    static QString pesquisaEmpresa();
    static QString pesquisaAlmoxarifado(const db::Value &empresa, const db::Value &material);
    static QString pesquisaOrdemServico();
    static QString pesquisaFuncionario();
    static QString pesquisaObjetoCusto(const std::optional<db::Value> &contaContabil);
    static QString pesquisaEmpenho();

private:
    // A changed description or supplier flag, or a deletion, is written at
    // once (the dataset's afterPost and afterDelete).
    void gravaAnexos();
};

} // namespace tavolin::purchasing
