#pragma once
// Runs steps inside the next modal dialog once its event loop is up, and
// closes the dialog afterwards unless the steps did (bypassing any close
// question), so no test waits.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

inline void noModal(std::function<void(QDialog *)> passos)
{
    QTimer::singleShot(0, [passos] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        passos(dialogo);
        if (dialogo->isVisible())
            dialogo->done(QDialog::Rejected);
    });
}

// Runs steps inside the next modal dialog of type T once it is up, however
// long its construction runs the event loop first, then closes it unless
// the steps did.
template <class T> void noModalDe(std::function<void(T &)> passos)
{
    auto *espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, [espera, passos] {
        auto *dialogo = dynamic_cast<T *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        espera->stop();
        espera->deleteLater();
        passos(*dialogo);
        if (dialogo->isVisible())
            dialogo->done(QDialog::Rejected);
    });
    espera->start(10);
}
