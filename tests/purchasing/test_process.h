#pragma once
// The rows of a process a test builds on the demo database.

#include <initializer_list>
#include <string>

namespace tavolin::test {

// Process 2031/numero of company 1, its quotation numbered 9000 + numero,
// asking for 10 of each material (one requisition each). colunas and
// valores ("x, y, " and "1, 2, ") add to the process row.
inline std::string processoDeTeste(int numero, std::initializer_list<int> materiais, const std::string &colunas = {},
                                   const std::string &valores = {})
{
    const std::string n = std::to_string(numero);
    std::string sql = "INSERT INTO norva_mat.processo_compra (" + colunas +
                      "ano_processo, numero_processo, descricao, codigo_empresa, sequencial_local_entrega) VALUES (" +
                      valores + "2031, " + n + ", 'TESTE', 1, 1); INSERT INTO norva_mat.cotacao_compra VALUES (9000 + " +
                      n + ", 2031, " + n + ");";
    for (int m : materiais)
        sql += "INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
               "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo) "
               "SELECT 2031, 100 * " +
               n + " + codigo_material % 100, 1, codigo_material, 10, codigo_unidade_medida, 'S', 2031, " + n +
               " FROM norva_mat.material WHERE codigo_material = " + std::to_string(m) + ";";
    return sql;
}

// "supplier:column" of the quotation's participants in column order.
inline std::string colunasDaCotacao(int idCotacaoCompra)
{
    return "SELECT string_agg(codigo_fornecedor || ':' || ordem, ' ' ORDER BY ordem) "
           "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
           std::to_string(idCotacaoCompra);
}

} // namespace tavolin::test
