#include "ReportSaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace {

// Whether `name`, typed in `folder`, is saved as it is: it has an extension of its own
// (letters and digits after its last dot, a letter among them), names a folder, or has no
// dot at all (Qt adds the suffix itself then).
bool KeepsItsName(const QString& name, const QString& folder)
{
    const QString fileName = name.section(u'/', -1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName == u"." || fileName == u".." || QFileInfo(QDir(folder), name).isDir())
        return true;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    return std::all_of(extension.begin(), extension.end(),
                       [](QChar c) { return c.isLetterOrNumber(); }) &&
           std::any_of(extension.begin(), extension.end(), [](QChar c) { return c.isLetter(); });
}

}  // namespace

TReportSaveDialog::TReportSaveDialog(QWidget* parent) : QFileDialog(parent)
{
    setObjectName(QStringLiteral("SaveDialog1"));
    // Qt's own dialog everywhere: it keeps the history and asks before replacing a file.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("Текстовый (*.txt)"));
    setDefaultSuffix(QStringLiteral("txt"));
    setSizeGripEnabled(true);
}

void TReportSaveDialog::accept()
{
    // Qt adds the default suffix only to a name without a dot. The name is completed before
    // the dialog looks for a file to replace, so that the question names the file written.
    auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameEdit && !nameEdit->text().trimmed().isEmpty() &&
        !KeepsItsName(nameEdit->text(), directory().absolutePath())) {
        const QString name = nameEdit->text();
        nameEdit->setText(name + (name.endsWith(u'.') ? QString() : QStringLiteral(".")) +
                          defaultSuffix());
    }
    QFileDialog::accept();
}
