#pragma once
// Names the module's layers share with each other and with the server.
// Constant expressions: objects built while the library loads use them.

namespace tavolin::runtime {

// The connection every query of the module runs on.
inline constexpr char kDataBase[] = "Data_Base";

// Session parameters the host writes for the module ("NAME=value" lines).
inline constexpr char kParamLanguage[] = "LANGUAGE";
inline constexpr char kParamDefaultCompany[] = "DEFAULT COMPANY";

// Keys of the session's IN-lists (norva.clausula_in.chave).
inline constexpr int kInVencedores = 0;         // participants marked as a material's winners
inline constexpr int kInMaterialVencedores = 1; // the material those winners are for
inline constexpr int kInNaoVencedores = 2;      // participants of that material not marked
inline constexpr int kInOrdensImpressas = 1;    // orders sent on paper (emptied before each send)
inline constexpr int kInOrdensEmail = 2;        // orders sent by e-mail
inline constexpr int kInSituacoesCompra = 99;   // situations ticked in the process list

} // namespace tavolin::runtime
