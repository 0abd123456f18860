// Switching between the voltage regulator and the current regulator.
#include "DefaultTexts.h"
#include "OnlyDigitLbEdit.h"
#include "Trinor_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

// What differs between the two circuits.
struct ModeLook {
    // Where lb9 stands, in the coordinates of Panel1.
    QPoint r1Label;
    const char* picture;
    bool voltageLabels;
    const char* entryCaption;
    const char* circuitName;
    const char* resultCaption;
    bool r2Choice;
    // A function rather than a text, so the decimal separator is looked up at each switch: "12,6"
    // or "12.6".
    QString (*entryText)();
};

namespace {

// The values follow the order of ModeLook's fields. Several are plain strings, so two of them
// swapped would still compile.
const ModeLook VoltageLook{{117, 136},
                           "Picture/lm317_voltage.bmp",
                           true,
                           "Требуемое выходное напряжение, В.",
                           "Стабилизатор напряжения",
                           "Выходное напряжение при сопротивление R1 из стандартного ряда.",
                           true,
                           DefaultVoltageText};

const ModeLook CurrentLook{{155, 80},
                           "Picture/lm317_current.bmp",
                           false,
                           "Требуемый выходной ток, мА.",
                           "Стабилизатор тока",
                           "Выходной ток при сопротивление R1 из стандартного ряда.",
                           false,
                           DefaultCurrentText};

}  // namespace

void TForm1::RadioButton1Click() { SwitchMode(VoltageLook); }

void TForm1::RadioButton2Click() { SwitchMode(CurrentLook); }

void TForm1::SwitchMode(const ModeLook& look)
{
    // Cleared before the signal, so that LastCalculation() reports done as false and listeners
    // drop the old result. The mode it reports is already the new one, because the radio button
    // has changed by now.
    FResultShown = false;
    emit CalculationChanged(LastCalculation());
    for (QLabel* result : {lb9, st1, st2, st3})
        result->clear();
    mm1->clear();
    lb9->move(look.r1Label);
    LoadPicture(QString::fromUtf8(look.picture));
    lb8->setVisible(look.voltageLabels);
    Label2->setVisible(look.voltageLabels);
    ed1->SetCaption(QString::fromUtf8(look.entryCaption));
    lb2->setText(QString::fromUtf8(look.circuitName));
    lb6->setText(QString::fromUtf8(look.resultCaption));
    // Disabling keeps the chosen R2, which is there again on return to the voltage circuit.
    cb1->setEnabled(look.r2Choice);
    lb3->setEnabled(look.r2Choice);
    // Replaces whatever was typed. It comes last so that ed1Change(), called when the text
    // differs, finds the captions and controls already switched.
    ed1->setText(look.entryText());
}
