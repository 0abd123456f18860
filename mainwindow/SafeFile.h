// Every file the program writes (the report, a project, the parts list, the PDF) replaces an
// old one only once it is wholly written: a failure leaves any existing file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace trinor {

// Writes the file's contents into the device it is given, open for writing; false when not
// all of it could be written.
using FileWriter = std::function<bool(QIODevice& out)>;

// Writes beside `path` and renames over it; a device or other special file is written in
// place. Throws IoError «Не удалось сохранить файл «…»: …» with the system's message when the
// file cannot be created, written or closed.
void WriteFileSafely(const QString& path, const FileWriter& write);
void WriteFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace trinor
