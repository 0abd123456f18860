/*
 * Builds a dialog for entering a regulator's figures, reads them back as a chip and checks them
 * before it closes. The constructor makes one number field per row of the OwnChipFields() table,
 * and that same table later drives the reading, so showing and reading use the same unit factors.
 * Saving reads the fields into a chip, then either closes the dialog or reports the first problem
 * and leaves it open. Deleting also closes it as accepted, so a caller has to ask Removed() before
 * using Chip().
 */
#include "OwnChipForm.h"

#include "ErrorBox.h"
#include "HelpWindow.h"
#include "NumberEdit.h"
#include "ValueText.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using trinor::check::OwnChipCaption;
using trinor::check::OwnChipField;
using trinor::check::OwnChipFields;
using trinor::check::OwnChipFigure;
using trinor::design::OwnChip;

namespace {

// The left column holds the short captions (reference, adjust-pin current, heat), the right
// one the long; a gap before each of these figures sets the groups apart.
constexpr OwnChipFigure FirstOnTheRight = OwnChipFigure::MinimumLoadTypical;

bool GroupStarts(OwnChipFigure figure)
{
    switch (figure) {
    case OwnChipFigure::IadjTyp:
    case OwnChipFigure::TjMax:
    case OwnChipFigure::LargestDifference:
    case OwnChipFigure::LimitCurrent:
    case OwnChipFigure::LimitCurrent2: return true;
    default: return false;
    }
}

// The field needs its object name before this call, because the label's name is derived from it: a
// field "x" gets the label "xLabel". The accessible name is the caption without the colon.
QLabel* BuddyLabel(const QString& caption, QWidget* field, QWidget* parent)
{
    field->setAccessibleName(caption);
    auto* label = new QLabel(caption + u':', parent);
    label->setObjectName(field->objectName() + QStringLiteral("Label"));
    label->setBuddy(field);
    return label;
}

// The layout has no parent yet; it gets its owner when it is added to the enclosing layout.
QFormLayout* Column()
{
    auto* column = new QFormLayout;
    // The fields keep the width their placeholder needs, however wide the form is made.
    column->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return column;
}

}  // namespace

TOwnChipForm::TOwnChipForm(const std::optional<OwnChip>& current, QWidget* parent)
    : QDialog(parent), remove(nullptr)
{
    setObjectName(QStringLiteral("OwnChipForm"));
    setWindowTitle(QStringLiteral("Своя микросхема"));

    auto* top = new QFormLayout;
    name = new QLineEdit(this);
    name->setObjectName(QString(trinor::check::OwnChipNameKey.toString()));
    top->addRow(BuddyLabel(trinor::check::OwnChipNameCaption.toString(), name, this), name);
    negative = new QCheckBox(QStringLiteral("Отрицательный стабилизатор (как LM337)"), this);
    negative->setObjectName(trinor::check::OwnChipNegativeKey.toString());
    negative->setAccessibleName(negative->text());
    top->addRow(negative);

    // Two lines of their own rather than a wrapped label: a label that wraps lets the window be
    // made shorter than its rows need.
    auto* note = new QLabel(QStringLiteral("Величины — из справочного листка микросхемы.\n"
                                           "Пустое поле — нет данных: проверки, которым нужна "
                                           "эта величина, не выполняются."),
                            this);
    note->setObjectName(QStringLiteral("note"));

    QFormLayout* left = Column();
    QFormLayout* right = Column();
    // A style may answer -1 here when it has no single spacing, hence the floor of 6 where the gap
    // is used: -1 gives groups 6 pixels apart and columns 12, a gap of 10 gives 10 and 20.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    for (const OwnChipField& field : OwnChipFields()) {
        auto* edit = new TNumberEdit(this);
        edit->setObjectName(field.key.toString());
        edit->setPlaceholderText(QStringLiteral("нет данных"));
        // The split goes by the enum's order: figures declared before FirstOnTheRight go left,
        // that one and those after it go right.
        QFormLayout* column = field.figure < FirstOnTheRight ? left : right;
        if (GroupStarts(field.figure))
            column->addItem(new QSpacerItem(0, std::max(gap, 6)));
        column->addRow(BuddyLabel(OwnChipCaption(field), edit, this), edit);
        if (current) {
            // Stored values are in the model's units and are multiplied by perSI for display; with
            // a factor of 1000, 0.005 is shown as 5. An absent value leaves the field empty, so
            // the placeholder shows.
            const std::optional<double>& value = (*current).*field.member;
            if (value)
                edit->setText(trinor::PlainNumber(*value * field.perSI));
        }
        // Field() uses the figure's enum value as the index here, so the table must list the
        // figures in the enum's order, without gaps.
        FFields.push_back(edit);
    }
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(2 * std::max(gap, 6));
    columns->addLayout(right);

    auto* buttons = new QDialogButtonBox(this);
    save = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    if (current) {
        remove = buttons->addButton(QStringLiteral("Удалить"), QDialogButtonBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("remove"));
        // The flag is set before accept(), so it already holds when the dialog reports its result.
        // This path skips Save(), so unfinished figures do not prevent removal.
        connect(remove, &QPushButton::clicked, this, [this] {
            FRemoved = true;
            accept();
        });
    }
    // The button is connected itself, and the button box's accepted signal is left unconnected, so
    // a click closes the dialog only if Save() gets as far as accept().
    connect(save, &QPushButton::clicked, this,
            [this] { trinor::Guarded(this, [this] { Save(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The check window's F1 does not reach a dialog of its own.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("helpAction"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // With this context F1 also works while the focus is in one of the fields inside the dialog.
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [this] {
        if (!FHelpDir.isEmpty())
            trinor::Guarded(this, [this] { trinor::OpenHelpTopic(this, FHelpDir, FHelpTopic); });
    });

    // The figures scroll, the buttons stay: at twice the scale a laptop screen cannot hold
    // them all, and Сохранить must stay within reach.
    auto* figures = new QWidget;
    figures->setObjectName(QStringLiteral("figures"));
    // The fields were created as children of the dialog; adding their layouts to this one moves
    // them under the scrolled widget.
    auto* inside = new QVBoxLayout(figures);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addLayout(top);
    inside->addWidget(note);
    inside->addLayout(columns);
    inside->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("figureScroll"));
    scroll->setWidget(figures);
    // The scrolled widget grows with the dialog, and the stretch at its end takes the spare height
    // instead of the rows.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);

    // As large as the figures want, within the screen the dialog opens on.
    const QSize wanted =
        figures->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0) +
        QSize(0, buttons->sizeHint().height() + layout->spacing()) +
        QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
              layout->contentsMargins().top() + layout->contentsMargins().bottom());
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Multiplying before dividing matters: 9 / 10 alone would be integer zero. An available 1280
    // by 720 leaves room for 1152 by 648, and each dimension is limited separately.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : wanted;
    resize(wanted.boundedTo(room));

    if (current) {
        name->setText(QString::fromStdString(current->name));
        negative->setChecked(current->negative);
    }
    name->setFocus();
}

void TOwnChipForm::SetHelp(const QString& baseDir, int topic)
{
    FHelpDir = baseDir;
    FHelpTopic = topic;
}

TNumberEdit* TOwnChipForm::Field(OwnChipFigure figure) const
{
    return FFields[static_cast<std::size_t>(figure)];
}

// Nothing is checked here, so the result may be unfit to save. An empty field leaves its member as
// a new OwnChip has it; a typed 5 with a factor of 1000 becomes 0.005.
OwnChip TOwnChipForm::Chip() const
{
    OwnChip chip;
    chip.name = name->text().trimmed().toStdString();
    chip.negative = negative->isChecked();
    for (const OwnChipField& field : OwnChipFields())
        if (const std::optional<double> typed = Field(field.figure)->Value())
            chip.*field.member = *typed / field.perSI;  // NaN and infinity stay, to be refused
    return chip;
}

// The name is checked first, then the figures, and only the first problem is reported. Both
// refusals return before accept(), so the dialog stays open with everything typed still in place.
void TOwnChipForm::Save()
{
    if (name->text().trimmed().isEmpty())
        return Refuse(name,
                      trinor::check::OwnChipNameCaption.toString() + QStringLiteral(": не задано"));
    if (const auto problem = trinor::check::FirstOwnChipProblem(Chip()))
        return Refuse(Field(problem->figure), problem->text);
    accept();
}

// Blocks until the message is dismissed. The full stop is added here, so reasons are passed
// without one.
void TOwnChipForm::Refuse(QWidget* field, const QString& why)
{
    QMessageBox box(QMessageBox::Warning, trinor::ApplicationTitle(), why + u'.', QMessageBox::Ok,
                    this);
    box.exec();
    // After the box, which gives the focus back to the button that opened it.
    field->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the next keystroke replace the refused entry; a field that is not a
    // line edit only gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}
