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

using trinor::check::ICheckWindow;
using trinor::check::MainCalculation;

namespace {

// The shortest decimal that single precision reads as `taken`.
double ShortestDecimal(float taken)
{
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), taken).ptr;
    double shortest = taken;
    std::from_chars(digits.data(), end, shortest);
    return shortest;
}

// The entry as the user typed it, in its unit (V or mA), for a calculation that took `taken`:
// the entry's text while it still gives that number; once edited since, or refused and reset,
// the shortest decimal that gives it, which is what was typed up to the digits single
// precision keeps. A project saves the entry by the same rule.
double TypedEntry(float taken, const QString& text, QChar separator)
{
    try {
        const double typed = trinor::ParseNumber(text, separator);
        if (static_cast<float>(typed) == taken)
            return typed;
    } catch (const trinor::ConversionError&) {
        // Changed since into no number: the calculation's own value below.
    }
    return ShortestDecimal(taken);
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
        last.mode == Mode::Voltage
            ? TypedEntry(static_cast<float>(OutVoltage), ed1->text(), ed1->Separator())
            : TypedEntry(static_cast<float>(OutCurrent * 1000), ed1->text(), ed1->Separator()) /
                  1000;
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
