/*
 * Opens help topics in one shared window and hands other documents to the desktop. A help request
 * reads the whole file before it obtains the window, so a failed read throws without creating or
 * changing one. The window is built on first use, deletes itself when closed, and is built again
 * by the next request.
 */
#include "HelpWindow.h"

#include "ErrorBox.h"
#include "HelpViewer.h"
#include "TrinorError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace trinor {

namespace {

// Turns null by itself when the closed window is deleted, which tells HelpWindow to build a new
// one.
QPointer<HelpViewer> helpWindow;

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

HelpViewer* HelpWindow()
{
    if (helpWindow)
        return helpWindow;
    helpWindow = new HelpViewer;
    helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether the help is open or not.
    helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
    // No parent is given to delete the window, so quitting does. With the window as context, the
    // connection ends when the window does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpWindow, [] { delete helpWindow; });
    return helpWindow;
}

}  // namespace

void OpenHelpTopic(QWidget* owner, const QString& baseDir, int topic)
{
    // No separator is added here, so baseDir must end with one.
    const QString path = baseDir + QStringLiteral("Trinor_Help.hlp");
    const QString html = ReadHelpFile(path);
    HelpWindow()->ShowAnchor(owner, QUrl::fromLocalFile(path), html,
                             QStringLiteral("topic-%1").arg(topic));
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
