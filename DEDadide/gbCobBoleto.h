// A title's slip on screen, on paper, in a PDF file and as a picture.
//
// Each entry chooses the title's form (ModeloBoleto), fills it and hands it
// on; fill errors (an empty nosso número, a bank without plug-in, a field the
// barcode refuses) reach the caller as EgbCobranca before anything is shown
// or written.
#pragma once

#include "deDadideForm.h"

#include <QDateTime>
#include <QImage>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dedadide {

struct TgbTitulo;
class TRelatorioBoleto;

// The fills: the title copied into a new form of the matching model. The
// title is only read, but for the barcode's ChaveASBACE.
void PreencherBoleto(TgbTitulo &titulo, TFormBoleto &form);
void PreencherBoleto104(TgbTitulo &titulo, TFormBoleto &form);
void PreencherBoleto021(TgbTitulo &titulo, TFormBoleto &form);
void PreencherBoletoSemRegistro(TgbTitulo &titulo, TFormBoleto &form);
// The title's form, filled.
TFormBoleto FormBoletoPreenchido(TgbTitulo &titulo);

// The clock of the processing date printed on the slips and of the PDF
// file names; returns the clock it replaces.
using TRelogioBoleto = std::function<QDateTime()>;
TRelogioBoleto DefinirRelogioBoleto(TRelogioBoleto relogio);
QDateTime AgoraBoleto();

// The slip in the report preview, modally.
void Visualizar(TgbTitulo &titulo);
// The slip on the printer, after the print dialog.
void Imprimir(TgbTitulo &titulo);
// Writes the slip to a new PDF file in the user's private slip folder and
// returns its path; copies the instruction lines into MensagemInstrucao.
// Operacao "I..." then prints the slip and "V..." previews it; OrigemGeracao
// other than "A" first makes the first printer whose name holds "PDF" the
// slip's printer.
std::string GerarPDF(TgbTitulo &titulo, std::string_view Operacao, std::string_view OrigemGeracao,
                     std::vector<std::string> &MensagemInstrucao);
// The first page of the general slip (TBoleto, whatever the bank), one bit
// per pixel, 96 pixels per inch.
QImage ImagemBoleto(TgbTitulo &titulo);
// The compensation slip cut out of its page, stretched to the page's width.
QImage ImagemFichaCompensacao(TgbTitulo &titulo);
// Makes the slip's printer the first of `impressoras` (the installed
// printers, in their order) whose name, in upper case, holds "PDF"; nothing
// changes when none does.
void SelecionarImpressoraPDF(TRelatorioBoleto &relatorio);
void SelecionarImpressoraPDF(TRelatorioBoleto &relatorio, const QStringList &impressoras);
// The sum of three numbers written with the module's number settings.
std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3);

} // namespace dedadide
