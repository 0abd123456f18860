// The design check window: opened from the menu "Расчёт", told of every calculation.
#include "CheckPlacement.h"
#include "CheckWindow.h"
#include "ErrorBox.h"
#include "OnlyDigitLbEdit.h"
#include "TrinorError.h"
#include "Trinor_Unit.h"
#include "ValueText.h"
#include "formulaForLm317.h"

#include <QRadioButton>
#include <QWidget>

#include <array>
#include <charconv>
#include <system_error>

using trinor::check::ICheckWindow;
using trinor::check::MainCalculation;

namespace {

// The shortest decimal that reads back as `value` in single precision, in double precision:
// the number the user typed, whenever it had no more digits than single precision holds.
double ShortestDecimal(float value)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double decimal = value;
    if (written.ec == std::errc())
        std::from_chars(text.data(), written.ptr, decimal);
    return decimal;
}

// The target as typed, in the model's unit: the entry's text in double precision while it
// still reads as `used`, the single-precision figure the calculation took from it (`perUnit`
// from the entry's unit to the model's); once the text was edited since, or refused and
// reset, the decimal that figure came from.
double AsTyped(const TOnlyDigitLbEdit* entry, double used, double perUnit)
{
    const double calculated = ShortestDecimal(static_cast<float>(used * perUnit)) / perUnit;
    double typed = 0;
    try {
        typed = trinor::ParseNumber(entry->text(), entry->Separator());
    } catch (const trinor::ConversionError&) {
        return calculated;
    }
    // The main window's own arithmetic, so that an unchanged entry matches to the bit.
    const bool unchanged = static_cast<double>(static_cast<float>(typed)) / perUnit == used;
    return unchanged ? typed / perUnit : calculated;
}

}  // namespace

MainCalculation TForm1::LastCalculation() const
{
    using trinor::design::Mode;
    MainCalculation calculation;
    calculation.done = FResultShown;
    trinor::design::Calculation& last = calculation.last;
    last.mode = RadioButton1->isChecked() ? Mode::Voltage : Mode::Current;
    // The check compares the target with its limits as typed: 4,6 in single precision is
    // 4.5999999, a hair below a trimmer's step the check must see it reach.
    last.target =
        last.mode == Mode::Voltage ? AsTyped(ed1, OutVoltage, 1) : AsTyped(ed1, OutCurrent, 1000);
    last.r2 = ValueR2;
    // The series list holds only the five names the model knows.
    last.series = trinor::design::SeriesNamed(SeriesName).value_or(trinor::design::Series::E24);
    if (NominalR1 != trinor::NoNominal)
        last.nominalR1 = NominalR1;
    return calculation;
}

ICheckWindow* TForm1::DesignCheck()
{
    if (!DesignCheckForm) {
        ICheckWindow* const check = trinor::check::NewCheckWindow(FBaseDir, this);
        DesignCheckForm = check;
        QWidget* const window = check->Window();
        connect(this, &TForm1::CalculationChanged, window,
                [check, window](const MainCalculation& calculation) {
                    trinor::Guarded(window, [&] { check->CalculationChanged(calculation); });
                });
        check->CalculationChanged(LastCalculation());
        new trinor::TCheckPlacement(window, this);
    }
    return DesignCheckForm;
}

void TForm1::DesignCheckClick()
{
    QWidget* const window = DesignCheck()->Window();
    window->findChild<trinor::TCheckPlacement*>()->BeforeShow();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    DesignCheckForm->FocusFirstInput();  // every F3, even onto the window already open
}
