/*
 * Builds the design check's input form from the table InputFields(), and reads, writes, saves and
 * prints it by walking the rows kept for that table. Choosing in a list sets off a chain: a chip
 * refills the packages, a package sets the thermal figures, a source or series resets the
 * tolerances, then the rows are shown or hidden and Changed goes out. Methods that fill fields
 * themselves block the fields' signals, and the larger ones also block their own, so that the
 * owner hears of a finished state. Whenever a whole set of inputs is written, lists come before
 * numbers, because the list handlers overwrite numbers and decide which are shown.
 */
#include "CheckInputs.h"

#include "CheckState.h"
#include "OwnChipState.h"
#include "Regulators.h"
#include "StagePicture.h"
#include "ValueText.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

using namespace trinor::check;
using trinor::design::Chip;
using trinor::design::Package;
using trinor::design::Series;
using Source = trinor::design::Source;

namespace {

// A chooser's current value, kept as the enum's value in the item's data.
template <class Enum> Enum Chosen(const QComboBox* box)
{
    // A box with no current item gives an invalid QVariant, whose toInt() is 0, so the result is
    // then the enumerator with value 0.
    return static_cast<Enum>(box->currentData().toInt());
}

// The chip list's heading of a group, from the group's row.
QString GroupHeading(trinor::design::ChipGroup group)
{
    // A group without a row gets an empty heading rather than a null dereference.
    const trinor::design::GroupRow* row = trinor::design::RowOf(group);
    return row ? QString::fromUtf8(row->heading) : QString();
}

// A heading is drawn as a disabled item, whose greyed text falls short of 4.5 : 1: it takes
// the list's own text colour, and its bold face tells it from the chips.
void ColourHeading(const QComboBox* box, QStandardItem* item)
{
    // The brush is a copy of the palette's present colour and does not follow a later change;
    // changeEvent() sets it again.
    item->setData(box->view()->palette().brush(QPalette::Active, QPalette::Text),
                  Qt::ForegroundRole);
}

// A heading of the list: not chosen, skipped by the arrow keys.
void AddHeading(QComboBox* box, const QString& text)
{
    // The data -1 marks a heading, so the chips' own enum values must not be negative; FillChips()
    // relies on this when it restores the choice.
    box->addItem(text, -1);
    // Relies on the box still having QComboBox's default model, which is a QStandardItemModel.
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    QStandardItem* item = model->item(box->count() - 1);
    // The missing enabled flag is also how changeEvent() finds the headings to recolour.
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QFont bold = box->font();
    bold.setBold(true);
    // HeadingsWidth() measures just the items that carry a font, so a heading without this one
    // would not be counted in the open list's width.
    item->setData(bold, Qt::FontRole);
    ColourHeading(box, item);
}

// The rows of the section «Питание от сети»: those asked for with the transformer only.
bool InStageSection(const InputField& field)
{
    // A field with no needs gives false and goes to the main form.
    return std::any_of(field.needs.begin(), field.needs.end(),
                       [](const Needs& need) { return need.list == u"vinSource"; });
}

// A list's item by the stable name the state keeps; -1 when none.
int ItemNamed(const InputField& field, const QString& key)
{
    // The search is by key and not by position, so items can be reordered without changing what a
    // saved state means.
    for (const ChoiceItem& item : field.items)
        if (item.key == key)
            return item.value;
    return -1;
}

// The reverse of ItemNamed(), used when the state is saved; a value outside the table gives an
// empty string.
QString ItemKey(const InputField& field, int value)
{
    for (const ChoiceItem& item : field.items)
        if (item.value == value)
            return item.key.toString();
    return {};
}

QString OwnChipItem(const trinor::design::OwnChip& chip)
{
    return QString::fromStdString(chip.name) + QStringLiteral(" (своя)");
}

// A list's smallest size that shows any of `items` whole, sized the way QComboBox sizes itself.
QSize ListMinimum(const QComboBox* box, const QStringList& items)
{
    // Takes the widest text in the box's font and lets the style add its frame and arrow. The
    // texts are passed in, so a box can be sized for items it does not hold at the moment.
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

// The width the open list needs for its headings in their bold font, with the list's frame,
// its scroll bar and the item's margins.
int HeadingsWidth(const QComboBox* box)
{
    // Ordinary items have no font of their own and are passed over; with no heading at all the
    // result is just the margins, frame and scroll bar.
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant font = box->itemData(i, Qt::FontRole);
        if (font.isValid())
            widest = std::max(
                widest,
                QFontMetrics(qvariant_cast<QFont>(font)).horizontalAdvance(box->itemText(i)));
    }
    const QAbstractItemView* view = box->view();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    return widest + 4 * margin + 2 * view->frameWidth() +
           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

// A screen reader walks a box's children in their order: `widget` goes right after `after`,
// where the form shows it.
void StackAfter(QWidget* widget, const QWidget* after)
{
    // Both widgets must already have the same parent. Children that are not widgets, such as
    // layouts, are skipped; the first other widget found after `after` is the one to go under, and
    // if there is none, raise() makes `widget` the last child.
    const QObjectList& children = after->parent()->children();
    for (qsizetype i = children.indexOf(after) + 1; i < children.size(); ++i)
        if (auto* next = qobject_cast<QWidget*>(children[i]); next && next != widget) {
            // stackUnder() reorders the very list being walked, so the loop must end here.
            widget->stackUnder(next);
            return;
        }
    widget->raise();
}

}  // namespace

// The order matters: the rows are built first, then looked up by name, then the lists are filled,
// and the handlers that react to them are connected after that. The closing calls bring the
// packages, thermal figures and visible rows into line with the first choice.
TCheckInputs::TCheckInputs(QWidget* parent)
    : QGroupBox(QStringLiteral("Исходные данные"), parent), FForm(new QFormLayout(this))
{
    setObjectName(QStringLiteral("CheckInputs"));
    FForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
    for (const InputField& field : InputFields())
        if (OnForm(field))
            AddRow(field);

    // Each name looked up here must be in the field table with the matching kind, since the
    // pointers are used later without a test.
    source = Find<QComboBox>(u"source");
    ownSeries = Find<QComboBox>(u"ownSeries");
    rangeSeries = Find<QComboBox>(u"rangeSeries");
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
    thetaJc = Find<TNumberEdit>(u"thetaJc");
    thetaJa = Find<TNumberEdit>(u"thetaJa");
    heatsink = Find<TNumberEdit>(u"heatsink");
    vinSource = Find<QComboBox>(u"vinSource");
    // This box is not in the table and has no row in FRows, so showing it and listing it among the
    // fields are done by hand. It stores nothing itself: it mirrors the field stageMainsDown. The
    // stage section must exist by now, which takes at least one stage field in the table.
    strictMains = new QCheckBox(QStringLiteral("строго −15 %"), stageBox);
    strictMains->setObjectName(QStringLiteral("strictMains"));
    strictMains->setAccessibleName(QStringLiteral("Сеть ниже строго на 15 %"));
    strictMains->setToolTip(QStringLiteral("95 % времени сеть не ниже −10 %, а всегда — не ниже "
                                           "−15 %"));
    {
        auto* down = Find<TNumberEdit>(u"stageMainsDown");
        int downRow = -1;
        QFormLayout::ItemRole downRole{};
        FStageForm->getWidgetPosition(down, &downRow, &downRole);
        FStageForm->insertRow(downRow + 1, QString(), strictMains);
        StackAfter(strictMains, down);
        // clicked comes from the user and not from setChecked(), so the mirroring below cannot
        // write back into the field.
        connect(strictMains, &QCheckBox::clicked, this,
                [down](bool strict) { down->setText(trinor::PlainNumber(strict ? 15 : 10)); });
        // Typing 15 ticks the box; 10, 12 or an empty field clears it.
        connect(down, &QLineEdit::textChanged, this, [this, down] {
            const QSignalBlocker quiet(strictMains);
            strictMains->setChecked(down->Value() == 15);
        });
    }
    vinNote = new QLabel(this);
    vinNote->setObjectName(QStringLiteral("vinNote"));
    vinNote->setWordWrap(true);
    // The field's whole width before it wraps, not a label's narrow preferred one.
    vinNote->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    vinNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    {
        int vinRow = -1;
        QFormLayout::ItemRole vinRole{};
        FForm->getWidgetPosition(vinMin, &vinRow, &vinRole);
        FForm->insertRow(vinRow + 1, QString(), vinNote);
        // In the main form AddRow() creates the field before its label, so the label is the later
        // child of the pair and the note must follow that.
        StackAfter(vinNote, findChild<QLabel*>(QStringLiteral("vinMinLabel")));
        FForm->setRowVisible(vinNote, false);
    }
    // textEdited is sent for the user's typing and not for setText(), so calculated voltages
    // written into these fields do not switch the transformer off.
    for (TNumberEdit* typed : {vinMax, vinMin})
        connect(typed, &QLineEdit::textEdited, this, [this] { InputVoltageTyped(); });
    ownChipButton = new QPushButton(QStringLiteral("Своя микросхема..."), this);
    ownChipButton->setObjectName(QStringLiteral("ownChipButton"));
    ownChipButton->setToolTip(QStringLiteral("Задать цифры своей микросхемы: аналога, которого "
                                             "нет в списке, или партии с другими данными"));
    // Under the chip list.
    int chipRow = -1;
    QFormLayout::ItemRole role{};
    // The row is looked up rather than fixed, so the button stays under the chip list if the
    // table's order changes.
    FForm->getWidgetPosition(chip, &chipRow, &role);
    FForm->insertRow(chipRow + 1, QString(), ownChipButton);
    connect(ownChipButton, &QPushButton::clicked, this, &TCheckInputs::OwnChipRequested);

    source->addItem(QStringLiteral("из главного окна"), int(Source::MainWindow));
    source->addItem(QStringLiteral("свои"), int(Source::Own));
    source->addItem(QStringLiteral("регулируемый выход"), int(Source::Adjustable));
    source->setToolTip(QStringLiteral("Проверять R1 и R2 главного окна, свои (уже "
                                      "впаянные или взятые из подсказок) или регулируемый "
                                      "выход с потенциометром"));
    for (QComboBox* series : {ownSeries, rangeSeries}) {
        for (const Series each : trinor::design::AllSeries)
            series->addItem(QString::fromLatin1(trinor::design::SeriesName(each)), int(each));
        // The same default that ActiveSeries() falls back on before the main window has given its
        // series.
        series->setCurrentIndex(series->findData(int(Series::E24)));
    }
    // Filled before the handlers are connected; the packages that depend on the chip come from the
    // explicit ChipChanged() below.
    FillChips();

    connect(chip, &QComboBox::currentIndexChanged, this, [this] { ChipChanged(); });
    connect(package, &QComboBox::currentIndexChanged, this, [this] { PackageChanged(); });
    connect(r1Tolerance, &QLineEdit::textChanged, this,
            [this](const QString& text) { R1ToleranceChanged(text); });
    // The rfTolerance field leads R2's tolerance just as R1's does, through the same handler.
    connect(Find<TNumberEdit>(u"rfTolerance"), &QLineEdit::textChanged, this,
            [this](const QString& text) { R1ToleranceChanged(text); });
    // Set by the user's typing alone: from then on R2's tolerance stops following R1's, until
    // something resets it.
    connect(r2Tolerance, &QLineEdit::textEdited, this, [this] { FR2Typed = true; });
    connect(source, &QComboBox::currentIndexChanged, this, [this] { SourceChanged(); });
    for (QComboBox* series : {ownSeries, rangeSeries})
        connect(series, &QComboBox::currentIndexChanged, this, [this] {
            // Tolerances are reset quietly, hence the single Changed after them.
            ResetTolerances();
            emit Changed();
        });
    // Qt calls slots in the order they were connected, so by the time a tolerance field announces
    // Changed from here, R1ToleranceChanged() has already updated R2's. Lists without items in the
    // table are passed over, as they are filled and connected by name above.
    for (const Row& row : FRows)
        if (auto* field = qobject_cast<TNumberEdit*>(row.widget))
            connect(field, &QLineEdit::textChanged, this, &TCheckInputs::Changed);
        else if (auto* list = qobject_cast<QComboBox*>(row.widget);
                 list && !row.field->items.empty())
            connect(list, &QComboBox::currentIndexChanged, this, [this] { StageListChanged(); });

    ChipChanged();
    SetVoltageMode(true);
    // Last, because the sizes depend on the texts and placeholders that the calls above have set.
    FitFields();
}

void TCheckInputs::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // The boxes have taken the new font or style by now: they reach the group box last.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitFields();
    // The heading colours were copied from the old palette and have to be copied again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        auto* model = qobject_cast<QStandardItemModel*>(chip->model());
        for (int row = 0; row < model->rowCount(); ++row)
            if (!(model->item(row)->flags() & Qt::ItemIsEnabled))
                ColourHeading(chip, model->item(row));
    }
}

void TCheckInputs::FitFields()
{
    // The package list holds only the chip's packages; it is made wide enough for any.
    QStringList packages;
    // Without the full set of names the box would change width each time another chip brings other
    // packages.
    for (const trinor::design::PackageRow& row : trinor::design::PackageRows())
        packages << QString::fromUtf8(row.name);
    for (const Row& row : FRows) {
        if (auto* box = qobject_cast<QComboBox*>(row.widget)) {
            QStringList items = box == package ? packages : QStringList();
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            // Set as an explicit minimum, so the form cannot squeeze a list until its text is cut.
            // It must be worked out again whenever items, font or style change.
            box->setMinimumSize(ListMinimum(box, items));
            // The open list holds the bold headings whole, however narrow the box.
            if (box == chip)
                box->view()->setMinimumWidth(HeadingsWidth(box));
        } else {
            row.widget->setMinimumSize(row.widget->minimumSizeHint());
        }
    }
}

void TCheckInputs::AddRow(const InputField& field)
{
    QWidget* widget = nullptr;
    QFormLayout* form = FForm;
    if (InStageSection(field)) {
        // The section is made when the first stage field comes up, which fixes its place in the
        // main form. Later stage fields join the same box, even if other fields stand between them
        // in the table.
        if (!FStageForm) {
            stageBox = new QGroupBox(QStringLiteral("Питание от сети"), this);
            stageBox->setObjectName(QStringLiteral("StageBox"));
            // Named by its own title: left unnamed, a screen reader hears the outer box's.
            stageBox->setAccessibleName(stageBox->title());
            auto* column = new QVBoxLayout(stageBox);
            // A drawing of the stage may stand above its fields.
            stagePictureSlot = new QHBoxLayout;
            stagePictureSlot->setObjectName(QStringLiteral("StagePictureSlot"));
            column->addLayout(stagePictureSlot);
            stagePicture = new TStagePicture(stageBox);
            stagePicture->setObjectName(QStringLiteral("StagePicture"));
            stagePictureSlot->addWidget(stagePicture, 0, Qt::AlignLeft);
            FStageForm = new QFormLayout;
            FStageForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
            FStageForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
            column->addLayout(FStageForm);
            FForm->addRow(stageBox);
        }
        form = FStageForm;
    }
    if (field.kind == FieldKind::Choice) {
        auto* box = new QComboBox(this);
        for (const ChoiceItem& item : field.items)
            box->addItem(item.text.toString(), item.value);
        // The starting choice is that of a default-constructed CheckInputs, so form and model
        // agree from the start. A list with no items here is filled by the constructor.
        if (!field.items.empty())
            box->setCurrentIndex(
                box->findData(field.place.choiceOf(trinor::design::CheckInputs{})));
        widget = box;
    } else {
        auto* edit = new TNumberEdit(this);
        // The preset is in the field's own unit, not SI. It is the placeholder too, so a cleared
        // field still shows it and Lines() still prints it.
        if (field.preset) {
            edit->setText(trinor::PlainNumber(*field.preset));
            edit->setPlaceholderText(trinor::PlainNumber(*field.preset));
        } else {
            edit->setPlaceholderText(field.placeholder.toString());
        }
        widget = edit;
    }
    // The object name is also the key for Find(), State() and SetState(); renaming a field in the
    // table loses its value in designs already saved.
    widget->setObjectName(field.objectName.toString());
    widget->setAccessibleName(field.accessibleName.toString());
    auto* label = new QLabel(field.caption.toString() + u':', this);
    label->setObjectName(field.objectName.toString() + QStringLiteral("Label"));
    label->setBuddy(widget);
    // Adding to a layout moves the widgets to that layout's box, so the stage's fields become
    // children of stageBox although they were created with this one as parent.
    form->addRow(label, widget);
    // The row keeps the field's address, so the table behind InputFields() must stay in place for
    // as long as this widget lives.
    FRows.append({&field, widget, form});
}

// Gives null both for an unknown name and for a row whose widget is of another type.
template <class Widget> Widget* TCheckInputs::Find(QStringView name) const
{
    for (const Row& row : FRows)
        if (row.field->objectName == name)
            return qobject_cast<Widget*>(row.widget);
    return nullptr;
}

bool TCheckInputs::Bolted() const
{
    // True implies that the package has a row; PackageChanged() counts on that when it reads the
    // row's figure.
    const auto* row = trinor::design::RowOf(Chosen<Package>(package));
    return row && row->mounting == trinor::design::Mounting::Bolted;
}

trinor::design::Source TCheckInputs::ChosenSource() const { return Chosen<Source>(source); }

bool TCheckInputs::VoltageShown() const
{
    // The adjustable output shows the voltage fields whatever the mode is.
    return FVoltageMode || ChosenSource() == Source::Adjustable;
}

bool TCheckInputs::Shown(const Row& row) const
{
    // Needs the lists alone. Calling Read() here would recurse without end, since Read() asks
    // Shown() about its number fields.
    const trinor::design::CheckInputs lists = ReadLists();
    return ShownIn(*row.field, VoltageShown(), Bolted(), ChosenSource(), &lists);
}

trinor::design::CheckInputs TCheckInputs::ReadLists() const
{
    // Lists are read even when their rows are hidden, and numbers are left at the model's
    // defaults.
    trinor::design::CheckInputs read;
    for (const Row& row : FRows)
        if (auto* box = qobject_cast<const QComboBox*>(row.widget))
            row.field->place.choose(read, box->currentData().toInt());
    return read;
}

// The list's item values are 1 for the transformer and 0 for voltages given by hand, the value
// InputVoltageTyped() switches back to.
bool TCheckInputs::FromTransformer() const { return vinSource->currentData().toInt() == 1; }

void TCheckInputs::StageListChanged()
{
    // Choosing the transformer again withdraws the note that it was switched off; choosing another
    // item leaves that flag as it was.
    if (FromTransformer())
        FSwitchedOff = false;
    ShowRows();
    emit Changed();
}

void TCheckInputs::InputVoltageTyped()
{
    if (!FromTransformer())
        return;
    // Typing one voltage turns the transformer off and hides its section. The other voltage field
    // keeps its last calculated figure as an ordinary input.
    FSwitchedOff = true;
    const QSignalBlocker quiet(vinSource);  // one change, announced by the field typed
    vinSource->setCurrentIndex(vinSource->findData(0));
    ShowRows();
}

void TCheckInputs::ShowVinNote()
{
    const bool staged = FromTransformer();
    // Only the long note wraps: the form underrates a wrapped row's height for a width and,
    // with the stage's fields shown too, squeezes the window's last captions to nothing.
    vinNote->setWordWrap(!staged);
    vinNote->setText(staged ? QStringLiteral("рассчитано по трансформатору")
                            : QStringLiteral("Питание от сети выключено: входное напряжение "
                                             "задано вручную."));
    // Three cases: calculated from the transformer, switched off by typing, and plain manual
    // input, which needs no note.
    FForm->setRowVisible(vinNote, staged || FSwitchedOff);
    const QString description =
        staged ? QStringLiteral("рассчитано по трансформатору; введите своё, чтобы задать вручную")
               : QString();
    vinMax->setAccessibleDescription(description);
    vinMin->setAccessibleDescription(description);
}

void TCheckInputs::ShowStageVoltages(const std::optional<double>& largest,
                                     const std::optional<double>& smallest)
{
    // Figures that arrive after the transformer was switched off must not overwrite what the user
    // typed.
    if (!FromTransformer())
        return;
    stagePicture->SetStage(Read().stage, largest, smallest);
    // A missing value empties its field. Rounding goes through text and back to a number, which
    // also drops any exponent: 123456 becomes "1.235e+05" and then 123500.
    for (auto [field, value] : {std::pair{vinMax, largest}, std::pair{vinMin, smallest}}) {
        // As the section gives them, four figures.
        const QString text =
            value ? trinor::PlainNumber(QString::number(*value, 'g', 4).toDouble()) : QString();
        // setText() would move the cursor and drop the selection even for the same text.
        if (field->text() == text)
            continue;
        // A calculated result is not an input change, so it is not announced as one.
        const QSignalBlocker quiet(field);
        field->setText(text);
    }
}

Series TCheckInputs::ActiveSeries() const
{
    switch (ChosenSource()) {
    case Source::Own: return Chosen<Series>(ownSeries);
    case Source::Adjustable: return Chosen<Series>(rangeSeries);
    case Source::MainWindow: break;
    }
    // The main window's series, or E24 until SetSeries() has been called.
    return FSeries.value_or(Series::E24);
}

void TCheckInputs::ResetTolerances()
{
    // With the flag cleared, R2's tolerance follows R1's again.
    FR2Typed = false;
    // The default is a fraction and the fields hold per cent: 0.05 is written as 5.
    const QString text =
        trinor::PlainNumber(trinor::design::DefaultTolerance(ActiveSeries()) * 100);
    // With R1's signal blocked its handler does not copy the value to R2, so all three fields are
    // written here. Announcing the change is left to the caller.
    const QSignalBlocker quietR1(r1Tolerance);
    auto* rf = Find<TNumberEdit>(u"rfTolerance");
    const QSignalBlocker quietRf(rf);
    const QSignalBlocker quietR2(r2Tolerance);
    r1Tolerance->setText(text);
    rf->setText(text);
    r2Tolerance->setText(text);
}

void TCheckInputs::SourceChanged()
{
    ResetTolerances();
    ShowRows();
    emit Changed();
}

void TCheckInputs::ShowRows()
{
    // Visibility depends on the lists, the package's mounting and the voltage mode, so this must
    // run after a change to any of them. Hiding a row hides its label too.
    for (const Row& row : FRows)
        row.form->setRowVisible(row.widget, Shown(row));
    FForm->setRowVisible(stageBox, FromTransformer());
    // Not part of FRows, so the loop above does not reach it.
    FStageForm->setRowVisible(strictMains, FromTransformer());
    ShowVinNote();
}

void TCheckInputs::FillChips()
{
    const QSignalBlocker quiet(chip);
    // Read before the list is cleared. An empty list, as on the first call, starts at LM317.
    const int kept = chip->count() ? chip->currentData().toInt() : int(Chip::LM317);
    chip->clear();
    std::optional<trinor::design::ChipGroup> group;
    for (const trinor::design::ChipRow& row : trinor::design::ChipRows()) {
        // The optional starts empty, so the first chip always gets a heading. Chips of one group
        // must stand together in the table, or their heading would appear again.
        if (row.group != group)
            AddHeading(chip, GroupHeading(row.group));
        group = row.group;
        chip->addItem(QString::fromUtf8(row.name), int(row.id));
    }
    if (FOwnChip) {
        AddHeading(chip, GroupHeading(trinor::design::ChipGroup::Own));
        chip->addItem(OwnChipItem(*FOwnChip), int(Chip::Own));
    }
    // A kept value of -1 would match the first heading, so it is not looked up. If the kept chip
    // has gone, as when one's own chip is removed, the choice falls back to LM317.
    const int again = kept >= 0 ? chip->findData(kept) : -1;
    // Needed in any case: the first item added to an empty box becomes current, and here that is a
    // heading.
    chip->setCurrentIndex(again >= 0 ? again : chip->findData(int(Chip::LM317)));
}

void TCheckInputs::SetOwnChip(const std::optional<trinor::design::OwnChip>& own, bool choose)
{
    // Must be read before the refill, which can move the choice to another chip.
    const bool wasChosen = Chosen<Chip>(chip) == Chip::Own;
    FOwnChip = own;
    FillChips();
    if (own && choose)
        chip->setCurrentIndex(chip->findData(int(Chip::Own)));
    // The chip's name may be wider than the items the box was last sized for.
    FitFields();
    // The list changed quietly: the packages and figures follow its choice now.
    if (wasChosen || choose)
        ChipChanged();
    else
        emit Changed();
}

void TCheckInputs::ChipChanged()
{
    // Only the packages the chosen chip is offered in (one's own: any); the same package stays
    // when it can.
    const bool own = Chosen<Chip>(chip) == Chip::Own;
    const auto* chosen = trinor::design::RowOf(Chosen<Chip>(chip));
    // Kept by name, since the position of a package differs from chip to chip.
    const QString kept = package->currentText();
    {
        // Without this, clear() and the first addItem() would run PackageChanged() on a
        // half-filled list; it is called once below instead.
        const QSignalBlocker quiet(package);
        package->clear();
        for (const trinor::design::PackageRow& row : trinor::design::PackageRows())
            if (own || (chosen && trinor::design::OfferOf(*chosen, row.id)))
                package->addItem(QString::fromUtf8(row.name), int(row.id));
        // When the new chip is not offered in the old package, the first one it is offered in is
        // taken.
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
        // A bolted package brings its own figure, replacing one typed before; other packages leave
        // the field empty, so no stale figure remains.
        thetaCs->setText(Bolted() ? trinor::PlainNumber(row->thetaCS) : QString());
    }
    ShowThermalFigures();
    ShowRows();
    emit Changed();
}

void TCheckInputs::ShowThermalFigures()
{
    using trinor::design::ChipPackage;
    // Both stay empty when the chip or its offer in this package is not found; the fields then say
    // there is no data.
    std::optional<double> jc, ja;
    bool onBoard = false;
    // One's own chip has one pair of figures, whatever the package; a listed chip has a pair for
    // each package it is offered in.
    if (Chosen<Chip>(chip) == Chip::Own) {
        if (FOwnChip) {
            jc = FOwnChip->thetaJC;
            ja = FOwnChip->thetaJA;
        }
    } else if (const auto* row = trinor::design::RowOf(Chosen<Chip>(chip))) {
        if (const ChipPackage* offer = trinor::design::OfferOf(*row, Chosen<Package>(package))) {
            jc = offer->thetaJC;
            ja = offer->thetaJA;
            onBoard = offer->thetaJAOnBoard;
        }
    }
    // An empty field takes the datasheet's figure; where it has none, one must be typed.
    const QString none = QStringLiteral("нет данных");
    for (auto [field, figure] : {std::pair{thetaJc, jc}, std::pair{thetaJa, ja}}) {
        // The caller announces Changed once, after the rows are updated too.
        const QSignalBlocker quiet(field);
        field->clear();  // a figure typed for the last chip is not this one's
        field->setPlaceholderText(figure ? trinor::PlainNumber(*figure) : none);
    }
    // For a figure of 50 given on a board the hint reads "50 (на плате)".
    if (onBoard && ja)
        thetaJa->setPlaceholderText(trinor::PlainNumber(*ja) + QStringLiteral(" (на плате)"));
    thetaJa->setToolTip(onBoard ? QStringLiteral("Изготовитель даёт θJA для корпуса на плате, "
                                                 "не в свободном воздухе")
                                : QString());
    FitFields();  // the hints differ in width
}

void TCheckInputs::R1ToleranceChanged(const QString& text)
{
    // A tolerance the user typed for R2 is kept until the series or the source resets it.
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
    // FSeries is empty before the first call, so that call goes through even for E24.
    if (series == FSeries)
        return;
    // Stored even while the form uses its own resistors, so that ActiveSeries() has the right one
    // on a switch back.
    FSeries = series;
    if (ChosenSource() != Source::MainWindow)
        return;  // the own resistors keep their tolerances; a switch back resets them
    // Must come before R1's field is written: its textChanged runs at once, and the handler copies
    // the text to R2 only while this flag is false. The same signal also announces Changed.
    FR2Typed = false;
    r1Tolerance->setText(trinor::PlainNumber(trinor::design::DefaultTolerance(series) * 100));
}

std::optional<double> TCheckInputs::Typed(const Row& row) const
{
    // For number rows only; the cast gives null for a list.
    std::optional<double> value = qobject_cast<const TNumberEdit*>(row.widget)->Value();
    // From the field's unit to SI: with a factor of 0.001, a typed 5 becomes 0.005. An empty
    // result stays empty.
    if (value)
        *value *= row.field->toSI;
    return value;
}

trinor::design::CheckInputs TCheckInputs::Read() const
{
    trinor::design::CheckInputs read;
    // Choices are read from hidden lists too, while a hidden number keeps the model's default, so
    // a figure left in a hidden field does not enter the check.
    for (const Row& row : FRows) {
        const ModelPlace& place = row.field->place;
        if (auto* box = qobject_cast<const QComboBox*>(row.widget))
            place.choose(read, box->currentData().toInt());
        else if (Shown(row))
            place.setNumber(read, Typed(row));
    }
    // Passed on even when another chip is chosen, as the form still offers it.
    if (FOwnChip)
        read.ownChip = *FOwnChip;
    return read;
}

void TCheckInputs::WriteLists(const trinor::design::CheckInputs& inputs)
{
    // In the form's order, as if chosen: the source and its series before the tolerances they
    // reset, the chip before the packages it offers.
    for (const Row& row : FRows)
        if (auto* box = qobject_cast<QComboBox*>(row.widget)) {
            // The signals are left on so that each handler prepares what the next list needs. A
            // value the list does not hold leaves the choice as it is.
            const int index = box->findData(row.field->place.choiceOf(inputs));
            if (index >= 0 && index != box->currentIndex())
                box->setCurrentIndex(index);
        }
}

void TCheckInputs::WriteNumbers(const trinor::design::CheckInputs& inputs)
{
    for (const Row& row : FRows) {
        auto* edit = qobject_cast<TNumberEdit*>(row.widget);
        // Hidden fields are left alone, so WriteLists() must run first to settle which rows are
        // shown.
        if (!edit || !Shown(row))
            continue;
        const std::optional<double> value = row.field->place.numberOf(inputs);
        const std::optional<double> typed = Typed(row);
        // Exact comparison works because callers start from Read(), which gets untouched fields
        // from the same Typed(). Those keep their text as the user wrote it. NaN does not equal
        // itself, so a pair of them is tested separately.
        const bool same =
            value.has_value() == typed.has_value() &&
            (!value || *value == *typed || (std::isnan(*value) && std::isnan(*typed)));
        if (same)
            continue;
        // Also keeps R1's handler from copying its tolerance over R2's while both are being
        // written.
        const QSignalBlocker quiet(edit);
        edit->setText(value ? trinor::PlainNumber(*value / row.field->toSI) : QString());
    }
}

void TCheckInputs::Apply(const trinor::design::Taken& taken)
{
    // The stage's suggestions set their own field alone.
    if (taken.secondary || taken.capacitance) {
        {
            // Silences this widget's own Changed, while the fields' signals still reach their
            // handlers. The inner block ends before the emit, which would otherwise be lost.
            const QSignalBlocker quiet(this);
            trinor::design::CheckInputs model = Read();
            if (taken.secondary)
                model.stage.secondary = taken.secondary;
            if (taken.capacitance)
                model.stage.capacitance = taken.capacitance;
            WriteNumbers(model);
        }
        emit Changed();
        return;
    }
    {
        const QSignalBlocker quiet(this);
        const bool own = taken.source == Source::Own;
        // Works in two passes: first the source and series go in through the lists, then the
        // numbers, once the right rows are shown.
        trinor::design::CheckInputs model = Read();
        model.source = taken.source;
        if (own)
            model.own.series = taken.own.series;
        else
            model.adjustable.series = taken.adjustable.series;
        WriteLists(model);
        // WriteLists() sets off no handler when source and series are already the ones wanted, so
        // the reset is called directly.
        ResetTolerances();  // the series' own, unless the suggestion brings its own
        // Read again, because the first copy still holds the tolerances from before the reset.
        model = Read();
        if (own)
            model.own = taken.own;
        else
            model.adjustable = taken.adjustable;
        if (taken.toleranceR1)
            model.toleranceR1 = taken.toleranceR1;
        if (taken.toleranceR2)
            model.toleranceR2 = taken.toleranceR2;
        WriteNumbers(model);
        // The fields were written quietly, so the flag is set by hand: 1 and 5 per cent keep R2
        // apart, while equal tolerances let it go on following R1.
        if (taken.toleranceR2)
            FR2Typed = taken.toleranceR2 != taken.toleranceR1;
    }
    emit Changed();
}

QJsonObject TCheckInputs::State() const
{
    // The revision is stored with the values, under its own member name.
    QJsonObject state{{RevisionMember(), LatestStateRevision()}};
    for (const Row& row : FRows) {
        const QString name = row.field->objectName.toString();
        if (auto* box = qobject_cast<QComboBox*>(row.widget)) {
            // The source, one's own chip and the table's lists are saved by stable keys; the
            // remaining lists by the text they show, which SetState() looks up again.
            if (box == source)
                state.insert(name, SourceKey(ChosenSource()));
            else if (box == chip && Chosen<Chip>(chip) == Chip::Own && FOwnChip) {
                state.insert(name, OwnChipKey());
                // The chip's figures go along with its key, so the design can be opened where this
                // chip was not entered.
                state.insert(OwnChipMember(), OwnChipToJson(*FOwnChip));
            } else if (!row.field->items.empty())
                state.insert(name, ItemKey(*row.field, box->currentData().toInt()));
            else
                state.insert(name, box->currentText());
        } else if (auto* edit = qobject_cast<TNumberEdit*>(row.widget)) {
            // Saved in the field's unit, not SI, and for hidden fields as well. An empty field is
            // saved as null, which SetState() turns back into an empty one.
            const std::optional<double> value = edit->Value();
            state.insert(name, value ? QJsonValue(*value) : QJsonValue());
        }
    }
    return state;
}

void TCheckInputs::SetState(const QJsonObject& state)
{
    {
        const QSignalBlocker quiet(this);
        // A design's own chip comes with it, before the list is set to it.
        if (state.value(u"chip").toString() == OwnChipKey())
            if (auto own = OwnChipFromJson(state.value(OwnChipMember()).toObject(), nullptr))
                SetOwnChip(own);
        // The lists first, in the form's order: the source and series decide the tolerances,
        // the chip the packages.
        for (const Row& row : FRows) {
            auto* box = qobject_cast<QComboBox*>(row.widget);
            if (!box)
                continue;
            // A missing or non-text entry gives an empty string here.
            const QString value = state.value(box->objectName()).toString();
            // A list a record does not hold (written before it) takes the model's default.
            const int item = state.contains(box->objectName())
                                 ? ItemNamed(*row.field, value)
                                 : row.field->place.choiceOf(trinor::design::CheckInputs{});
            // Mirrors the ways State() saves a list. An unknown source falls back to the main
            // window's; the packages are found by text, among those the chip set before them has
            // brought in.
            const int index =
                box == source ? box->findData(int(SourceNamed(value).value_or(Source::MainWindow)))
                : box == chip && value == OwnChipKey() ? box->findData(int(Chip::Own))
                : !row.field->items.empty()            ? box->findData(item)
                                                       : box->findText(value);
            // A value that is not found leaves the list as it is.
            if (index >= 0)
                box->setCurrentIndex(index);
        }
        // Must follow the lists, whose handlers write tolerances and thermal figures that would
        // replace the loaded ones.
        for (const Row& row : FRows)
            if (auto* edit = qobject_cast<TNumberEdit*>(row.widget)) {
                // Otherwise loading R1's tolerance could overwrite R2's through its handler.
                const QSignalBlocker quietField(edit);
                const QJsonValue value = state.value(row.field->objectName.toString());
                edit->setText(value.isDouble() ? trinor::PlainNumber(value.toDouble()) : QString());
            }
        // Typed tolerances stay apart from R1's from now on.
        FR2Typed = r2Tolerance->text() != r1Tolerance->text();
        // The flag tells of typing in this session, so the note about switching off does not carry
        // over to a loaded design.
        FSwitchedOff = false;
        ShowRows();
    }
    emit Changed();
}

QList<QWidget*> TCheckInputs::Fields() const
{
    QList<QWidget*> fields;
    for (const Row& row : FRows) {
        // In the form's order, hidden rows included; the button and the check box outside the
        // table are put right after the fields they stand under.
        fields << row.widget;
        if (row.widget == chip)
            fields << ownChipButton;
        if (row.field->objectName == u"stageMainsDown")
            fields << strictMains;
    }
    return fields;
}

QStringList TCheckInputs::Lines() const
{
    // One line for each row shown, as caption, colon and value. An empty field gives its
    // placeholder, so a datasheet figure or preset in use is printed as well.
    QStringList lines;
    const bool staged = FromTransformer();
    for (const Row& row : FRows) {
        // Typed input voltages are as they always were: the choice said only when it is made.
        if (!Shown(row) || (row.widget == vinSource && !staged))
            continue;
        QString value;
        if (auto* box = qobject_cast<QComboBox*>(row.widget))
            value = box->currentText();
        else if (auto* edit = qobject_cast<TNumberEdit*>(row.widget))
            value = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        // Replaces the placeholder for voltages taken from the transformer: when the calculation
        // gave none, the line says so instead of printing a hint as if it were a value.
        if (staged && (row.widget == vinMax || row.widget == vinMin))
            value = (qobject_cast<TNumberEdit*>(row.widget)->text().isEmpty()
                         ? QStringLiteral("не рассчитано")
                         : value) +
                    QStringLiteral(" (рассчитано по трансформатору)");
        lines << row.field->caption.toString() + QStringLiteral(": ") + value;
    }
    return lines;
}
