/*
 * Brings together the check's inputs, the last calculation the main window handed over and the
 * widgets that show the judgement. A change of the inputs or a new calculation ends in Refresh,
 * which reads the inputs, has Present judge them together with FCalculation and deals the
 * resulting view out to the widgets; the view itself is not kept. Signals of the child widgets
 * meet in Connect, where a summary link is led to its figure and a suggestion from the figures
 * goes into the inputs. Those handlers run through Guard. Whatever adds or removes tab stops must
 * be followed by SetTabOrder.
 */
#include "DesignCheckForm.h"

#include "BandPicture.h"
#include "CheckInputs.h"
#include "CheckSettings.h"
#include "CheckSheet.h"
#include "CheckSummary.h"
#include "CheckTexts.h"
#include "ErrorBox.h"
#include "FigurePanel.h"
#include "HelpWindow.h"
#include "OwnChipForm.h"
#include "PinoutPicture.h"
#include "Regulators.h"
#include "VerdictLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace trinor::check;

namespace {

constexpr int HelpTopic = 4;         // "Проверка схемы" in the help file
constexpr int CopiedShownMs = 3000;  // how long «Скопировано» stays
// The summary's band holds the overall verdict and this many lines of links; more scroll.
constexpr int SummaryLinkLines = 6;
// The default size, within 680 x 700 logical pixels with the window manager's frame: beside
// the main window on a 1280 x 800 screen.
constexpr QSize DefaultSize(640, 660);

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);  // Enter in a field must not press a button
    return button;
}

}  // namespace

// The order of the steps matters: Connect and the settings use the widgets BuildLayout makes, and
// Refresh must see the inputs as Restore left them. Until the main window reports a calculation,
// FCalculation is the default one.
TDesignCheckForm::TDesignCheckForm(const QString& baseDir, QWidget* parent)
    : QDialog(parent), FBaseDir(baseDir), FCopiedTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("DesignCheckForm"));
    setWindowTitle(QStringLiteral("Проверка схемы"));
    setAccessibleName(windowTitle());
    setSizeGripEnabled(true);
    // The program ends with its main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildLayout();
    Connect();
    FSettings = new trinor::TCheckSettings(inputs);
    trinor::Guarded(this, [this] {
        FSettings->Restore(this);
        Refresh();
        // Rebuilt sets the order too, but it comes only when widgets were made or removed, so the
        // first order is set here in any case.
        SetTabOrder();
    });
}

// Makes the widgets and lays them out from top to bottom: status, notice, summary band, scrolling
// column, buttons. Nothing is connected or filled yet. The size is set last, because it rests on
// the size hints of the finished layout.
void TDesignCheckForm::BuildLayout()
{
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status->setAccessibleName(QStringLiteral("Расчёт"));
    // Must come after setTextInteractionFlags, which sets a focus policy of its own and would make
    // the status a tab stop.
    status->setFocusPolicy(Qt::ClickFocus);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);

    leftNotice = new TLeftNotice(this);
    summary = new TCheckSummary(this);
    // The same labels under a second name; the summary owns them.
    overallCaption = summary->caption;
    overall = summary->overall;
    // Grown and shrunk as one types, the summary would move every field under the pointer.
    FSummaryScroll = new QScrollArea(this);
    FSummaryScroll->setObjectName(QStringLiteral("SummaryScroll"));
    auto* band = new QWidget;  // the summary at the band's top, the room left below it
    band->setObjectName(QStringLiteral("SummaryBand"));
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(summary);
    bandLayout->addStretch(1);
    FSummaryScroll->setWidget(band);
    FSummaryScroll->setWidgetResizable(true);
    FSummaryScroll->setFrameShape(QFrame::NoFrame);
    FSummaryScroll->setFocusPolicy(Qt::NoFocus);  // its links are the tab stops
    FSummaryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Made without a parent: setWidget below gives it to FScroll, which then owns it. The
    // summary's band is handed over in the same way.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CheckContent"));
    inputs = new TCheckInputs(content);
    auto* pictureBox = new QGroupBox(QStringLiteral("Разброс на шкале"), content);
    pictureBox->setObjectName(QStringLiteral("PictureBox"));
    picture = new TBandPicture(pictureBox);
    picture->setObjectName(QStringLiteral("BandPicture"));
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->addWidget(picture);
    auto* pinoutBox = new QGroupBox(QStringLiteral("Выводы микросхемы"), content);
    pinoutBox->setObjectName(QStringLiteral("PinoutBox"));
    pinout = new TPinoutPicture(pinoutBox);
    pinout->setObjectName(QStringLiteral("PinoutPicture"));
    auto* pinoutLayout = new QHBoxLayout(pinoutBox);
    pinoutLayout->addWidget(pinout);
    pinoutLayout->addStretch(1);
    figures = new TFigurePanel(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(inputs);
    column->addWidget(pinoutBox);
    column->addWidget(pictureBox);
    column->addWidget(figures, 1);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("FigureScroll"));
    FScroll->setWidget(content);
    FScroll->setWidgetResizable(true);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setFocusPolicy(Qt::NoFocus);  // what is in it holds the tab stops
    // One column: the texts wrap to the width, never scroll sideways.
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    copied = new QLabel(QStringLiteral("Скопировано"), this);
    copied->setObjectName(QStringLiteral("copied"));
    copied->setVisible(false);
    copyButton = Button(this, "copyButton", QStringLiteral("Копировать"));
    copyButton->setToolTip(QStringLiteral("Вся проверка текстом в буфер обмена (Ctrl+Shift+C)"));
    copyButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    helpButton = Button(this, "helpButton", QStringLiteral("Справка"));
    helpButton->setToolTip(QStringLiteral("Что означают эти цифры (F1)"));
    closeButton = Button(this, "closeButton", QStringLiteral("Закрыть"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copied);
    buttons->addStretch(1);
    buttons->addWidget(copyButton);
    buttons->addWidget(helpButton);
    buttons->addWidget(closeButton);
    auto* root = new QVBoxLayout(this);
    root->addWidget(status);
    root->addWidget(leftNotice);
    root->addWidget(FSummaryScroll);
    // The only stretch in the root layout, so height gained by enlarging the window goes to the
    // column of inputs and figures.
    root->addWidget(FScroll, 1);
    root->addLayout(buttons);

    FitMinimumWidth();
    FitSummaryHeight();
    setMinimumHeight(fontMetrics().height() * 20);
    // FitMinimumWidth may have asked for more than the default: with a minimum of 700 x 320 the
    // window opens at 700 x 660.
    resize(DefaultSize.expandedTo(minimumSize()));
}

// Connects a signal so that its handler runs inside trinor::Guarded. The handler gets the signal's
// full argument list, which is why those for clicked and triggered take a bool they do not use.
// With this form as the context object the connection ends when the form is destroyed.
template <class Sender, class Signal, class Handler>
void TDesignCheckForm::Guard(Sender* sender, Signal signal, Handler handler)
{
    connect(sender, signal, this,
            [this, handler](auto&&... args) { trinor::Guarded(this, [&] { handler(args...); }); });
}

void TDesignCheckForm::Connect()
{
    Guard(inputs, &TCheckInputs::Changed, [this] {
        if (inputs->ChosenSource() == trinor::design::Source::MainWindow)
            leftNotice->hide();
        Refresh();
    });
    // Only moves the list back to the main window's entry; the notice is hidden by the Changed
    // handler above, once it finds that source chosen.
    Guard(leftNotice, &TLeftNotice::Back, [this] {
        inputs->source->setCurrentIndex(
            inputs->source->findData(int(trinor::design::Source::MainWindow)));
        inputs->source->setFocus(Qt::OtherFocusReason);
    });
    Guard(figures, &TFigurePanel::Rebuilt, [this] { SetTabOrder(); });
    Guard(summary, &TCheckSummary::Rebuilt, [this] { SetTabOrder(); });
    Guard(summary, &TCheckSummary::Activated, [this](const QString& key) { ShowFigure(key); });
    Guard(figures, &TFigurePanel::Take, [this](const trinor::design::Taken& taken) {
        leftNotice->hide();  // taken now, from the calculation that stands
        inputs->Apply(taken);
        // Back to the top: the inputs just filled, the summary with what cleared.
        FScroll->verticalScrollBar()->setValue(0);
        inputs->source->setFocus(Qt::OtherFocusReason);
    });
    // The figures' values are not tab stops, so the panel moves the focus between its sections by
    // itself and asks here where to go past the last one.
    Guard(figures, &TFigurePanel::LeaveForward,
          [this] { copyButton->setFocus(Qt::TabFocusReason); });
    // Shift+Tab out of the first section goes to the last summary link or, when there is none, to
    // the last input. Fields must not be empty.
    Guard(figures, &TFigurePanel::LeaveBackward, [this] {
        const QList<QWidget*> links = summary->Links();
        (links.isEmpty() ? inputs->Fields().back() : links.back())
            ->setFocus(Qt::BacktabFocusReason);
    });
    Guard(inputs, &TCheckInputs::OwnChipRequested, [this] { EditOwnChip(); });
    Guard(copyButton, &QPushButton::clicked, [this](bool) { CopyClick(); });
    Guard(helpButton, &QPushButton::clicked, [this](bool) { HelpClick(); });
    Guard(closeButton, &QPushButton::clicked, [this](bool) { close(); });
    // A link reached by Tab comes into the summary's view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus widget is null when the focus leaves the application.
        if (now && summary->isAncestorOf(now))
            FSummaryScroll->ensureWidgetVisible(now, 0, 0);
    });
    FCopiedTimer->setSingleShot(true);
    connect(FCopiedTimer, &QTimer::timeout, copied, &QWidget::hide);

    // Esc is the dialog's own: an open list takes it first and closes only itself.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("helpAction"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 acts only while the focus is within this window, so it does not take the key from the
    // main window.
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    Guard(help, &QAction::triggered, [this](bool) { HelpClick(); });
}

// Run after each Refresh, since new texts can change the hints. The scroll bar's size hint is
// counted even while the bar is hidden, so its appearing cuts nothing off: content of 520, a bar
// of 16 and margins of 9 and 9 give 554.
void TDesignCheckForm::FitMinimumWidth()
{
    // Narrow enough to stand beside the main window; never so narrow that the column is cut.
    const int scrollBar = FScroll->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    const int content =
        std::max(FScroll->widget()->minimumSizeHint().width(), summary->minimumSizeHint().width());
    setMinimumWidth(content + scrollBar + margins.left() + margins.right());
}

void TDesignCheckForm::FitSummaryHeight()
{
    const int line = summary->fontMetrics().height();
    const int spacing = summary->layout()->spacing();
    // One line more than the links, for the overall verdict: a line of 16 with a spacing of 6
    // gives 22 * 7 = 154.
    FSummaryScroll->setFixedHeight((line + spacing) * (SummaryLinkLines + 1));
}

// The notice is decided first, while FCalculation still holds the previous figures; stored
// earlier, the new calculation would be compared with itself. One that is not done raises no
// notice.
void TDesignCheckForm::CalculationChanged(const MainCalculation& calculation)
{
    // Never judge in silence what the user has left in the main window.
    if (calculation.done && Differs(FCalculation, calculation) &&
        inputs->ChosenSource() != trinor::design::Source::MainWindow)
        leftNotice->Show(LeftMainWindowText(calculation, inputs->Read()));
    FCalculation = calculation;
    // Holds until the end of the function. Without it a Changed from the setters below would run
    // Refresh with only part of the new state in place.
    const QSignalBlocker quiet(inputs);  // one refresh for all that changed
    inputs->SetVoltageMode(calculation.last.mode == trinor::design::Mode::Voltage);
    inputs->SetSeries(calculation.last.series);
    FSettings->AfterCalculation(calculation.last.series);
    Refresh();
}

QJsonObject TDesignCheckForm::State() const { return inputs->State(); }

void TDesignCheckForm::SetState(const QJsonObject& state) { inputs->SetState(state); }

// Reads the inputs afresh at each call. The date follows the default locale, with the month in
// full and no leading zero on the day.
CheckSheet TDesignCheckForm::Sheet() const
{
    return {FCalculation, inputs->Read(), inputs->Lines(),
            QLocale().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))};
}

// The one path from inputs to screen, so it can be run again at any time. Without a scale the
// picture shows the view's own note or, if that is empty, the status text.
void TDesignCheckForm::Refresh()
{
    const trinor::design::CheckInputs read = inputs->Read();
    ShowPinout(read);
    const CheckView view = Present(FCalculation, read);
    // These come from the judgement, so they can be shown only after Present.
    inputs->ShowStageVoltages(view.stageInputMax, view.stageInputMin);
    status->setText(view.status);
    summary->Show(view);
    if (view.scale)
        picture->SetScale(*view.scale);
    else
        picture->Clear(view.pictureNote.isEmpty() ? view.status : view.pictureNote);
    figures->Show(view.sections);
    // Only now, when the new texts are in place, do the size hints tell the width needed.
    FitMinimumWidth();
    // Disabled only when the main window is the source and has no finished calculation; own
    // resistors can be copied without one.
    copyButton->setEnabled(FCalculation.done ||
                           inputs->ChosenSource() != trinor::design::Source::MainWindow);
}

// Declared ahead for EditOwnChip; the definition stands beside HelpClick.
static int GroupTopic(trinor::design::ChipGroup group);

// Runs the form modally; leaving it without accepting changes neither the settings nor the inputs.
// Otherwise both get the same value, with std::nullopt standing for a removed chip.
void TDesignCheckForm::EditOwnChip()
{
    TOwnChipForm form(inputs->OwnChip(), this);
    form.SetHelp(FBaseDir, GroupTopic(trinor::design::ChipGroup::Own));
    if (form.exec() != QDialog::Accepted)
        return;
    // Kept at once, like the check's inputs: the next run finds it as it was left.
    if (form.Removed()) {
        trinor::StoreOwnChip(std::nullopt);
        inputs->SetOwnChip(std::nullopt);
    } else {
        const trinor::design::OwnChip chip = form.Chip();
        trinor::StoreOwnChip(chip);
        inputs->SetOwnChip(chip, true);
    }
}

// Each lookup can come back null, and the picture then gets less: no chip row gives an empty name,
// and a chip not offered in the chosen package gives its name and package without a pinout.
void TDesignCheckForm::ShowPinout(const trinor::design::CheckInputs& read)
{
    using namespace trinor::design;
    const PackageRow* package = RowOf(read.package);
    // One's own chip has only a name here, so its pins stay unnamed.
    if (read.chip == Chip::Own) {
        pinout->SetPart(QString::fromStdString(read.ownChip.name), package, std::nullopt);
        return;
    }
    const ChipRow* chip = RowOf(read.chip);
    const ChipPackage* offer = chip && package ? OfferOf(*chip, package->id) : nullptr;
    pinout->SetPart(chip ? QString::fromUtf8(chip->name) : QString(), package,
                    offer ? offer->pinout : std::nullopt);
}

QString TDesignCheckForm::PlainText() const
{
    QStringList lines{windowTitle(), status->text()};
    // Asks whether the label itself is hidden inside the form, so the text comes out the same
    // while the window is closed; isVisible would then be false.
    if (overall->isVisibleTo(this))
        lines << summary->OverallText();
    lines << inputs->title();
    lines << inputs->Lines();
    if (picture->HasScale())
        lines << BandLines(picture->Scale());
    lines << figures->Lines();
    return lines.join(u'\n') + u'\n';
}

void TDesignCheckForm::CopyClick()
{
    QGuiApplication::clipboard()->setText(PlainText());
    copied->show();
    // Starting a running timer begins its time again: copies at 0 and 2 s leave the word up until
    // 5 s.
    FCopiedTimer->start(CopiedShownMs);
}

// The help's topic on the chosen chip's group, for help asked from the chip's own fields.
static int GroupTopic(trinor::design::ChipGroup group)
{
    const trinor::design::GroupRow* row = trinor::design::RowOf(group);
    // A group without a row falls back to the general topic.
    return row ? row->helpTopic : HelpTopic;
}

// The topic depends on where the focus is. F1 leaves it in the field, so from the chip's own
// fields it opens the topic of the chip's group, and from elsewhere the general one.
void TDesignCheckForm::HelpClick()
{
    using namespace trinor::design;
    QWidget* focus = QApplication::focusWidget();
    const bool onChip = focus == inputs->chip || focus == inputs->package ||
                        focus == inputs->ownChipButton || focus == inputs->thetaJc ||
                        focus == inputs->thetaJa;
    int topic = HelpTopic;
    if (onChip) {
        // One's own chip is tested first, as its group does not come from a row; a chip without a
        // row counts as Positive.
        const Chip chip = inputs->Read().chip;
        const ChipRow* row = RowOf(chip);
        topic = GroupTopic(chip == Chip::Own ? ChipGroup::Own
                           : row             ? row->group
                                             : ChipGroup::Positive);
    }
    trinor::OpenHelpTopic(this, FBaseDir, topic);
}

// A key with no figure on show does nothing.
void TDesignCheckForm::ShowFigure(const QString& key)
{
    QWidget* value = figures->ValueOf(key);
    if (!value)
        return;
    // Keeps three lines of text clear above and below the value, so that it does not stop at the
    // very edge: 48 pixels for a line of 16.
    FScroll->ensureWidgetVisible(value, 0, fontMetrics().height() * 3);
    value->setFocus(Qt::OtherFocusReason);
}

void TDesignCheckForm::FocusFirstInput()
{
    inputs->Fields().front()->setFocus(Qt::OtherFocusReason);
    // Activation restores the window's last focus, which may come after this: once more then.
    FFocusOnActivation = !isActiveWindow();
}

// ActivationChange also comes when the window loses activation, hence the isActiveWindow test. The
// flag is cleared at first use, so a later return to the window leaves the focus where the user
// had it.
void TDesignCheckForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The band's height is fixed in pixels and would not follow the font by itself.
    if (event->type() == QEvent::FontChange)
        FitSummaryHeight();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FFocusOnActivation) {
        FFocusOnActivation = false;
        inputs->Fields().front()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TDesignCheckForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FocusFirstInput();
}

// Chains neighbours pairwise: A, B, C give the calls (A, B) and (B, C). Newly made widgets join
// the end of Qt's focus chain, so without another run rebuilt links and sections would come after
// the buttons. The notice's button can stay in the chain while hidden, since Tab passes over
// hidden widgets.
void TDesignCheckForm::SetTabOrder()
{
    QList<QWidget*> order;
    order << inputs->Fields() << leftNotice->back << summary->Links() << figures->FocusOrder()
          << copyButton << helpButton << closeButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The parent owns the window. The caller cannot delete it through the returned pointer, as the
// interface's destructor is protected.
trinor::check::ICheckWindow* trinor::check::NewCheckWindow(const QString& baseDir, QWidget* parent)
{
    return new TDesignCheckForm(baseDir, parent);
}
