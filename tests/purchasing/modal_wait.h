#pragma once
// Runs steps inside the next modal dialog once it is up (forms that process
// events while they are built come up later than the next event), and closes
// it afterwards unless the steps did, so no test waits.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

inline void noModal(std::function<void(QDialog *)> passos, int tentativas = 500)
{
    QTimer::singleShot(10, [passos = std::move(passos), tentativas]() mutable {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (tentativas > 0)
                noModal(std::move(passos), tentativas - 1);
            else
                ADD_FAILURE() << "no modal dialog";
            return;
        }
        passos(dialogo);
        if (dialogo->isVisible())
            dialogo->done(QDialog::Rejected);
    });
}
