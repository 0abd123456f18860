#include "HelpWindow.h"

#include "ErrorBox.h"
#include "TrinorError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace trinor {

namespace {

QPointer<QTextBrowser> helpWindow;

[[noreturn]] void Fail(const QString& message, const QString& path)
{
    throw IoError(message.arg(QDir::toNativeSeparators(path)).toStdString());
}

QString ReadHelpFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        Fail(QStringLiteral("Файл справки «%1» не найден"), path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Не удалось прочитать файл справки «%1»"), path);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Не удалось прочитать файл справки «%1»"), path);
    return QString::fromUtf8(content);
}

QTextBrowser* HelpWindow()
{
    if (helpWindow)
        return helpWindow;
    helpWindow = new QTextBrowser;
    helpWindow->setObjectName(QStringLiteral("HelpWindow"));
    helpWindow->setWindowFlag(Qt::Window);
    helpWindow->setWindowTitle(ApplicationTitle() + QStringLiteral(" — справка"));
    helpWindow->resize(640, 520);
    helpWindow->setOpenExternalLinks(true);
    helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether the help is open or not.
    helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpWindow, [] { delete helpWindow; });
    return helpWindow;
}

}  // namespace

void OpenHelpTopic(QWidget* owner, const QString& baseDir, int topic)
{
    const QString path = baseDir + QStringLiteral("Trinor_Help.hlp");
    const QString html = ReadHelpFile(path);

    QTextBrowser* window = HelpWindow();
    // Pictures and links in the help are named relative to the help file.
    window->document()->setBaseUrl(QUrl::fromLocalFile(path));
    window->setHtml(html);

    // A window that belongs to the owner is not blocked by it, even when the owner is modal.
    window->winId();
    if (owner && owner->window()->windowHandle())
        window->windowHandle()->setTransientParent(owner->window()->windowHandle());

    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    window->scrollToAnchor(QStringLiteral("topic-%1").arg(topic));
}

void OpenDocument(const QString& path)
{
    if (!QFileInfo::exists(path))
        Fail(QStringLiteral("Документ «%1» не найден"), path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Fail(QStringLiteral("Не удалось открыть документ «%1»: на этом компьютере нет программы "
                            "для его просмотра"),
             path);
}

}  // namespace trinor
