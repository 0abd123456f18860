// Every file the program writes (the report, a project, the parts list, the PDF) replaces an
// old one only once it is wholly written: a failure leaves any existing file as it was. Only
// regular files are read or written: a FIFO, a device or a socket would hold the window until
// something answered at its other end, or take the bytes somewhere no file keeps them.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace trinor {

// Writes the file's contents into the device it is given, open for writing; false when not
// all of it could be written.
using FileWriter = std::function<bool(QIODevice& out)>;

// What `path` names when it is there and is no regular file, in words («канал FIFO»,
// «устройство», «папка», ...); empty for a regular file (a link to one too) or nothing.
QString NotRegularKind(const QString& path);

// Writes beside `path` and renames over it; the target itself is never opened. Throws IoError
// «Не удалось сохранить файл «…»: …» with the system's message when the file cannot be created,
// written or closed, or «…: не обычный файл (канал FIFO)» when `path` is no regular file.
void WriteFileSafely(const QString& path, const FileWriter& write);
void WriteFileSafely(const QString& path, const QByteArray& bytes);

struct FileRead {
    std::optional<QByteArray> bytes;  // empty when the file was not read
    QString fault;  // in words: «не обычный файл (канал FIFO)», «файл не
                    // читается: …»; empty when it was read
};

// At most `largest` bytes of the regular file at `path`. Opened without waiting, so that a
// FIFO put there after the dialog closed is refused rather than waited on.
FileRead ReadRegularFile(const QString& path, qint64 largest);

}  // namespace trinor
