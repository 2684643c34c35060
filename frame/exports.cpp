#include <libpq-fe.h>

extern "C" {
void DBSync(void *, PGconn *, void *) {}
void Ex_F_CotacaoCompra(void *, bool) {}
void LibExit() {}
}
