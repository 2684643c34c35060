#pragma once
// A form's control found by its object name, as translations and scripts
// find it ("edtMoeda_1" is participant 1's currency field). A missing control
// fails the test and yields a stand-alone control of that type, so the test
// goes on to its end instead of crashing.

#include "purchasing/quotation_map/columns/ParticipantColumn.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tavolin::test {

template <class T> T *standIn()
{
    // Never freed: it only exists when the test has already failed.
    if constexpr (std::is_same_v<T, quotation_map::RadioGroup>)
        return new T({QString(), QString(), QString()}, {QString(), QString(), QString()}, nullptr);
    else
        return new T;
}

template <class T> T *control(const QObject &root, const QString &name)
{
    if (auto *w = dynamic_cast<T *>(root.findChild<QObject *>(name)))
        return w;
    ADD_FAILURE() << "no control " << name.toStdString() << " of the expected type";
    return standIn<T>();
}

// Participant n's control, named as its template plus "_n".
template <class T> T *control(const QObject &root, const char *name, int n)
{
    return control<T>(root, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(n));
}

// The control of that column.
template <class T> T *control(const quotation_map::ParticipantColumn &column, const char *name)
{
    return control<T>(*column.pnlFornecedor, name, column.number());
}

} // namespace tavolin::test
