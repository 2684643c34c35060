#pragma once
// Translations of the grids' and editors' own texts (menus, filter texts),
// read from an optional INI file whose sections are languages in file order.

#include <QHash>
#include <QString>

namespace tavolin::runtime {

class Localizer {
public:
    // Activates the section at languageIndex (from 0) when the file exists;
    // a missing file is no error and leaves the built-in texts.
    void loadIfPresent(const QString &path, int languageIndex);

    bool isActive() const { return active_; }
    QString text(const QString &key, const QString &builtIn) const;

private:
    bool active_ = false;
    QHash<QString, QString> texts_;
};

} // namespace tavolin::runtime
