#pragma once
// Names the module's layers share with each other and with the server.

#include <QString>

namespace tavolin::frame {

// The connection every query of the module runs on.
inline const QString kDataBase = QStringLiteral("Data_Base");

// Session parameters the host writes for the module ("NAME=value" lines).
inline const QString kParamLanguage = QStringLiteral("LANGUAGE");
inline const QString kParamDefaultCompany = QStringLiteral("DEFAULT COMPANY");

// Keys of the session's IN-lists (norva.clausula_in.chave).
inline constexpr int kInVencedores = 0;         // participants marked as a material's winners
inline constexpr int kInMaterialVencedores = 1; // the material those winners are for
inline constexpr int kInSituacoesCompra = 99;   // situations ticked in the process list

} // namespace tavolin::frame
