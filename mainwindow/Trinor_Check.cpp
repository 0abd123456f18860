// The design check window: opened from the menu "Расчёт", told of every calculation.
#include "CheckPlacement.h"
#include "CheckWindow.h"
#include "ErrorBox.h"
#include "OnlyDigitLbEdit.h"
#include "Trinor_Unit.h"
#include "TypedEntry.h"
#include "formulaForLm317.h"

#include <QRadioButton>
#include <QWidget>

using trinor::check::ICheckWindow;
using trinor::check::MainCalculation;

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
            ? trinor::TypedEntry(static_cast<float>(OutVoltage), ed1->text(), ed1->Separator())
            : trinor::TypedEntry(static_cast<float>(OutCurrent * 1000), ed1->text(),
                                 ed1->Separator()) /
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
