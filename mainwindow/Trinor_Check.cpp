// The design check window: opened from the menu "Расчёт", told of every calculation.
#include "DesignCheckForm.h"
#include "ErrorBox.h"
#include "OnlyDigitLbEdit.h"
#include "Trinor_Unit.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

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
    last.series = SeriesName;
    last.nominalR1 = NominalR1;
    return calculation;
}

void TForm1::DesignCheckClick()
{
    if (!DesignCheckForm) {
        DesignCheckForm = new TDesignCheckForm(FBaseDir, this);
        connect(this, &TForm1::CalculationChanged, DesignCheckForm,
                [form = DesignCheckForm](const MainCalculation& calculation) {
                    trinor::Guarded(form, [&] { form->CalculationChanged(calculation); });
                });
        DesignCheckForm->CalculationChanged(LastCalculation());
        // Beside the main window, on its right when the screen has room.
        const QRect screen = this->screen()->availableGeometry();
        QPoint at = frameGeometry().topRight() + QPoint(8, 0);
        at.setX(
            std::max(screen.left(), std::min(at.x(), screen.right() - DesignCheckForm->width())));
        at.setY(
            std::max(screen.top(), std::min(at.y(), screen.bottom() - DesignCheckForm->height())));
        DesignCheckForm->move(at);
    }
    DesignCheckForm->setWindowState(DesignCheckForm->windowState() & ~Qt::WindowMinimized);
    DesignCheckForm->show();
    DesignCheckForm->raise();
    DesignCheckForm->activateWindow();
}
