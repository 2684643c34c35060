/*
 * Holds the one installed handler and sends exceptions to it, rethrowing each to learn its type: a
 * silent abort is dropped, and the log takes over when no handler is set or the handler itself
 * throws.
 */
#include "guard.h"

#include <QDebug>

namespace tavolin::ui {

namespace {
ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}
} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    return std::exchange(installed(), std::move(handler));
}

QString exceptionText(std::exception_ptr e)
{
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void handleException(std::exception_ptr e) noexcept
{
    try {
        std::rethrow_exception(e);
    } catch (const EAbort &) {
        return; // the refusal has shown its message already
    } catch (...) {
    }
    try {
        if (installed()) {
            installed()(e);
            return;
        }
    } catch (...) {
        // The handler itself failed: fall through to the log.
    }
    try {
        qWarning().noquote() << "Unhandled error:" << exceptionText(e);
    } catch (...) {
    }
}

} // namespace tavolin::ui
