// Projects: the main window's request and the design check's inputs kept in a file, and set
// back through the main window's own controls, as a user would type and click.
#include "CheckSheet.h"
#include "CheckWindow.h"
#include "OnlyDigitLbEdit.h"
#include "Project.h"
#include "SafeFile.h"
#include "TrinorError.h"
#include "Trinor_Unit.h"
#include "TypedEntry.h"
#include "ValueText.h"
#include "formulaForLm317.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using trinor::design::Mode;
using trinor::design::Series;
using trinor::project::Project;

namespace {

// The project at `path`, read only from a regular file and without waiting on it (SafeFile.h).
trinor::project::ReadResult ReadProject(const QString& path)
{
    using trinor::project::LargestFile;
    const trinor::FileRead file = trinor::ReadRegularFile(path, LargestFile + 1);
    if (!file.bytes)
        return {std::nullopt, file.fault};
    // One byte more than allowed tells a file too large.
    if (file.bytes->size() > LargestFile)
        return {std::nullopt, QStringLiteral("файл слишком большой для проекта")};
    return trinor::project::ReadProject(*file.bytes);
}

// The entry a project gives back. Earlier versions stored the single-precision number itself
// (12.600000381469727 for 12,6): a stored value that single precision holds exactly is shown as the
// shortest decimal that gives it, which is what was typed; the calculation is the same.
double EntryToShow(double stored)
{
    const float single = float(stored);
    return double(single) == stored ? trinor::ShortestDecimal(single) : stored;
}

QString ProjectFilter()
{
    return QStringLiteral("Проект Тринора (*.%1)").arg(QLatin1String(trinor::project::Extension));
}

}  // namespace

QString TForm1::AskFilePath(const QString& title, const QString& filter, const QString& suffix,
                            bool save)
{
    // Qt's own dialog: the same on every desktop, and the tests drive it as a user does. One,
    // kept as the report's is, set up for each use.
    if (!FFileDialog) {
        FFileDialog = new QFileDialog(this);
        FFileDialog->setObjectName(QStringLiteral("ProjectDialog"));
        FFileDialog->setOption(QFileDialog::DontUseNativeDialog);
        FFileDialog->setDirectory(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    QFileDialog* const dialog = FFileDialog;
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Each kind of file is proposed under its own extension, named as the project and beside
    // it: a name of another kind, left from the dialog's last use, would have a parts list
    // written over the project itself on Enter. Qt's selectFile leaves the name as it is when
    // given none.
    if (FProjectPath.isEmpty()) {
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
    } else {
        const QFileInfo project(FProjectPath);
        dialog->setDirectory(project.absolutePath());
        dialog->selectFile(project.completeBaseName() + u'.' + suffix);
    }
    const int answer = dialog->exec();
    // Return on a name the completer offered closes the dialog with the completer's list still
    // up, holding the keyboard and the mouse: close it with the dialog.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (answer != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

QString TForm1::AskProjectPath(bool save)
{
    return AskFilePath(save ? QStringLiteral("Сохранить проект") : QStringLiteral("Открыть проект"),
                       ProjectFilter(), QLatin1String(trinor::project::Extension), save);
}

void TForm1::OpenProjectClick()
{
    const QString path = AskProjectPath(false);
    if (path.isEmpty())
        return;
    const trinor::project::ReadResult read = ReadProject(path);
    if (!read.project) {
        // Nothing is set from a file that is wrong anywhere.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Открыть проект"),
                        QStringLiteral("Проект «%1» не открыт: %2.")
                            .arg(QFileInfo(path).fileName(), read.fault),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);  // the file's name is text, never markup
        box.exec();
        return;
    }
    ApplyProject(*read.project);
    FProjectPath = path;
}

void TForm1::ApplyProject(const Project& project)
{
    QRadioButton* mode = project.mode == Mode::Voltage ? RadioButton1 : RadioButton2;
    if (!mode->isChecked())
        mode->click();
    const int r2 = cb1->findText(QString::number(project.r2));
    if (r2 >= 0 && r2 != cb1->currentIndex()) {
        cb1->setCurrentIndex(r2);
        emit cb1->activated(r2);  // as the user's choice in the list
    }
    QRadioButton* const series[] = {RadioButton3, RadioButton4, RadioButton5, RadioButton6,
                                    RadioButton7};
    QRadioButton* chosen = series[int(project.series)];
    if (!chosen->isChecked())
        chosen->click();
    if (project.entry) {
        ed1->setText(trinor::PlainNumber(EntryToShow(*project.entry)));
        BitBtn1->click();
    }
    DesignCheck()->SetState(project.check);
}

void TForm1::SaveProjectClick()
{
    Project project;
    project.mode = RadioButton1->isChecked() ? Mode::Voltage : Mode::Current;
    // The entry as the last calculation took it; a request not yet calculated is kept only
    // when the main window would calculate it.
    if (FResultShown)
        project.entry = trinor::TypedEntry(
            float(project.mode == Mode::Voltage ? OutVoltage : OutCurrent * 1000), ed1->text(),
            ed1->Separator());
    project.r2 = cb1->currentText().toInt();
    project.series = trinor::design::SeriesNamed(SeriesName).value_or(Series::E24);
    project.check = DesignCheck()->State();
    const QString path = AskProjectPath(true);
    if (path.isEmpty())
        return;
    trinor::WriteFileSafely(path, trinor::project::WriteProject(project));
    FProjectPath = path;
}

// --- The check on paper and as a parts list ---------------------------------------------------

void TForm1::PartsListClick()
{
    const QString path =
        AskFilePath(QStringLiteral("Список деталей"), QStringLiteral("Таблица CSV (*.csv)"),
                    QStringLiteral("csv"), true);
    if (path.isEmpty())
        return;
    trinor::WriteFileSafely(path, trinor::check::PartsListCsvOf(DesignCheck()->Sheet()));
}

void TForm1::SavePdfClick()
{
    const QString path =
        AskFilePath(QStringLiteral("Сохранить как PDF"), QStringLiteral("Документ PDF (*.pdf)"),
                    QStringLiteral("pdf"), true);
    if (path.isEmpty())
        return;
    const trinor::check::CheckSheet sheet = DesignCheck()->Sheet();
    trinor::WriteFileSafely(
        path, [&sheet](QIODevice& out) { return trinor::check::WriteCheckPdf(out, sheet); });
}

void TForm1::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать проверки схемы"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!trinor::check::PrintCheck(&printer, DesignCheck()->Sheet()))
        throw trinor::IoError("Не удалось начать печать");
}
