// The user's settings of the program, <config>/Trinor/<application name>.conf, opened in one
// place. The file is looked at, without ever waiting on it, each time the settings are opened:
// one that cannot be read or written is said to be so once in a run, and for the rest of the
// run it is neither read again nor written; the run keeps its settings in a scratch file of
// its own.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace trinor {

// The settings file's path, found at its first use in a run; nothing is opened to find it.
QString UserSettingsPath();

// Anything larger than this is not a file the program wrote.
inline constexpr qint64 LargestSettingsFile = 1 << 20;

// What is wrong with the settings file at `path`, in words for the user. `fault` is empty when
// the file can be read and written, or is not there and can be made. `bytes` holds what was
// read: the file as it stands when it can be read (`readable`) but not written, empty
// otherwise. That the text parses as settings is QSettings' to say, not this look's.
struct SettingsFileLook {
    QString fault;
    bool readable = false;
    QByteArray bytes;
};
SettingsFileLook LookAtSettingsFile(const QString& path);

// The box's text for a settings file at `path` that was found at fault.
QString SettingsFaultMessage(const QString& path, const QString& fault, bool readable);

// The settings, to be read and written at once and let go: the user's file while it is sound,
// else this run's scratch copy. The first fault found is shown once in the application's
// error box, over the active window, when the event loop next runs.
std::unique_ptr<QSettings> UserSettings();

// A new run as far as the settings go: the path is found and the file looked at afresh, and a
// fault is told again.
// For tests that start the program many times in one process.
void ForgetSettingsFault();

}  // namespace trinor
