#include "DesignCheckForm.h"

#include "BandPicture.h"
#include "CheckInputs.h"
#include "CheckTexts.h"
#include "ErrorBox.h"
#include "FigurePanel.h"
#include "HelpWindow.h"
#include "VerdictLabel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace trinor::check;

namespace {

constexpr int HelpTopic = 4;  // "Проверка схемы" in the help file

}  // namespace

TDesignCheckForm::TDesignCheckForm(const QString& baseDir, QWidget* parent)
    : QWidget(parent, Qt::Window), FBaseDir(baseDir)
{
    setObjectName(QStringLiteral("DesignCheckForm"));
    setWindowTitle(QStringLiteral("Проверка схемы"));
    // The program ends with its main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildLayout();
    Connect();
    trinor::Guarded(this, [this] {
        Refresh();
        SetTabOrder();
    });
    inputs->chip->setFocus();  // the keyboard starts at the first input
}

void TDesignCheckForm::BuildLayout()
{
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status->setAccessibleName(QStringLiteral("Расчёт"));
    status->setFocusPolicy(Qt::StrongFocus);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);

    // The verdict over all checks. A plain line for now: the top of the window is to be
    // reworked as a whole.
    overallCaption = new QLabel(QStringLiteral("Итог:"), this);
    overallCaption->setObjectName(QStringLiteral("overallCaption"));
    overall = new TVerdictLabel(this);
    overall->setObjectName(QStringLiteral("overall"));
    overall->setAccessibleName(QStringLiteral("Итог"));
    overallCaption->setBuddy(overall);
    auto* overallLine = new QHBoxLayout;
    overallLine->addWidget(overallCaption);
    overallLine->addWidget(overall);
    overallLine->addStretch(1);

    inputs = new TCheckInputs(this);

    auto* pictureBox = new QGroupBox(QStringLiteral("Разброс на шкале"), this);
    pictureBox->setObjectName(QStringLiteral("PictureBox"));
    picture = new TBandPicture(pictureBox);
    picture->setObjectName(QStringLiteral("BandPicture"));
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->addWidget(picture);

    figures = new TFigurePanel;
    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("FigureScroll"));
    FScroll->setWidget(figures);
    FScroll->setWidgetResizable(true);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setFocusPolicy(Qt::NoFocus);  // the figures in it are the tab stops
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    copyButton = new QPushButton(QStringLiteral("Копировать"), this);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setToolTip(QStringLiteral("Вся проверка текстом в буфер обмена (Ctrl+Shift+C)"));
    copyButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    helpButton = new QPushButton(QStringLiteral("Справка"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    helpButton->setToolTip(QStringLiteral("Что означают эти цифры (F1)"));
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    auto* left = new QVBoxLayout;
    left->addWidget(inputs);
    left->addWidget(pictureBox);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(FScroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copyButton);
    buttons->addWidget(helpButton);
    buttons->addWidget(closeButton);
    auto* root = new QVBoxLayout(this);
    root->addWidget(status);
    root->addLayout(overallLine);
    root->addLayout(body, 1);
    root->addLayout(buttons);

    // Wide enough for the figures beside the inputs; the sections scroll when it is short.
    const int line = fontMetrics().height();
    setMinimumSize(line * 56, line * 30);
    resize(line * 80, line * 64);
}

template <class Sender, class Signal, class Handler>
void TDesignCheckForm::Guard(Sender* sender, Signal signal, Handler handler)
{
    connect(sender, signal, this,
            [this, handler](auto&&... args) { trinor::Guarded(this, [&] { handler(args...); }); });
}

void TDesignCheckForm::Connect()
{
    Guard(inputs, &TCheckInputs::Changed, [this] { Refresh(); });
    Guard(figures, &TFigurePanel::Rebuilt, [this] { SetTabOrder(); });
    Guard(copyButton, &QPushButton::clicked, [this](bool) { CopyClick(); });
    Guard(helpButton, &QPushButton::clicked, [this](bool) { HelpClick(); });
    Guard(closeButton, &QPushButton::clicked, [this](bool) { close(); });

    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("helpAction"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    Guard(help, &QAction::triggered, [this](bool) { HelpClick(); });
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(escape);
    Guard(escape, &QAction::triggered, [this](bool) { close(); });
}

void TDesignCheckForm::CalculationChanged(const MainCalculation& calculation)
{
    FCalculation = calculation;
    const QSignalBlocker quiet(inputs);  // one refresh for all that changed
    inputs->SetVoltageMode(calculation.last.mode == trinor::design::Mode::Voltage);
    inputs->SetSeries(calculation.last.series);
    Refresh();
}

void TDesignCheckForm::Refresh()
{
    const CheckView view = Present(FCalculation, inputs->Read());
    status->setText(view.status);
    if (view.overall)
        overall->SetVerdict(*view.overall);
    overallCaption->setVisible(view.overall.has_value());
    overall->setVisible(view.overall.has_value());
    if (view.scale)
        picture->SetScale(*view.scale);
    else
        picture->Clear(view.status);
    figures->Show(view.sections);
    copyButton->setEnabled(FCalculation.done);
}

QString TDesignCheckForm::PlainText() const
{
    QStringList lines{windowTitle(), status->text()};
    if (overall->isVisibleTo(this))
        lines << OverallLine(overall->Shown());
    lines << inputs->title();
    lines << inputs->Lines();
    if (picture->HasScale())
        lines << BandLines(picture->Scale());
    lines << figures->Lines();
    return lines.join(u'\n') + u'\n';
}

void TDesignCheckForm::CopyClick() { QGuiApplication::clipboard()->setText(PlainText()); }

void TDesignCheckForm::HelpClick() { trinor::OpenHelpTopic(this, FBaseDir, HelpTopic); }

void TDesignCheckForm::SetTabOrder()
{
    QList<QWidget*> order{status};
    order << inputs->Fields() << figures->FocusOrder() << copyButton << helpButton << closeButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
