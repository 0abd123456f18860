// The window "Проверка схемы": what the circuit of the main window's last calculation will
// really do, what to change, and the whole check as text for the clipboard. It follows the
// main window only through CalculationChanged; its own inputs are kept in the user's
// settings between runs. The main window knows it only as an ICheckWindow (CheckWindow.h).
//
// One column that scrolls (inputs, the band picture, the sections) under a summary that names
// every problem and caution, so that a window beside the main one shows what is wrong first.
#pragma once

#include "CheckWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TBandPicture;
class TPinoutPicture;
class TCheckInputs;
class TCheckSummary;
class TLeftNotice;
class TFigurePanel;
class TVerdictLabel;
namespace trinor {
class TCheckSettings;
}

class TDesignCheckForm : public QDialog, public trinor::check::ICheckWindow {
    Q_OBJECT

public:
    // baseDir is the program folder with a trailing "/", where the help file lies.
    explicit TDesignCheckForm(const QString& baseDir, QWidget* parent = nullptr);

    // ICheckWindow.
    QWidget* Window() override { return this; }
    void CalculationChanged(const trinor::check::MainCalculation& calculation) override;
    void FocusFirstInput() override;
    QJsonObject State() const override;
    void SetState(const QJsonObject& state) override;
    trinor::check::CheckSheet Sheet() const override;

    // The whole check as plain text, one input, figure or verdict per line.
    QString PlainText() const;

    QLabel* status;
    TLeftNotice* leftNotice;  // the main window calculated anew while own resistors are judged
    TCheckSummary* summary;
    QLabel* overallCaption;  // in the summary
    TVerdictLabel* overall;  // the worst verdict of the check; hidden without a calculation
    TCheckInputs* inputs;
    TBandPicture* picture;
    TPinoutPicture* pinout;  // the chosen chip in its package, pins named
    TFigurePanel* figures;
    QLabel* copied;  // «Скопировано», for a few seconds after a copy
    QPushButton* copyButton;
    QPushButton* helpButton;
    QPushButton* closeButton;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Construction: the widgets, then their wiring.
    void BuildLayout();
    void Connect();

    // Handlers, each run inside the application's error guard.
    void Refresh();
    void ShowPinout(const trinor::design::CheckInputs& read);
    // «Своя микросхема...»: its form, then the list and the settings.
    void EditOwnChip();
    void CopyClick();
    void HelpClick();
    void ShowFigure(const QString& key);
    void FitMinimumWidth();
    void FitSummaryHeight();
    void SetTabOrder();

    template <class Sender, class Signal, class Handler>
    void Guard(Sender* sender, Signal signal, Handler handler);

    QString FBaseDir;
    trinor::check::MainCalculation FCalculation;
    QScrollArea* FScroll;
    QScrollArea* FSummaryScroll;  // a band of fixed height: the fields below never move
    QTimer* FCopiedTimer;
    trinor::TCheckSettings* FSettings;  // the inputs as the last run left them
    bool FFocusOnActivation = false;
};
