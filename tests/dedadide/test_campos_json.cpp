#include <gtest/gtest.h>

#include "UDeDadosParaJSON.h"

namespace dedadide {
namespace {

TEST(CamposJSON, ProcuraPelaChave)
{
    const TDeDadosParaJSON *valor = ProcurarCampo(CamposBoleto(), "VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaAPI, "TituloValor");
    EXPECT_EQ(valor->TipoDoCampoJSON, tpMoney);
    // API-only fields share the empty key: the look-up finds the first.
    EXPECT_EQ(ProcurarCampo(CamposBoleto(), "")->NomeColunaAPI, "TituloCodDesconto");
    EXPECT_EQ(ProcurarCampo(CamposConvenio(), "ConvenioDensidaDeRemessa")->TipoDoCampoJSON, tpInteger);
    EXPECT_EQ(ProcurarCampo(CamposConta(), "NAO_EXISTE"), nullptr);
}

TEST(CamposJSON, TamanhoDasListas)
{
    EXPECT_EQ(CamposBoleto().size() + CamposImpressao().size() + CamposCedente().size() + CamposConta().size() +
                  CamposConvenio().size(),
              95u);
}

} // namespace
} // namespace dedadide
