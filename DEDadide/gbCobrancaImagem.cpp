// The barcode's picture.
#include <QImage>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "gbCobranca.h"

namespace dedadide {

QImage TgbCobCodBar::Imagem() const
{
    constexpr int kAltura = 50;
    const std::vector<std::uint8_t> barras = Barras();
    const int largura = std::accumulate(barras.begin(), barras.end(), 0);
    QImage imagem(largura, kAltura, QImage::Format_Mono);
    imagem.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    imagem.fill(0);
    // Every row is the same: the first one drawn, then copied down.
    int x = 0;
    for (std::size_t j = 0; j < barras.size(); x += barras[j++])
        if (j % 2 == 0)
            for (int k = x; k < x + barras[j]; ++k)
                imagem.setPixel(k, 0, 1);
    for (int y = 1; y < kAltura; ++y)
        std::memcpy(imagem.scanLine(y), imagem.constScanLine(0), static_cast<std::size_t>(imagem.bytesPerLine()));
    return imagem;
}

} // namespace dedadide
