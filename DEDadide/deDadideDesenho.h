// How the four slip forms are designed, and the bank logos they carry; shared
// by the form tables (deDadide5*.cpp, deDadide104.cpp, deDadide021.cpp) and
// the fills.
#pragma once

#include "deDadideForm.h"

#include <initializer_list>
#include <string_view>

namespace dedadide::desenho {

using Bandas = std::array<TBandaBoleto, kPartesBoleto>;

// Each form as designed.
Bandas Boleto();
Bandas Boleto104();
Bandas Boleto021();
Bandas BoletoSemRegistro();

// What the parts append to the names of their elements: "txtNossoNumero"
// is "txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero2" and
// "txtNossoNumero3".
QString Sufixo(TParteBoleto parte);
QString Nome(QAnyStringView base, TParteBoleto parte);

// A caption: 6 pt, left-aligned, printed whole.
struct Rotulo {
    const char *nome;
    int l, t, w;
    const char *texto;
};
// A value box, cut at its width; its design text never prints.
struct Valor {
    const char *nome;
    int l, t, w, h;
    qreal fonte = 8;
    bool negrito = false;
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    const char *desenho = "";
};
// A box of the slip: its caption (none when `rotulo.nome` is null) and value.
struct Caixa {
    Rotulo rotulo;
    Valor valor;
};
// A ruling line: horizontal at `em` from `de` to `ate`, or vertical.
struct Regua {
    int em, de, ate;
};

TElementoBoleto Elemento(const Rotulo &rotulo, const QString &sufixo = {});
TElementoBoleto Elemento(const Valor &valor, const QString &sufixo = {});
TElementoBoleto Memo(const QString &nome, QRect retangulo, qreal fonte, const QStringList &linhas);
TElementoBoleto ReguaHorizontal(Regua regua);
TElementoBoleto ReguaVertical(Regua regua);
TElementoBoleto Corte(QRect retangulo);
TElementoBoleto Logo(const QString &nome, QRect retangulo, std::string_view banco, bool esticado = true);
// A logo element that never prints.
TElementoBoleto LogoDesligado(const QString &nome, QRect retangulo, std::string_view banco, bool esticado = true);
TElementoBoleto CodigoBarras(const QString &nome, QRect retangulo);

// Changes made to a band while it is designed; a name the band lacks is an
// error in the tables.
TElementoBoleto &Em(TBandaBoleto &banda, QAnyStringView nome);
void Remover(TBandaBoleto &banda, std::initializer_list<QAnyStringView> nomes);
void Remover(TBandaBoleto &banda, bool (*condicao)(const TElementoBoleto &));
// A box moved sideways: its left edge and width.
void Mover(TBandaBoleto &banda, QAnyStringView nome, int l, int w);
// The part without the CIP box: its caption, its value and the rule before it.
void SemCIP(TBandaBoleto &banda, TParteBoleto parte);
// The part's cut line moved down or up to `topo`.
void MoverCorte(TBandaBoleto &banda, int topo);
// Every caption of the form that reads `de` reads `para`.
void TrocarTexto(Bandas &bandas, QAnyStringView de, QAnyStringView para);

// The logo a bank shows in each part (null: none), as the general form and
// the fills name them; every listed picture fills its element except those
// kept at their own size.
struct LogoBanco {
    std::string_view banco;
    std::array<const char *, kPartesBoleto> elementos;
    bool esticado = true;
};
inline constexpr LogoBanco kLogos[] = {
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, false},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}, false},
    {"033",
     {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"604",
     {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"707", {nullptr, "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", {nullptr, "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
};

// The bank's entry of kLogos, or null.
const LogoBanco *LogoDoBanco(std::string_view banco);

} // namespace dedadide::desenho
