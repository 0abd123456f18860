// The design check window: opened from the menu "Расчёт", told of every calculation.
#include "CheckPlacement.h"
#include "DesignCheckForm.h"
#include "ErrorBox.h"
#include "OnlyDigitLbEdit.h"
#include "Trinor_Unit.h"
#include "formulaForLm317.h"

#include <QRadioButton>

using trinor::check::MainCalculation;

MainCalculation TForm1::LastCalculation() const
{
    using trinor::design::Mode;
    MainCalculation calculation;
    calculation.done = ResultShown;
    trinor::design::Calculation& last = calculation.last;
    last.mode = RadioButton1->isChecked() ? Mode::Voltage : Mode::Current;
    last.target = last.mode == Mode::Voltage ? OutVoltage : OutCurrent;
    last.r2 = ValueR2;
    // The series list holds only the five names the model knows.
    last.series = trinor::design::SeriesNamed(SeriesName).value_or(trinor::design::Series::E24);
    if (NominalR1 != trinor::NoNominal)
        last.nominalR1 = NominalR1;
    return calculation;
}

TDesignCheckForm* TForm1::DesignCheck()
{
    if (!DesignCheckForm) {
        DesignCheckForm = new TDesignCheckForm(FBaseDir, this);
        connect(this, &TForm1::CalculationChanged, DesignCheckForm,
                [form = DesignCheckForm](const MainCalculation& calculation) {
                    trinor::Guarded(form, [&] { form->CalculationChanged(calculation); });
                });
        DesignCheckForm->CalculationChanged(LastCalculation());
        new trinor::TCheckPlacement(DesignCheckForm, this);
    }
    return DesignCheckForm;
}

void TForm1::DesignCheckClick()
{
    DesignCheck();
    DesignCheckForm->findChild<trinor::TCheckPlacement*>()->BeforeShow();
    DesignCheckForm->setWindowState(DesignCheckForm->windowState() & ~Qt::WindowMinimized);
    DesignCheckForm->show();
    DesignCheckForm->raise();
    DesignCheckForm->activateWindow();
    DesignCheckForm->FocusFirstInput();  // every F3, even onto the window already open
}
