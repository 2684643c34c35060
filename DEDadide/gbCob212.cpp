/*
 * Makes the plugin for bank 212, whose behaviour all comes from TgbBancoFamiliaA5 once code and
 * name are passed.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco212 final : public TgbBancoFamiliaA5 {
public:
    TgbBanco212() : TgbBancoFamiliaA5("212", " Banco Original S/A") {}
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco212()
{
    return std::make_unique<TgbBanco212>();
}

} // namespace dedadide::bancos
