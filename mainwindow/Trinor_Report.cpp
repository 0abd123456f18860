// The calculation report and saving it as a Windows-1251 text file.
#include "OnlyDigitLbEdit.h"
#include "ReportFile.h"
#include "ReportSaveDialog.h"
#include "Trinor_Unit.h"
#include "ValueText.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>

using namespace trinor;

namespace {

// 42 hyphens with a space between neighbours.
QString SeparatorLine()
{
    QString line = QStringLiteral("-");
    for (int i = 1; i < 42; ++i)
        line += QStringLiteral(" -");
    return line;
}

QString RecommendedRating(double power) { return PlainNumber(PickWattage(power)); }

}  // namespace

void TForm1::ResultToMemo()
{
    // The lines go into the memo in one piece, which lays the text out once; whatever happens
    // while they are built, the lines made so far are shown, from the first one.
    QStringList lines;
    const auto show = qScopeGuard([this, &lines] {
        mm1->setPlainText(lines.join(u'\n'));
        mm1->moveCursor(QTextCursor::Start);
    });
    // Before the first successful calculation there is no R1 to report on.
    if (ExactR1 == 0)
        return;
    const QString S = SeparatorLine();
    const QString series = QString::fromLatin1(SeriesName);
    if (RadioButton1->isChecked()) {
        lines.append(S);
        lines.append(QStringLiteral("Требуемое выходное напряжение = ") + ed1->text() +
                     QStringLiteral(" В."));
        lines.append(QStringLiteral("Номинал R2 = ") + cb1->currentText() + QStringLiteral(" Ом."));
        lines.append(QStringLiteral("Точное значение R1 = ") + st1->text() + u'.');
        const double p1 = DissipatedPower(OutVoltage - ReferenceVoltage, -1, ExactR1);
        lines.append(QStringLiteral("Мощность рассеиваемая на R1 = ") + GeneralFormat(p1, 4, 2) +
                     QStringLiteral(" Вт."));
        const double p2 = DissipatedPower(ReferenceVoltage, -1, ParseNumber(cb1->currentText()));
        lines.append(QStringLiteral("Мощность рассеиваемая на R2 = ") + GeneralFormat(p2, 4, 2) +
                     QStringLiteral(" Вт."));
        lines.append(S);
        lines.append(QStringLiteral("Значение R1 из ряда ") + series + QStringLiteral(" = ") +
                     st2->text());
        lines.append(
            QStringLiteral("Выходное напряжение при использовании R1 из стандартного ряда = ") +
            st3->text());
        lines.append(QStringLiteral("Рекомендуемая  мощность R1 из стандартного ряда  = ") +
                     RecommendedRating(p1) + QStringLiteral(" Вт."));
        lines.append(QStringLiteral("Рекомендуемая  мощность R2 из стандартного ряда  = ") +
                     RecommendedRating(p2) + QStringLiteral(" Вт."));
        lines.append(S);
        return;
    }
    const double p = DissipatedPower(ReferenceVoltage, -1, ExactR1);
    lines.append(S);
    lines.append(QStringLiteral("Требуемый выходной ток = ") + ed1->text() +
                 QStringLiteral(" мА."));
    lines.append(QStringLiteral("Точное значение R1 = ") + st1->text() + u'.');
    lines.append(QStringLiteral("Мощность рассеиваемая на R1 = ") + GeneralFormat(p, 6, 2) +
                 QStringLiteral(" Вт."));
    lines.append(S);
    lines.append(QStringLiteral("Значение R1 из ряда ") + series + QStringLiteral(" = ") +
                 st2->text());
    lines.append(QStringLiteral("Выходной ток при использовании R1 из стандартного ряда = ") +
                 st3->text());
    lines.append(QStringLiteral("Рекомендуемая  мощность R1 из стандартного ряда  = ") +
                 RecommendedRating(p) + QStringLiteral(" Вт."));
    lines.append(S);
}

void TForm1::N6Click() { SaveResult(); }

QFileDialog* TForm1::SaveDialog()
{
    if (!SaveDialog1)
        SaveDialog1 = new TReportSaveDialog(this);
    return SaveDialog1;
}

void TForm1::SaveResult()
{
    // The folder is made before the dialog is built: a dialog that has listed its parent
    // already would show the root of the file system in place of a folder made afterwards.
    const QString folder = ProposedResultFolder(FBaseDir);
    QFileDialog* const dialog = SaveDialog();
    const QString unit = RadioButton1->isChecked() ? QStringLiteral(" В") : QStringLiteral(" мА");
    dialog->setDirectory(folder);
    // Pasted text is not filtered: a folder separator in it must not lead elsewhere.
    QString entry = ed1->text();
    entry.replace(u'/', u'_').replace(QChar(u'\0'), u'_');
    dialog->selectFile(
        QDir(folder).filePath(QStringLiteral("Результат расчёта - ") + entry + unit));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString chosen = dialog->selectedFiles().constFirst();
    const QString report = mm1->toPlainText();
    WriteReportFile(chosen, report.isEmpty() ? QStringList() : report.split(u'\n'));
    // Qt's dialog keeps folders, not files, in its history list.
    QStringList history = dialog->history();
    const QString chosenFolder = QFileInfo(chosen).absolutePath();
    if (!history.contains(chosenFolder)) {
        history.append(chosenFolder);
        dialog->setHistory(history);
    }
}
