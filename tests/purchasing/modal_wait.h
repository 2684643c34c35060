#pragma once
// Runs steps inside the next modal dialog once it is up (forms that process
// events while they are built come up later than the next event), and closes
// it afterwards unless the steps did, so no test waits.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// The wait is measured in time, not in tries: on a busy machine a dialog
// may take seconds to come up.
inline void noModal(std::function<void(QDialog *)> passos, QDeadlineTimer prazo = QDeadlineTimer(30000))
{
    QTimer::singleShot(10, [passos = std::move(passos), prazo]() mutable {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (!prazo.hasExpired())
                noModal(std::move(passos), prazo);
            else
                ADD_FAILURE() << "no modal dialog";
            return;
        }
        passos(dialogo);
        if (dialogo->isVisible())
            dialogo->done(QDialog::Rejected);
    });
}
