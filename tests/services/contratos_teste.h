#pragma once
// A small set of contracts, arrays, enumerations and interfaces, declared as
// the contract units declare theirs: enough of every kind of field and
// registration for the model's tests and the reader's fuzzer.

#include "services/cargo/soap/Declaracoes.h"
#include "services/cargo/soap/Unidade.h"

namespace teste {

using namespace tavolin::soap;

inline constexpr Namespace nsPessoas = contrato_wcf("Teste.Pessoas");
inline constexpr Namespace nsEnumeradores = contrato_wcf("Teste.Enumeradores");
inline constexpr Namespace nsWebService = contrato_wcf("ZOZ.WebService");
inline constexpr Namespace nsProvedor = uri("http://provedor.teste/ws");

extern const Enumeracao TipoPessoa;
extern const Enumeracao TipoContaBanco;
extern const Arranjo ArrayOfstring;
extern const Arranjo ArrayOfint;
extern const Arranjo ArrayOfBanco;
extern const Arranjo ArrayOfTipoPessoa;
extern const Arranjo StreamBody;
extern const Arranjo responseTO;
extern const Simples TextoLivre;
extern const Contrato Certificado;
extern const Contrato Banco;
extern const Contrato DadosBancarios;
extern const Contrato Pessoa;
extern const Contrato Agencia;
extern const Contrato Esquema;
extern const Contrato RetornoOfPessoa;
extern const Contrato RetornoOfboolean;
extern const Contrato fieldTO;
extern const Contrato requestTO;

extern const Interface ICadastro;
extern const Interface IExecuta;
extern const Interface IRpc;

// The unit of these contracts, and a second unit that carries copies of
// three of them under other class names.
extern const DeclaracaoUnidade kUnidadeTeste;
extern const DeclaracaoUnidade kUnidadeCopia;

} // namespace teste
