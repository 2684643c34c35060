#pragma once
// Settings of the installation: the INI file that the environment variable
// TAVOLIN_CONFIG names ("group/key"). Secrets kept there (passwords of outside
// services) are read when needed and never logged or shown.

#include <QString>

namespace tavolin::runtime {

// The setting's text; empty when there is no file or no such key.
QString installationSetting(const QString &key);

} // namespace tavolin::runtime
