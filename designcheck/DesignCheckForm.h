// The window "Проверка схемы": what the circuit of the main window's last calculation will
// really do, what to change, and the whole check as text for the clipboard. It follows the
// main window only through CalculationChanged; it keeps its own inputs for the run.
#pragma once

#include "MainCalculation.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class TBandPicture;
class TCheckInputs;
class TFigurePanel;
class TVerdictLabel;

class TDesignCheckForm : public QWidget {
    Q_OBJECT

public:
    // baseDir is the program folder with a trailing "/", where the help file lies.
    explicit TDesignCheckForm(const QString& baseDir, QWidget* parent = nullptr);

    // The main window's calculation changed; shows the new figures at once.
    void CalculationChanged(const trinor::check::MainCalculation& calculation);

    // The whole check as plain text, one input, figure or verdict per line.
    QString PlainText() const;

    QLabel* status;
    QLabel* overallCaption;
    TVerdictLabel* overall;  // the worst verdict of the check; hidden without a calculation
    TCheckInputs* inputs;
    TBandPicture* picture;
    TFigurePanel* figures;
    QPushButton* copyButton;
    QPushButton* helpButton;
    QPushButton* closeButton;

private:
    // Construction: the widgets, then their wiring.
    void BuildLayout();
    void Connect();

    // Handlers, each run inside the application's error guard.
    void Refresh();
    void CopyClick();
    void HelpClick();
    void SetTabOrder();

    template <class Sender, class Signal, class Handler>
    void Guard(Sender* sender, Signal signal, Handler handler);

    QString FBaseDir;
    trinor::check::MainCalculation FCalculation;
    QScrollArea* FScroll;
};
