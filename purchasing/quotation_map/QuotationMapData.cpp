#include "QuotationMapData.h"

#include "platform/db/query.h"

QString QuotationMapData::processoCompra()
{
    return processos_->fieldByName(QStringLiteral("PROCESSO_COMPRA")).asString();
}
