#include "CheckInputs.h"

#include "DigitEdit.h"
#include "Regulators.h"
#include "TrinorError.h"
#include "ValueText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include <limits>

using namespace trinor::check;
using trinor::design::Chip;
using trinor::design::Input;
using trinor::design::Package;

namespace {

// A chooser's current value, kept as the enum's value in the item's data.
template <class Enum> Enum Chosen(const QComboBox* box)
{
    return static_cast<Enum>(box->currentData().toInt());
}

}  // namespace

TCheckInputs::TCheckInputs(QWidget* parent)
    : QGroupBox(QStringLiteral("Исходные данные"), parent), FForm(new QFormLayout(this))
{
    setObjectName(QStringLiteral("CheckInputs"));
    FForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
    for (const InputField& field : InputFields())
        if (field.kind != FieldKind::MainWindow)
            AddRow(field);

    chip = Find<QComboBox>(u"chip");
    package = Find<QComboBox>(u"package");
    r1Tolerance = Find<TDigitEdit>(u"r1Tolerance");
    r2Tolerance = Find<TDigitEdit>(u"r2Tolerance");
    minLoad = Find<TDigitEdit>(u"minLoad");
    vinMax = Find<TDigitEdit>(u"vinMax");
    vinMin = Find<TDigitEdit>(u"vinMin");
    loadCurrent = Find<TDigitEdit>(u"loadCurrent");
    loadVoltage = Find<TDigitEdit>(u"loadVoltage");
    ambient = Find<TDigitEdit>(u"ambient");
    thetaCs = Find<TDigitEdit>(u"thetaCs");

    for (const trinor::design::ChipRow& row : trinor::design::ChipRows())
        chip->addItem(QString::fromUtf8(row.name), int(row.id));

    connect(chip, &QComboBox::currentIndexChanged, this, [this] { ChipChanged(); });
    connect(package, &QComboBox::currentIndexChanged, this, [this] { PackageChanged(); });
    connect(r1Tolerance, &QLineEdit::textChanged, this,
            [this](const QString& text) { R1ToleranceChanged(text); });
    connect(r2Tolerance, &QLineEdit::textEdited, this, [this] { FR2Typed = true; });
    for (const Row& row : FRows)
        if (auto* field = qobject_cast<TDigitEdit*>(row.widget))
            connect(field, &QLineEdit::textChanged, this, &TCheckInputs::Changed);

    ChipChanged();
    SetVoltageMode(true);
}

void TCheckInputs::AddRow(const InputField& field)
{
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Choice) {
        widget = new QComboBox(this);
    } else {
        auto* edit = new TDigitEdit(this);
        if (field.preset) {
            edit->setText(trinor::PlainNumber(*field.preset));
            edit->setPlaceholderText(trinor::PlainNumber(*field.preset));
        } else {
            edit->setPlaceholderText(field.placeholder.toString());
        }
        widget = edit;
    }
    widget->setObjectName(field.objectName.toString());
    widget->setAccessibleName(field.accessibleName.toString());
    auto* label = new QLabel(field.caption.toString() + u':', this);
    label->setObjectName(field.objectName.toString() + QStringLiteral("Label"));
    label->setBuddy(widget);
    FForm->addRow(label, widget);
    FRows.append({&field, widget});
}

template <class Widget> Widget* TCheckInputs::Find(QStringView name) const
{
    for (const Row& row : FRows)
        if (row.field->objectName == name)
            return qobject_cast<Widget*>(row.widget);
    return nullptr;
}

bool TCheckInputs::Bolted() const
{
    const auto* row = trinor::design::RowOf(Chosen<Package>(package));
    return row && row->mounting == trinor::design::Mounting::Bolted;
}

bool TCheckInputs::Shown(const Row& row) const
{
    return ShownIn(*row.field, FVoltageMode, Bolted());
}

void TCheckInputs::ShowRows()
{
    for (const Row& row : FRows)
        FForm->setRowVisible(row.widget, Shown(row));
}

void TCheckInputs::ChipChanged()
{
    // Only the packages the chosen chip is offered in; the same package stays when it can.
    const auto* chosen = trinor::design::RowOf(Chosen<Chip>(chip));
    const QString kept = package->currentText();
    {
        const QSignalBlocker quiet(package);
        package->clear();
        for (const trinor::design::PackageRow& row : trinor::design::PackageRows())
            if (chosen && trinor::design::OfferOf(*chosen, row.id))
                package->addItem(QString::fromUtf8(row.name), int(row.id));
        const int again = package->findText(kept);
        package->setCurrentIndex(again >= 0 ? again : 0);
    }
    PackageChanged();
}

void TCheckInputs::PackageChanged()
{
    const auto* row = trinor::design::RowOf(Chosen<Package>(package));
    {
        const QSignalBlocker quiet(thetaCs);
        thetaCs->setText(Bolted() ? trinor::PlainNumber(row->thetaCS) : QString());
    }
    ShowRows();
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
    ShowRows();
    emit Changed();
}

void TCheckInputs::SetSeries(trinor::design::Series series)
{
    if (series == FSeries)
        return;
    FSeries = series;
    FR2Typed = false;
    r1Tolerance->setText(trinor::PlainNumber(trinor::design::DefaultTolerance(series) * 100));
}

std::optional<double> TCheckInputs::Typed(Input input) const
{
    for (const Row& row : FRows)
        if (row.field->id == input && Shown(row))
            if (auto* field = qobject_cast<const TDigitEdit*>(row.widget)) {
                std::optional<double> value = Value(field);
                if (value)
                    *value *= row.field->toSI;
                return value;
            }
    return std::nullopt;
}

trinor::design::CheckInputs TCheckInputs::Read() const
{
    trinor::design::CheckInputs read;
    read.chip = Chosen<Chip>(chip);
    read.package = Chosen<Package>(package);
    read.toleranceR1 = Typed(Input::ToleranceR1);
    read.toleranceR2 = Typed(Input::ToleranceR2);
    read.minimumLoad = Typed(Input::MinimumLoad);
    read.inputMax = Typed(Input::InputMax);
    read.inputMin = Typed(Input::InputMin);
    read.load = Typed(Input::Load);
    read.ambient = Typed(Input::Ambient);
    read.thetaCS = Typed(Input::ThetaCS);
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
    QList<QWidget*> fields;
    for (const Row& row : FRows)
        fields << row.widget;
    return fields;
}

QStringList TCheckInputs::Lines() const
{
    QStringList lines;
    for (const Row& row : FRows) {
        if (!Shown(row))
            continue;
        QString value;
        if (auto* box = qobject_cast<QComboBox*>(row.widget))
            value = box->currentText();
        else if (auto* edit = qobject_cast<TDigitEdit*>(row.widget))
            value = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        lines << row.field->caption.toString() + QStringLiteral(": ") + value;
    }
    return lines;
}
