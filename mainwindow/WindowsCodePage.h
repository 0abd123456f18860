// Windows only: Windows-1251 through the system's own converter (Qt for MinGW has no ICU, and
// without it no named code page).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace trinor {

// The text in Windows-1251, or nothing when it holds a character the code page lacks.
std::optional<QByteArray> ToWindows1251(const QString& text);

// Windows-1251 bytes read back.
QString FromWindows1251(const QByteArray& bytes);

}  // namespace trinor
