#pragma once
// One guard for every slot and event handler of the module: no exception may
// cross the Qt event loop or a C export. A silent abort ends the action with
// nothing shown; anything else goes to the installed handler (the error form
// once the host's hand-shake ran).

#include <QObject>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace tavolin::ui {

// "Refuse and end silently": thrown after a refusal has shown its message.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort()
{
    throw EAbort();
}

using ExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the handler that receives every unhandled exception; returns the
// previous one. With none installed the exception is written to the log.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Sends an exception to the handler (a silent abort goes nowhere); never throws.
void handleException(std::exception_ptr e) noexcept;

// Runs fn; swallows EAbort, routes every other exception to the handler.
// Returns false when fn did not complete.
template <class F> bool guarded(F &&fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

// connect() whose slot runs inside the guard.
template <class Sender, class Signal, class F>
QMetaObject::Connection onSignal(Sender *sender, Signal signal, const QObject *context, F fn)
{
    return QObject::connect(sender, signal, context, [fn = std::move(fn)](auto &&...args) mutable {
        guarded([&] { fn(std::forward<decltype(args)>(args)...); });
    });
}

// The text of an exception for messages and logs.
QString exceptionText(std::exception_ptr e);

} // namespace tavolin::ui
