#pragma once
// A form's widget as the buyer's scripts and the translations know it: by
// its object name. A widget that is not there fails the test and hands back
// a hidden stand-in kept with the form, so the test goes on to its end.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <type_traits>

namespace tavolin::test {

template <class T> T *widget(QWidget &form, const char *name)
{
    const QString nome = QString::fromLatin1(name);
    if (T *w = form.findChild<T *>(nome))
        return w;
    ADD_FAILURE() << "no widget " << name << " of that type in " << form.objectName().toStdString();
    const QString ausente = nome + QStringLiteral(" (missing)");
    if (T *w = form.findChild<T *>(ausente, Qt::FindDirectChildrenOnly))
        return w;
    auto *w = new T(&form);
    w->setObjectName(ausente);
    if constexpr (std::is_base_of_v<QWidget, T>)
        w->hide();
    return w;
}

} // namespace tavolin::test
