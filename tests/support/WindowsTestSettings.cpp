// Windows only: every test keeps its INI settings in a folder of its own, named by the test's
// environment (tests/WindowsTests.cmake), never in the user's %APPDATA%.
#include <QSettings>
#include <QString>

namespace {

const bool Redirected = [] {
    const QString folder = qEnvironmentVariable("TRINOR_TEST_SETTINGS");
    if (folder.isEmpty())
        return false;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    return true;
}();

}  // namespace
