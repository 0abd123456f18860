// The design check's own inputs: chip, package, tolerances, load, input voltages, ambient
// temperature and θCS, one form row for each row of the input table (InputFields.h). Numbers
// are typed as in the main entry (same filter, same decimal separator); an empty field means
// "not given". Nothing is kept between runs.
#pragma once

#include "DesignCheck.h"
#include "InputFields.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class QComboBox;
class QFormLayout;
class TDigitEdit;

class TCheckInputs : public QGroupBox {
    Q_OBJECT

public:
    explicit TCheckInputs(QWidget* parent = nullptr);

    // The main window's mode and series: which fields are asked for, and the tolerances'
    // defaults (back to the series' default when the series changes).
    void SetVoltageMode(bool voltage);
    void SetSeries(trinor::design::Series series);

    // The inputs as the model takes them, from the fields shown (in its units).
    trinor::design::CheckInputs Read() const;
    // A field's value: nullopt when empty, NaN when its text is not a number.
    static std::optional<double> Value(const TDigitEdit* field);
    // Every field shown, caption and value, one per line, as the copied text lists them.
    QStringList Lines() const;
    // The input widgets in the order they are laid out, for the tab order.
    QList<QWidget*> Fields() const;

    QComboBox* chip;
    QComboBox* package;
    TDigitEdit* r1Tolerance;
    TDigitEdit* r2Tolerance;
    TDigitEdit* minLoad;
    TDigitEdit* vinMax;
    TDigitEdit* vinMin;
    TDigitEdit* loadCurrent;  // voltage regulator, mA
    TDigitEdit* loadVoltage;  // current regulator, V
    TDigitEdit* ambient;
    TDigitEdit* thetaCs;

signals:
    // Any input changed, typed or set.
    void Changed();

private:
    struct Row {
        const trinor::check::InputField* field;
        QWidget* widget;
    };

    void AddRow(const trinor::check::InputField& field);
    template <class Widget> Widget* Find(QStringView name) const;
    bool Shown(const Row& row) const;
    // The shown field of an input, in the model's unit; nullopt when empty or not shown.
    std::optional<double> Typed(trinor::design::Input input) const;
    bool Bolted() const;
    void ShowRows();
    void ChipChanged();
    void PackageChanged();
    void R1ToleranceChanged(const QString& text);

    QFormLayout* FForm;
    QList<Row> FRows;
    std::optional<trinor::design::Series> FSeries;
    bool FVoltageMode = true;
    bool FR2Typed = false;  // the user typed R2's tolerance: it no longer follows R1's
};
