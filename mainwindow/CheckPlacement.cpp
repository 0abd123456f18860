// Where the design check window stands, and where the user left it.
#include "CheckPlacement.h"

#include "ErrorBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace trinor {

namespace {

constexpr int Gap = 8;  // between the two frames, where the screen has room for it
constexpr int SettleMs = 200;

struct Span {
    int main;
    int check;
};

// One axis in half-open coordinates: the screen from start to end, the main window at main,
// the check of the given length after the main window or before it.
Span Along(int start, int end, int main, int mainLength, int length, bool after)
{
    const int gap = std::clamp(end - start - mainLength - length, 0, Gap);
    if (after) {
        const int limit = end - length - gap - mainLength;
        if (main > limit)
            main = std::max(limit, start);
        return {main, std::clamp(main + mainLength + gap, start, end - length)};
    }
    const int limit = start + length + gap;
    if (main < limit)
        main = std::min(limit, end - mainLength);
    return {main, std::clamp(main - gap - length, start, end - length)};
}

// Across that axis the check lines up with the main window, within the screen.
int Across(int start, int end, int at, int length)
{
    return std::clamp(at, start, std::max(start, end - length));
}

QMargins FrameMargins(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The available area of the screen that holds most of a frame; the main window's screen when
// none does (the screen it was left on is gone).
QRect AvailableFor(const QRect& frame, const QWidget* main)
{
    const QScreen* best = main->screen();
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & frame;
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    return best->availableGeometry();
}

}  // namespace

SideBySide PlaceCheckBeside(const QRect& screen, const QRect& mainFrame, const QSize& checkFrame)
{
    const QSize size = checkFrame.boundedTo(screen.size());
    const int left = screen.x(), right = screen.x() + screen.width();
    const int top = screen.y(), bottom = screen.y() + screen.height();
    // A main window left partly off the screen comes wholly back onto it first.
    const QRect main(KeepOnScreen(mainFrame, screen).topLeft(), mainFrame.size());
    const bool sideways = main.width() + size.width() <= screen.width() ||
                          main.height() + size.height() > screen.height();
    if (sideways) {
        const bool onRight = right - (main.x() + main.width()) >= main.x() - left;
        const Span x = Along(left, right, main.x(), main.width(), size.width(), onRight);
        return {{x.main, main.y()},
                {{x.check, Across(top, bottom, main.y(), size.height())}, size}};
    }
    const bool below = bottom - (main.y() + main.height()) >= main.y() - top;
    const Span y = Along(top, bottom, main.y(), main.height(), size.height(), below);
    return {{main.x(), y.main}, {{Across(left, right, main.x(), size.width()), y.check}, size}};
}

QRect KeepOnScreen(const QRect& frame, const QRect& screen)
{
    const QSize size = frame.size().boundedTo(screen.size());
    return {{Across(screen.x(), screen.x() + screen.width(), frame.x(), size.width()),
             Across(screen.y(), screen.y() + screen.height(), frame.y(), size.height())},
            size};
}

std::optional<QRect> RememberedFrame(const QVariant& value)
{
    if (value.typeId() != QMetaType::QRect)
        return std::nullopt;
    const QRect frame = value.toRect();
    // Edges compared as stored, so that no width or height is computed from a wild value.
    constexpr int Far = 1'000'000;
    const auto sane = [](int edge) { return edge > -Far && edge < Far; };
    if (!sane(frame.left()) || !sane(frame.top()) || !sane(frame.right()) ||
        !sane(frame.bottom()) || frame.right() < frame.left() || frame.bottom() < frame.top())
        return std::nullopt;
    return frame;
}

std::unique_ptr<QSettings> UserSettings()
{
#ifdef Q_OS_WIN
    // An INI file under %APPDATA%, as on Linux a file, rather than the registry.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Trinor"),
                                       QCoreApplication::applicationName());
#else
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Trinor"),
                                       QCoreApplication::applicationName());
#endif
}

TCheckPlacement::TCheckPlacement(QWidget* check, QWidget* main)
    : QObject(check), FCheck(check), FMain(main), FDefaultSize(check->size()),
      FSettings(UserSettings())
{
    setObjectName(QStringLiteral("CheckPlacement"));
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMs);
    connect(&FSettle, &QTimer::timeout, this, [this] { Guarded(FCheck, [this] { Settled(); }); });
    FUserFrame = RememberedFrame(FSettings->value(QLatin1String(CheckFrameKey)));
    check->installEventFilter(this);
}

// The settings are written out as they go.
TCheckPlacement::~TCheckPlacement() = default;

void TCheckPlacement::BeforeShow()
{
    if (FCheck->isVisible())
        return;
    // A window not yet shown has no frame: until it has one, it gets one like the main window's.
    const QMargins own = FrameMargins(FCheck);
    FCorrected = false;
    Place(own.isNull() ? FrameMargins(FMain) : own);
}

void TCheckPlacement::Place(const QMargins& margins)
{
    if (FUserFrame) {
        SetFrame(KeepOnScreen(*FUserFrame, AvailableFor(*FUserFrame, FMain)), margins);
        return;
    }
    const SideBySide at = PlaceCheckBeside(FMain->screen()->availableGeometry(),
                                           FMain->frameGeometry(), FDefaultSize.grownBy(margins));
    if (at.main != FMain->frameGeometry().topLeft())
        FMain->move(at.main);
    SetFrame(at.check, margins);
}

void TCheckPlacement::SetFrame(const QRect& frame, const QMargins& margins)
{
    FAssumed = margins;
    FCheck->move(frame.topLeft());
    FCheck->resize(frame.size().shrunkBy(margins));
    // The window keeps its minimum size whatever it is asked for.
    FPlanned = QRect(frame.topLeft(), FCheck->size().grownBy(margins));
}

bool TCheckPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FCheck)
        return false;
    // The window system's changes only: the program's own (and its tests') are not the user's.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        event->spontaneous() && FCheck->isVisible())
        FSettle.start();
    else if (event->type() == QEvent::Hide && FSettle.isActive()) {
        FSettle.stop();
        Guarded(FCheck, [this] { Settled(); });
    }
    return false;
}

// The frame has kept still for a moment: the window manager framing the window as asked, or
// the user's own place and size. While a window is being framed, Qt reports passing states.
void TCheckPlacement::Settled()
{
    const QRect outer = FCheck->frameGeometry();
    const QRect inner = FCheck->geometry();
    const bool asked = inner.size() == FPlanned.size().shrunkBy(FAssumed);
    const QMargins real = FrameMargins(FCheck);
    if (asked && !FCorrected && !real.isNull() && real != FAssumed) {
        // Framed otherwise than assumed (a resizable window may get a grip the main window
        // lacks), and perhaps pushed back onto the screen for it: placed again, once.
        FCorrected = true;
        Place(real);
        return;
    }
    if (outer == FPlanned)
        return;
    FUserFrame = outer;
    FSettings->setValue(QLatin1String(CheckFrameKey), outer);
}

}  // namespace trinor
