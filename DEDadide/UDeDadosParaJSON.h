// The vocabulary for sending slips to the outside slip-registration
// service as JSON: which column of the ERP's slip data feeds which API
// field, and as what JSON type. Constant data; a registration client reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dedadide {

enum TJSONTipoCampo : std::uint8_t { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

struct TDeDadosParaJSON {
    // Empty when the API field has no source column.
    std::string_view NomeColunaDataSet;
    std::string_view NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// An entry of a list with its key, in the list's order.
struct ItemCampo {
    std::string_view Chave;
    TDeDadosParaJSON Entrada;
};

// Keyed by the dataset column ("" for the API-only fields).
std::span<const ItemCampo> CamposBoleto();
std::span<const ItemCampo> CamposImpressao();
// Keyed by the API field; their entries carry only the type.
std::span<const ItemCampo> CamposCedente();
std::span<const ItemCampo> CamposConta();
std::span<const ItemCampo> CamposConvenio();

// The first entry of the list under that key; null when none.
const TDeDadosParaJSON *ProcurarCampo(std::span<const ItemCampo> lista, std::string_view chave);

} // namespace dedadide
