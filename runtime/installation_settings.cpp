#include "runtime/installation_settings.h"

#include <QSettings>

namespace tavolin::runtime {

QString installationSetting(const QString &key)
{
    const QString file = qEnvironmentVariable("TAVOLIN_CONFIG");
    if (file.isEmpty())
        return {};
    return QSettings(file, QSettings::IniFormat).value(key).toString();
}

} // namespace tavolin::runtime
