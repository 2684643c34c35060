/*
 * Makes the plugin for bank 246, which adds nothing to TgbBancoFamiliaA5 beyond its code and name.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco246 final : public TgbBancoFamiliaA5 {
public:
    TgbBanco246() : TgbBancoFamiliaA5("246", "ABC do Brasil") {}
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco246()
{
    return std::make_unique<TgbBanco246>();
}

} // namespace dedadide::bancos
