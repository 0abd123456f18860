// Windows only: the tests' INI settings follow XDG_CONFIG_HOME, as Qt's settings do on Linux,
// so that every test keeps them in a folder of its own (tests/CMakeLists.txt, or the one a test
// sets up for itself), never in the user's %APPDATA%.
#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace {

// Once the application exists: after each test's own static set-up of the variable.
void FollowConfigHome()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!folder.isEmpty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(FollowConfigHome)
