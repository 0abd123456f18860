// The design check window: opened from the menu "Расчёт", told of every calculation.
#include "DesignCheckForm.h"
#include "ErrorBox.h"
#include "OnlyDigitLbEdit.h"
#include "Trinor_Unit.h"
#include "formulaForLm317.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

using trinor::check::MainCalculation;

namespace {

// Beside the main window: on its right where the screen has room, else as far right as it
// fits; never larger than the screen.
void PlaceBeside(QWidget* window, const QWidget* main)
{
    const QRect screen = main->screen()->availableGeometry();
    const QSize frame(16, 40);  // borders and title bar that the window manager adds
    window->resize(
        window->size().boundedTo(screen.size() - frame).expandedTo(window->minimumSize()));
    QPoint at = main->frameGeometry().topRight() + QPoint(8, 0);
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() - window->width() - frame.width())));
    at.setY(
        std::clamp(at.y(), screen.top(),
                   std::max(screen.top(), screen.bottom() - window->height() - frame.height())));
    window->move(at);
}

}  // namespace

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

void TForm1::DesignCheckClick()
{
    if (!DesignCheckForm) {
        DesignCheckForm = new TDesignCheckForm(FBaseDir, this);
        connect(this, &TForm1::CalculationChanged, DesignCheckForm,
                [form = DesignCheckForm](const MainCalculation& calculation) {
                    trinor::Guarded(form, [&] { form->CalculationChanged(calculation); });
                });
        DesignCheckForm->CalculationChanged(LastCalculation());
        PlaceBeside(DesignCheckForm, this);
    }
    DesignCheckForm->setWindowState(DesignCheckForm->windowState() & ~Qt::WindowMinimized);
    DesignCheckForm->show();
    DesignCheckForm->raise();
    DesignCheckForm->activateWindow();
}
