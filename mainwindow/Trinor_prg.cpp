// Program entry: the application, the main window, the loop.
#include "ErrorBox.h"
#include "Trinor_Unit.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef Q_OS_WIN
#include "WindowsLibraries.h"
#endif

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // Windows would not look in DLL\ by itself; without either library the program stops here.
    if (const int status = trinor::LoadProgramLibraries(); status != 0)
        return status;
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trinor"));
    // The title "Тринор" names the error box and the desktop entry; as display name Qt would
    // append it to every window title.
    QGuiApplication::setDesktopFileName(QStringLiteral("trinor"));
    // The 48-pixel picture is enough for a window; menus take the large one from the theme.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/trinor-48.png")));
    QApplication::setApplicationVersion(QStringLiteral(TRINOR_PRODUCT_VERSION));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    // The standard dialogs speak Russian like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    TForm1 form;
    form.show();
    return QApplication::exec();
}
