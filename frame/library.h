#pragma once
// The library's life inside the host: start-up, the hand-shake that takes
// over the host's database session, opening the purchase workspace, and
// shut-down. The exports in exports.cpp call these.

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <libpq-fe.h>
#include <vector>

class QDialog;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

namespace tavolin::frame {

// Owns what the library creates for its whole life; what is still alive when
// the library is unloaded goes then, newest first.
class LibraryApplication {
public:
    static LibraryApplication &instance();
    template <class T, class... Args> T *create(Args &&...args)
    {
        T *object = new T(std::forward<Args>(args)...);
        owned_.emplace_back(object);
        return object;
    }
    void adopt(QObject *object) { owned_.emplace_back(object); }
    void destroyAll();

private:
    std::vector<QPointer<QObject>> owned_;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

// The two clocks compared before the purchase workspace opens; tests replace them.
struct Relogios {
    std::function<QDateTime()> servidor;
    std::function<QDateTime()> local;
};
Relogios &relogios();

// What the library does when it is loaded: the load-time registrations of
// its components (bank classes, SOAP contract units), then InicializaModulo.
void CarregaBiblioteca();
// What it does when it is unloaded: the contract units give their counters back.
void DescarregaBiblioteca();
// The global forms and the data module, in their order.
void InicializaModulo();
void DBSync(PGconn *handle);
// Shows the list form modally after the clock check, or modeless at once.
void ExibeCotacaoCompra(QDialog *form, bool modal);
void Ex_F_CotacaoCompra(bool modal);
void LibExit();

} // namespace tavolin::frame
