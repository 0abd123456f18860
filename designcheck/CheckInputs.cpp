#include "CheckInputs.h"

#include "CheckTexts.h"
#include "DigitEdit.h"
#include "TrinorError.h"
#include "ValueText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include <cmath>
#include <limits>

using namespace trinor::check;
using trinor::design::Chip;
using trinor::design::Package;

namespace {

constexpr double DefaultAmbient = 50;  // degC: inside a case

// A chooser's current value, kept as the enum's value in the item's data.
template <class Enum> Enum Chosen(const QComboBox* box)
{
    return static_cast<Enum>(box->currentData().toInt());
}

std::optional<double> Scaled(std::optional<double> value, double factor)
{
    if (value)
        *value *= factor;
    return value;
}

// θCS is asked for bolted packages only; board packages have no default for it.
bool IsBolted(Package package) { return trinor::design::DefaultThetaCS(package) > 0; }

}  // namespace

TCheckInputs::TCheckInputs(QWidget* parent)
    : QGroupBox(QStringLiteral("Исходные данные"), parent), FForm(new QFormLayout(this))
{
    setObjectName(QStringLiteral("CheckInputs"));
    FForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FForm->setRowWrapPolicy(QFormLayout::DontWrapRows);

    chip = AddChoice("chip", QStringLiteral("Микросхема:"));
    package = AddChoice("package", QStringLiteral("Корпус:"));
    r1Tolerance = AddField("r1Tolerance", QStringLiteral("Допуск R1, %:"), QString());
    r2Tolerance = AddField("r2Tolerance", QStringLiteral("Допуск R2, %:"), QString());
    minLoad =
        AddField("minLoad", QStringLiteral("Наименьший ток нагрузки, мА:"), QStringLiteral("0"));
    vinMax = AddField("vinMax", QStringLiteral("Входное напряжение, наибольшее, В:"),
                      QStringLiteral("не задано"));
    vinMin = AddField("vinMin", QStringLiteral("Входное напряжение, наименьшее, В:"),
                      QStringLiteral("как наибольшее"));
    loadCurrent = AddField("loadCurrent", QStringLiteral("Наибольший ток нагрузки, мА:"),
                           QStringLiteral("не задано"));
    loadVoltage = AddField("loadVoltage", QStringLiteral("Напряжение на нагрузке, В:"),
                           QStringLiteral("не задано"));
    ambient = AddField("ambient", QStringLiteral("Температура окружающей среды, °C:"),
                       QStringLiteral("не задано"));
    thetaCs = AddField("thetaCs", QStringLiteral("θCS корпус–радиатор, °C/Вт:"),
                       QStringLiteral("не задано"));

    for (const Chip each : Chips())
        chip->addItem(ChipName(each), int(each));
    ambient->setText(trinor::PlainNumber(DefaultAmbient));

    connect(chip, &QComboBox::currentIndexChanged, this, [this] { ChipChanged(); });
    connect(package, &QComboBox::currentIndexChanged, this, [this] { PackageChanged(); });
    connect(r1Tolerance, &QLineEdit::textChanged, this,
            [this](const QString& text) { R1ToleranceChanged(text); });
    connect(r2Tolerance, &QLineEdit::textEdited, this, [this] { FR2Typed = true; });
    for (TDigitEdit* field : {r1Tolerance, r2Tolerance, minLoad, vinMax, vinMin, loadCurrent,
                              loadVoltage, ambient, thetaCs})
        connect(field, &QLineEdit::textChanged, this, &TCheckInputs::Changed);

    ChipChanged();
    SetVoltageMode(true);
}

QComboBox* TCheckInputs::AddChoice(const char* name, const QString& caption)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    label->setBuddy(box);
    box->setAccessibleName(caption.chopped(1));
    FForm->addRow(label, box);
    return box;
}

TDigitEdit* TCheckInputs::AddField(const char* name, const QString& caption,
                                   const QString& placeholder)
{
    auto* field = new TDigitEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    label->setBuddy(field);
    field->setAccessibleName(caption.chopped(1));
    FForm->addRow(label, field);
    return field;
}

void TCheckInputs::ChipChanged()
{
    // Only the packages the chosen chip is made in; the same package stays when it can.
    const QString kept = package->currentText();
    {
        const QSignalBlocker quiet(package);
        package->clear();
        for (const Package each : Packages())
            if (trinor::design::IsMadeIn(Chosen<Chip>(chip), each))
                package->addItem(PackageName(each), int(each));
        const int again = package->findText(kept);
        package->setCurrentIndex(again >= 0 ? again : 0);
    }
    PackageChanged();
}

void TCheckInputs::PackageChanged()
{
    const Package chosen = Chosen<Package>(package);
    const bool bolted = IsBolted(chosen);
    FForm->setRowVisible(thetaCs, bolted);
    {
        const QSignalBlocker quiet(thetaCs);
        thetaCs->setText(bolted ? trinor::PlainNumber(trinor::design::DefaultThetaCS(chosen))
                                : QString());
    }
    emit Changed();
}

void TCheckInputs::R1ToleranceChanged(const QString& text)
{
    if (FR2Typed)
        return;
    const QSignalBlocker quiet(r2Tolerance);  // one change, announced by R1's field
    r2Tolerance->setText(text);
}

void TCheckInputs::SetVoltageMode(bool voltage)
{
    FVoltageMode = voltage;
    FForm->setRowVisible(loadCurrent, voltage);
    FForm->setRowVisible(loadVoltage, !voltage);
    emit Changed();
}

void TCheckInputs::SetSeries(const QString& series)
{
    if (series == FSeries)
        return;
    FSeries = series;
    FR2Typed = false;
    const auto known = trinor::design::SeriesNamed(series.toStdString());
    r1Tolerance->setText(known ? trinor::PlainNumber(trinor::design::DefaultTolerance(*known) * 100)
                               : QString());
}

trinor::design::CheckInputs TCheckInputs::Read() const
{
    trinor::design::CheckInputs read;
    read.chip = Chosen<Chip>(chip);
    read.package = Chosen<Package>(package);
    read.toleranceR1 = Scaled(Value(r1Tolerance), 0.01);
    read.toleranceR2 = Scaled(Value(r2Tolerance), 0.01);
    read.minimumLoad = Scaled(Value(minLoad), 0.001);
    read.inputMax = Value(vinMax);
    read.inputMin = Value(vinMin);
    read.load = FVoltageMode ? Scaled(Value(loadCurrent), 0.001) : Value(loadVoltage);
    read.ambient = Value(ambient);
    if (IsBolted(read.package))
        read.thetaCS = Value(thetaCs);
    return read;
}

std::optional<double> TCheckInputs::Value(const TDigitEdit* field)
{
    if (field->text().trimmed().isEmpty())
        return std::nullopt;
    try {
        return trinor::ParseNumber(field->text(), field->Separator());
    } catch (const trinor::ConversionError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

QList<QWidget*> TCheckInputs::Fields() const
{
    return {chip,   package,     r1Tolerance, r2Tolerance, minLoad, vinMax,
            vinMin, loadCurrent, loadVoltage, ambient,     thetaCs};
}

QStringList TCheckInputs::Lines() const
{
    QStringList lines;
    for (int row = 0; row < FForm->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(FForm->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget* field = FForm->itemAt(row, QFormLayout::FieldRole)->widget();
        if (!FForm->isRowVisible(row))
            continue;
        QString value;
        if (auto* box = qobject_cast<QComboBox*>(field))
            value = box->currentText();
        else if (auto* edit = qobject_cast<TDigitEdit*>(field))
            value = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        lines << label->text() + u' ' + value;
    }
    return lines;
}
