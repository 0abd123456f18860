// The design check's own inputs: chip, package, tolerances, load, input voltages, ambient
// temperature, θCS and the heatsink, one form row for each row of the input table
// (InputFields.h). Numbers go in number boxes (TNumberEdit: either decimal mark, an exponent,
// pasted text tidied); an empty field means "not given". The settings keep them between runs
// (CheckSettings.h).
#pragma once

#include "DesignCheck.h"
#include "InputFields.h"
#include "NumberEdit.h"
#include "TakeAdvice.h"

#include <QGroupBox>
#include <QJsonObject>
#include <QString>

#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class TStagePicture;

class TCheckInputs : public QGroupBox {
    Q_OBJECT

public:
    explicit TCheckInputs(QWidget* parent = nullptr);

    // The main window's mode and series: which fields are asked for, and the tolerances'
    // defaults (back to the series' default when the series changes).
    void SetVoltageMode(bool voltage);
    void SetSeries(trinor::design::Series series);

    // Every field as the settings and project files keep it (CheckState.h), shown or not.
    QJsonObject State() const;
    // Sets every field from a state that StateFault found sound; one Changed.
    void SetState(const QJsonObject& state);

    // The chip of one's own in the list (empty: none defined); chosen when `choose`.
    void SetOwnChip(const std::optional<trinor::design::OwnChip>& chip, bool choose = false);
    const std::optional<trinor::design::OwnChip>& OwnChip() const { return FOwnChip; }

    // A suggestion taken: the source, its values and tolerances, as if typed; one Changed.
    void Apply(const trinor::design::Taken& taken);
    trinor::design::Source ChosenSource() const;

    // The inputs as the model takes them, from the fields shown (in its units): each row of the
    // table into its place (InputFields.h); a field not shown is not given.
    trinor::design::CheckInputs Read() const;
    // With the input voltages from the transformer, its Vin,max and Vin,min into their fields,
    // quietly (empty: the stage gives none); without, nothing.
    void ShowStageVoltages(const std::optional<double>& largest,
                           const std::optional<double>& smallest);
    bool FromTransformer() const;
    // Every field shown, caption and value, one per line, as the copied text lists them.
    QStringList Lines() const;
    // The input widgets in the order they are laid out, for the tab order.
    QList<QWidget*> Fields() const;

    QComboBox* source;  // «из главного окна», «свои», «регулируемый выход»
    QComboBox* ownSeries;
    QComboBox* rangeSeries;
    QComboBox* chip;
    QComboBox* package;
    TNumberEdit* r1Tolerance;
    TNumberEdit* r2Tolerance;
    TNumberEdit* minLoad;
    TNumberEdit* vinMax;
    TNumberEdit* vinMin;
    TNumberEdit* loadCurrent;  // voltage regulator, mA
    TNumberEdit* loadVoltage;  // current regulator, V
    TNumberEdit* ambient;
    TNumberEdit* thetaCs;
    TNumberEdit* thetaJc;
    TNumberEdit* thetaJa;
    TNumberEdit* heatsink;       // the one the user has, by its catalogue figure
    QPushButton* ownChipButton;  // «Своя микросхема...»
    // The supply from the mains.
    QComboBox* vinSource;          // «задать», «от трансформатора»
    QGroupBox* stageBox;           // «Питание от сети», shown with the transformer
    QBoxLayout* stagePictureSlot;  // where a drawing of the stage goes, above its fields
    TStagePicture* stagePicture;   // the stage as its fields have it
    QCheckBox* strictMains;        // «строго −15 %»: the mains' lower tolerance 15 %
    QLabel* vinNote;  // «рассчитано по трансформатору», or that typing switched it off

signals:
    // Any input changed, typed or set.
    void Changed();
    // «Своя микросхема...» pressed: the window opens the chip's form.
    void OwnChipRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        const trinor::check::InputField* field;
        QWidget* widget;
        QFormLayout* form;
    };

    void AddRow(const trinor::check::InputField& field);
    template <class Widget> Widget* Find(QStringView name) const;
    bool Shown(const Row& row) const;
    // A number field's value in the model's unit; nullopt when empty.
    std::optional<double> Typed(const Row& row) const;
    // The model back into the form, quietly, each row from its place: each list whose choice
    // differs is chosen as if by hand (the chip's packages, the source's tolerances follow);
    // each field shown whose value differs takes the model's, one that reads the same keeps
    // its text as typed.
    void WriteLists(const trinor::design::CheckInputs& inputs);
    void WriteNumbers(const trinor::design::CheckInputs& inputs);
    bool Bolted() const;
    void ShowRows();
    // Every field at least as large as its contents and font need, however the window is
    // squeezed: lists fit their longest item, number boxes their placeholder and a number.
    void FitFields();
    void ChipChanged();
    void FillChips();
    // The datasheet's thermal figures for the chosen chip and package, as the fields' hints.
    void ShowThermalFigures();
    void PackageChanged();
    void R1ToleranceChanged(const QString& text);
    void SourceChanged();
    // The series whose default R1's (or Rf's) tolerance takes: the source's own.
    trinor::design::Series ActiveSeries() const;
    void ResetTolerances();
    // The mode the check runs in: a bench supply is a voltage regulator.
    bool VoltageShown() const;

    QFormLayout* FForm;
    QList<Row> FRows;
    std::optional<trinor::design::Series> FSeries;
    bool FVoltageMode = true;  // the main window's
    bool FR2Typed = false;     // the user typed R2's tolerance: it no longer follows R1's
    QFormLayout* FStageForm = nullptr;
    bool FSwitchedOff = false;  // an input voltage typed switched the transformer off

    // The lists alone as the model takes them: which rows they ask for.
    trinor::design::CheckInputs ReadLists() const;
    void StageListChanged();
    void InputVoltageTyped();
    void ShowVinNote();
    std::optional<trinor::design::OwnChip> FOwnChip;
};
