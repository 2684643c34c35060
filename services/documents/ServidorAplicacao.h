#pragma once
// What the interfaces of the ERP's own SOAP application server share: the
// seven data-provider operations with which each of them begins. A macro,
// since an interface's operations are one braced list.

#include "services/cargo/soap/Declaracoes.h"

// Variants are anyType; OwnerData and Params go and come back, ErrorCount
// and RecsOut only come back.
#define TAVOLIN_OPERACOES_PROVEDOR_DE_DADOS                                                                           \
    {"AS_ApplyUpdates",                                                                                               \
     {{"ProviderName", xs::string}, {"Delta", xs::anyType}, {"MaxErrors", xs::int_}, var("OwnerData", xs::anyType),   \
      saida("ErrorCount", xs::int_)},                                                                                 \
     xs::anyType},                                                                                                    \
    {"AS_GetRecords",                                                                                                 \
     {{"ProviderName", xs::string}, {"Count", xs::int_}, {"Options", xs::int_}, {"CommandText", xs::string},          \
      var("Params", xs::anyType), var("OwnerData", xs::anyType), saida("RecsOut", xs::int_)},                         \
     xs::anyType},                                                                                                    \
    {"AS_DataRequest", {{"ProviderName", xs::string}, {"Data", xs::anyType}}, xs::anyType},                          \
    {"AS_GetProviderNames", {}, xs::anyType},                                                                         \
    {"AS_GetParams", {{"ProviderName", xs::string}, var("OwnerData", xs::anyType)}, xs::anyType},                    \
    {"AS_RowRequest",                                                                                                 \
     {{"ProviderName", xs::string}, {"Row", xs::anyType}, {"RequestType", xs::int_}, var("OwnerData", xs::anyType)}, \
     xs::anyType},                                                                                                    \
    {"AS_Execute",                                                                                                    \
     {{"ProviderName", xs::string}, {"CommandText", xs::string}, var("Params", xs::anyType),                          \
      var("OwnerData", xs::anyType)}}
