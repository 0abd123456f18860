// The calculation report and saving it as a Windows-1251 text file.
#include "OnlyDigitLbEdit.h"
#include "ReportFile.h"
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
    mm1->clear();
    // The report is read from its first line, whatever happens while it is built.
    const auto showTop = qScopeGuard([this] { mm1->moveCursor(QTextCursor::Start); });
    // Before the first successful calculation there is no R1 to report on.
    if (ExactR1 == 0)
        return;
    const QString S = SeparatorLine();
    const QString series = QString::fromLatin1(SeriesName);
    if (RadioButton1->isChecked()) {
        mm1->appendPlainText(S);
        mm1->appendPlainText(QStringLiteral("Требуемое выходное напряжение = ") + ed1->text() +
                             QStringLiteral(" В."));
        mm1->appendPlainText(QStringLiteral("Номинал R2 = ") + cb1->currentText() +
                             QStringLiteral(" Ом."));
        mm1->appendPlainText(QStringLiteral("Точное значение R1 = ") + st1->text() + u'.');
        const double p1 = DissipatedPower(OutVoltage - ReferenceVoltage, -1, ExactR1);
        mm1->appendPlainText(QStringLiteral("Мощность рассеиваемая на R1 = ") +
                             GeneralFormat(p1, 4, 2) + QStringLiteral(" Вт."));
        const double p2 = DissipatedPower(ReferenceVoltage, -1, ParseNumber(cb1->currentText()));
        mm1->appendPlainText(QStringLiteral("Мощность рассеиваемая на R2 = ") +
                             GeneralFormat(p2, 4, 2) + QStringLiteral(" Вт."));
        mm1->appendPlainText(S);
        mm1->appendPlainText(QStringLiteral("Значение R1 из ряда ") + series +
                             QStringLiteral(" = ") + st2->text());
        mm1->appendPlainText(
            QStringLiteral("Выходное напряжение при использовании R1 из стандартного ряда = ") +
            st3->text());
        mm1->appendPlainText(QStringLiteral("Рекомендуемая  мощность R1 из стандартного ряда  = ") +
                             RecommendedRating(p1) + QStringLiteral(" Вт."));
        mm1->appendPlainText(QStringLiteral("Рекомендуемая  мощность R2 из стандартного ряда  = ") +
                             RecommendedRating(p2) + QStringLiteral(" Вт."));
        mm1->appendPlainText(S);
        return;
    }
    const double p = DissipatedPower(ReferenceVoltage, -1, ExactR1);
    mm1->appendPlainText(S);
    mm1->appendPlainText(QStringLiteral("Требуемый выходной ток = ") + ed1->text() +
                         QStringLiteral(" мА."));
    mm1->appendPlainText(QStringLiteral("Точное значение R1 = ") + st1->text() + u'.');
    mm1->appendPlainText(QStringLiteral("Мощность рассеиваемая на R1 = ") + GeneralFormat(p, 6, 2) +
                         QStringLiteral(" Вт."));
    mm1->appendPlainText(S);
    mm1->appendPlainText(QStringLiteral("Значение R1 из ряда ") + series + QStringLiteral(" = ") +
                         st2->text());
    mm1->appendPlainText(
        QStringLiteral("Выходной ток при использовании R1 из стандартного ряда = ") + st3->text());
    mm1->appendPlainText(QStringLiteral("Рекомендуемая  мощность R1 из стандартного ряда  = ") +
                         RecommendedRating(p) + QStringLiteral(" Вт."));
    mm1->appendPlainText(S);
}

void TForm1::N6Click() { SaveResult(); }

void TForm1::SaveResult()
{
    const QString unit = RadioButton1->isChecked() ? QStringLiteral(" В") : QStringLiteral(" мА");
    const QString folder = ProposedResultFolder(FBaseDir);
    SaveDialog1->setDirectory(folder);
    // Pasted text is not filtered: a folder separator in it must not lead elsewhere.
    QString entry = ed1->text();
    entry.replace(u'/', u'_').replace(QChar(u'\0'), u'_');
    SaveDialog1->selectFile(
        QDir(folder).filePath(QStringLiteral("Результат расчёта - ") + entry + unit));
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString chosen = SaveDialog1->selectedFiles().constFirst();
    const QString report = mm1->toPlainText();
    WriteReportFile(chosen, report.isEmpty() ? QStringList() : report.split(u'\n'));
    // Qt's dialog keeps folders, not files, in its history list.
    QStringList history = SaveDialog1->history();
    const QString chosenFolder = QFileInfo(chosen).absolutePath();
    if (!history.contains(chosenFolder)) {
        history.append(chosenFolder);
        SaveDialog1->setHistory(history);
    }
}
