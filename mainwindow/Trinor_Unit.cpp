// The main window's start-up and its calculation: range check, exact R1, nominal R1.
#include "Trinor_Unit.h"

#include "DefaultTexts.h"
#include "ErrorBox.h"
#include "OhmLadder.h"
#include "OnlyDigitLbEdit.h"
#include "SchematicPicture.h"
#include "TrinorError.h"
#include "ValueText.h"
#include "formulaForLm317.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>

using namespace trinor;

// FormCreate comes last because the controls it writes to have to exist by then; the size is fixed
// before it, from the finished layout's size hint.
TForm1::TForm1(const QString& baseDir, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Тринор v1.1"));
    // A fixed single border with the system menu and minimise buttons only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    FBaseDir = baseDir;
    BuildLayout();
    BuildMenu();
    Connect();
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    trinor::Guarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // The folder needs its trailing slash, since LoadPicture joins paths by plain concatenation.
    if (FBaseDir.isEmpty())
        FBaseDir = QCoreApplication::applicationDirPath() + u'/';
    // Zero in ExactR1 means no calculation yet: ResultToMemo then leaves the report empty.
    ExactR1 = ValueR2 = OutVoltage = OutCurrent = NominalR1 = 0;
    try {
        LoadPicture(QStringLiteral("Picture/lm317_voltage.bmp"));
    } catch (const TrinorError& failure) {
        // The calculator stays usable without its picture: report, then set the defaults.
        ShowApplicationError(this, QString::fromUtf8(failure.what()));
    }
    lb2->setText(QStringLiteral("Стабилизатор напряжения"));
    SetAutoText(lb8, QStringLiteral("240"));
    cb1->setCurrentIndex(0);
    ed1->setText(DefaultVoltageText());
    SeriesName = "E24";
    // Qt breaks a tooltip's lines at a line feed, not at a carriage return.
    st3->setToolTip(QStringLiteral("Выходное напряжение при R1 из \nстандартного ряда"));
}

void TForm1::LoadPicture(const QString& relativePath) { Image1->Load(FBaseDir + relativePath); }

void TForm1::SetAutoText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// --- The request ----------------------------------------------------------------------------

void TForm1::BitBtn1Click()
{
    // The counts leave their results in the fields and in st1, st2 and st3, which ResultToMemo
    // reads back as text, so the report has to come after them. A count that finds the entry out
    // of range returns without touching the previous results, and the report and the signal still
    // follow.
    if (RadioButton1->isChecked())
        CountVoltage();
    else
        CountCurrent();
    ResultToMemo();
    emit CalculationChanged(LastCalculation());
}

void TForm1::ed1KeyPress(QChar key)
{
    if (key != u'\r')
        return;
    // Focus returns to the entry afterwards, so that the next value can be typed at once.
    BitBtn1Click();
    ed1->setFocus();
}

namespace {

void Warn(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, parent);
    box.exec();
}

void Refuse(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void TForm1::CountVoltage()
{
    const double voltage = ed1->Number();
    // Both ends are out: an entry equal to ReferenceVoltage would leave no voltage across R1, and
    // 60 is refused while 59.9 passes. The negated comparison turns down NaN too, which a plain <=
    // would let through.
    if (!(voltage > ReferenceVoltage) || voltage >= 60) {
        Warn(this, QStringLiteral("Пожалуйста, ВНИМАТЕЛЬНО! прочтите информацию о микросхеме "
                                  "(Файл -> Информация о LM317 (PDF)) - такого выходного "
                                  "напряжения данная микросхема не обеспечит."));
        ed1->setText(DefaultVoltageText());
        return;
    }
    try {
        ValueR2 = ParseNumber(cb1->currentText());
        OutVoltage = ed1->Number();
        ExactR1 = LowerResistorForVoltage(ValueR2, OutVoltage);
    } catch (const TrinorError&) {
        Refuse(this, QStringLiteral("Ошибка ввода данных , пожалуйста будте ВНИМАТЕЛЬНЫ"));
        ed1->setText(DefaultVoltageText());
    }
    st1->setText(GeneralFormat(ExactR1, 6, 2) + QStringLiteral(" Ом"));
    NominalForVoltage();
}

void TForm1::CountCurrent()
{
    const double milliamperes = ed1->Number();
    // From 1 mA up to but not including 1501 mA, so 1500.5 still passes.
    if (milliamperes < 1 || milliamperes >= 1501) {
        Warn(this, QStringLiteral("Пожалуйста, ВНИМАТЕЛЬНО! прочтите информацию о микросхеме "
                                  "(Файл -> Информация о LM317 (PDF)) - такого выходного тока "
                                  "данная микросхема не обеспечит."));
        ed1->setText(DefaultCurrentText());
        return;
    }
    // The entry is in milliamperes and the calculation takes amperes: 500 gives 0.5.
    // SaveProjectClick multiplies by 1000 to get the entry back.
    OutCurrent = milliamperes / 1000;
    ExactR1 = ResistorForCurrent(OutCurrent);
    st1->setText(GeneralFormat(ExactR1, 6, 2) + QStringLiteral(" Ом"));
    NominalForCurrent();
}

// --- The nominal value ------------------------------------------------------------------------

void TForm1::NominalForVoltage()
{
    // PickNominal writes its choice into NominalR1, with NoNominal standing for no value found;
    // the field keeps that mark for NominalOnCircuit.
    PickNominal(ExactR1, SeriesName, &NominalR1);
    if (NominalR1 != NoNominal) {
        st2->setText(OhmsToText(NominalR1));
        st3->setText(GeneralFormat(VoltageFromResistors(ValueR2, NominalR1), 4, 2) +
                     QStringLiteral(" В."));
        // On the schematic, the voltage calculated for the nominal R1 replaces the typed one that
        // ed1Change puts there.
        SetAutoText(Label2, st3->text());
    } else {
        st2->setText(QStringLiteral("Номинал неопределён"));
        st3->setText(QStringLiteral("Параметр неопределён"));
    }
    NominalOnCircuit();
}

void TForm1::NominalForCurrent()
{
    PickNominal(ExactR1, SeriesName, &NominalR1);
    if (NominalR1 != NoNominal) {
        st2->setText(OhmsToText(NominalR1));
        st3->setText(GeneralFormat(CurrentForResistor(NominalR1) * 1000, 4, 2) +
                     QStringLiteral(" мА"));
    } else {
        st2->setText(QStringLiteral("Номинал неопределён."));
        st3->setText(QStringLiteral("Параметр неопределён"));
    }
    NominalOnCircuit();
}

void TForm1::NominalOnCircuit()
{
    // Set even when no nominal was found, as the exact R1 then stands on the schematic instead.
    // SaveProjectClick stores an entry only while this is set.
    FResultShown = true;
    const double shown = NominalR1 != NoNominal ? NominalR1 : ExactR1;
    SetAutoText(lb9, StripOhmUnit(OhmsToText(shown)));
}

void TForm1::SelectSeries(const char* series)
{
    // Only the pointer is kept, so the string has to outlive the form, as a literal does.
    SeriesName = series;
    BitBtn1Click();
}

void TForm1::cb1Change()
{
    // The R2 label is brought up to date first, then everything is recalculated; in current mode
    // the count does not use R2.
    SetAutoText(lb8, StripOhmUnit(OhmsToText(ParseNumber(cb1->currentText()))));
    BitBtn1Click();
}

void TForm1::ed1Change(const QString& text) { SetAutoText(Label2, text + QStringLiteral(" В")); }
