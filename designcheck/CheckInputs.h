// The design check's own inputs: chip, package, tolerances, load, input voltages, ambient
// temperature and θCS. Numbers are typed as in the main entry (same filter, same decimal
// separator); an empty optional field means "not given". Nothing is kept between runs.
#pragma once

#include "DesignCheck.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class TDigitEdit;

class TCheckInputs : public QGroupBox {
    Q_OBJECT

public:
    explicit TCheckInputs(QWidget* parent = nullptr);

    // The main window's mode and series: which load field is asked for, and the
    // tolerances' defaults (back to the series' default when the series changes).
    void SetVoltageMode(bool voltage);
    void SetSeries(const QString& series);

    // The inputs as the model takes them (percent and mA turned into fractions and amperes).
    trinor::design::CheckInputs Read() const;
    // A field's value: nullopt when empty, NaN when its text is not a number.
    static std::optional<double> Value(const TDigitEdit* field);
    // Every input, caption and value, one per line, as the copied text lists them.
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
    TDigitEdit* AddField(const char* name, const QString& caption, const QString& placeholder);
    QComboBox* AddChoice(const char* name, const QString& caption);
    void ChipChanged();
    void PackageChanged();
    void R1ToleranceChanged(const QString& text);

    QFormLayout* FForm;
    QString FSeries;
    bool FVoltageMode = true;
    bool FR2Typed = false;  // the user typed R2's tolerance: it no longer follows R1's
};
