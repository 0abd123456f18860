// The design check window as the main window knows it: shown beside it, told of every
// calculation, its inputs kept in a project file and set back from one, and the check taken on
// paper. The main window includes this alone, so that the check's inputs, its widgets and its
// printing stay behind it.
#pragma once

#include "MainCalculation.h"

#include <QJsonObject>
#include <QString>

class QWidget;

namespace trinor::check {

struct CheckSheet;

class ICheckWindow {
public:
    // The window itself, to show and place; a child of the main window.
    virtual QWidget* Window() = 0;

    // The main window's calculation changed; shows the new figures at once.
    virtual void CalculationChanged(const MainCalculation& calculation) = 0;
    // Puts the keyboard on the first input, as every opening of the window does.
    virtual void FocusFirstInput() = 0;

    // Every input as a project file keeps it (CheckState.h), and set back from one that
    // StateFault found sound.
    virtual QJsonObject State() const = 0;
    virtual void SetState(const QJsonObject& state) = 0;

    // The check as the window shows it, dated today, for the printer, the PDF and the parts
    // list (CheckSheet.h).
    virtual CheckSheet Sheet() const = 0;

protected:
    ~ICheckWindow() = default;
};

// The window, built hidden. `baseDir` is the program folder with a trailing "/".
ICheckWindow* NewCheckWindow(const QString& baseDir, QWidget* parent);

}  // namespace trinor::check
