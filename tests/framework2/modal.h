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
