// Where the design check window stands: beside the main window until the user moves or resizes
// it, then where the user left it, in this run and the next.
#pragma once

#include "UserSettings.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QVariant>

#include <optional>

class QWidget;

namespace trinor {

// Frames (the window manager's borders and title bar included), in device-independent pixels.
struct SideBySide {
    QPoint main;  // the main window's frame; its own place unless the check needs room
    QRect check;  // the check window's frame
};

// The check beside the main window on the side with more room, both wholly on the screen's
// available area; the main window moves only as far as that needs. Where the screen is
// too narrow for both side by side but tall enough, the check goes above or below instead;
// where it holds neither, they overlap as little as they must.
SideBySide PlaceCheckBeside(const QRect& screen, const QRect& mainFrame, const QSize& checkFrame);

// A remembered frame pulled wholly onto the screen's available area, no larger than it.
QRect KeepOnScreen(const QRect& frame, const QRect& screen);

// A frame read back from the settings, if it is one at all: a rectangle of a sane size at a
// sane place (an edited or damaged file may hold anything).
std::optional<QRect> RememberedFrame(const QVariant& value);

// The key of the check window's frame in the user's settings.
inline constexpr char CheckFrameKey[] = "DesignCheck/frame";

// Places the check window (its parent) on every show from F3, and notices when the user
// moves or resizes it: the window system moved it to a frame other than the one it was given,
// and it has kept still there.
class TCheckPlacement : public QObject {
    Q_OBJECT

public:
    TCheckPlacement(QWidget* check, QWidget* main);
    ~TCheckPlacement() override;

    // Before the check is shown: beside the main window, or where the user left it. A window
    // already shown stays where it is.
    void BeforeShow();

    bool UserPlaced() const { return FUserFrame.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(const QMargins& margins);
    void SetFrame(const QRect& frame, const QMargins& margins);
    void Settled();

    QWidget* FCheck;
    QWidget* FMain;
    QSize FDefaultSize;               // the check's own size, before any placing
    QRect FPlanned;                   // the frame given by this class: anything else is the user's
    QMargins FAssumed;                // the frame margins that FPlanned was reckoned with
    bool FCorrected = false;          // the real margins replaced the assumed ones for this show
    std::optional<QRect> FUserFrame;  // where the user left the check, as a frame
    QTimer FSettle;  // runs from each move or resize of the shown check until it keeps still
};

}  // namespace trinor
