#pragma once
// The process whose orders are sent, as the process list shows it.

#include <QString>

struct ProcessoCompra {
    int ano = 0;
    int numero = 0;
    qint64 codigoEmpresa = 0;
    QString processoCompra; // "year/number"
};
