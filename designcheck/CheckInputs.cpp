#include "CheckInputs.h"

#include "Regulators.h"
#include "ValueText.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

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

// A list's smallest size that shows any of `items` whole, sized the way QComboBox sizes itself.
QSize ListMinimum(const QComboBox* box, const QStringList& items)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QSize inside(widest, std::max(metrics.height(), 14) + 2);  // QComboBox's own text box
    return box->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, inside, box)
        .expandedTo(box->minimumSizeHint());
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
    r1Tolerance = Find<TNumberEdit>(u"r1Tolerance");
    r2Tolerance = Find<TNumberEdit>(u"r2Tolerance");
    minLoad = Find<TNumberEdit>(u"minLoad");
    vinMax = Find<TNumberEdit>(u"vinMax");
    vinMin = Find<TNumberEdit>(u"vinMin");
    loadCurrent = Find<TNumberEdit>(u"loadCurrent");
    loadVoltage = Find<TNumberEdit>(u"loadVoltage");
    ambient = Find<TNumberEdit>(u"ambient");
    thetaCs = Find<TNumberEdit>(u"thetaCs");

    for (const trinor::design::ChipRow& row : trinor::design::ChipRows())
        chip->addItem(QString::fromUtf8(row.name), int(row.id));

    connect(chip, &QComboBox::currentIndexChanged, this, [this] { ChipChanged(); });
    connect(package, &QComboBox::currentIndexChanged, this, [this] { PackageChanged(); });
    connect(r1Tolerance, &QLineEdit::textChanged, this,
            [this](const QString& text) { R1ToleranceChanged(text); });
    connect(r2Tolerance, &QLineEdit::textEdited, this, [this] { FR2Typed = true; });
    for (const Row& row : FRows)
        if (auto* field = qobject_cast<TNumberEdit*>(row.widget))
            connect(field, &QLineEdit::textChanged, this, &TCheckInputs::Changed);

    ChipChanged();
    SetVoltageMode(true);
    FitFields();
}

void TCheckInputs::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // The boxes have taken the new font or style by now: they reach the group box last.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitFields();
}

void TCheckInputs::FitFields()
{
    // The package list holds only the chip's packages; it is made wide enough for any.
    QStringList packages;
    for (const trinor::design::PackageRow& row : trinor::design::PackageRows())
        packages << QString::fromUtf8(row.name);
    for (const Row& row : FRows) {
        if (auto* box = qobject_cast<QComboBox*>(row.widget)) {
            QStringList items = box == package ? packages : QStringList();
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            box->setMinimumSize(ListMinimum(box, items));
        } else {
            row.widget->setMinimumSize(row.widget->minimumSizeHint());
        }
    }
}

void TCheckInputs::AddRow(const InputField& field)
{
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Choice) {
        widget = new QComboBox(this);
    } else {
        auto* edit = new TNumberEdit(this);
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
            if (auto* field = qobject_cast<const TNumberEdit*>(row.widget)) {
                std::optional<double> value = field->Value();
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
        else if (auto* edit = qobject_cast<TNumberEdit*>(row.widget))
            value = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        lines << row.field->caption.toString() + QStringLiteral(": ") + value;
    }
    return lines;
}
