#include "DesignColours.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace trinor {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// What the screen shows: eight bits a channel.
QColor Displayed(const QColor& colour) { return QColor::fromRgb(colour.rgb()); }

// The palette a control's own settings are laid over: its parent's, or the application's for
// a window. Its own text role is one of those settings, so darkness is judged on this one.
QPalette InheritedPalette(const QWidget* control)
{
    if (const QWidget* parent = control->parentWidget(); parent && !control->isWindow())
        return parent->palette();
    return QApplication::palette(control);
}

// Remembers what a control's text should be and reapplies it whenever the palette changes.
class TextPainter : public QObject {
public:
    static inline const QString Name = QStringLiteral("trinorTextPainter");

    explicit TextPainter(QWidget* control) : QObject(control), control(control)
    {
        setObjectName(Name);
        control->installEventFilter(this);
    }

    void Set(const QColor& wanted, QPalette::ColorRole text, QPalette::ColorRole background)
    {
        designed = wanted;
        textRole = text;
        backgroundRole = background;
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control) {
            switch (event->type()) {
            case QEvent::PaletteChange:
            case QEvent::ParentChange: Apply(); break;
            // Comes before the control has resolved the new palette, and not at all as a
            // PaletteChange when only roles we set ourselves changed: look again afterwards.
            case QEvent::ApplicationPaletteChange:
                QTimer::singleShot(0, this, [this] { Apply(); });
                break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply()
    {
        const QPalette basis = InheritedPalette(control);
        QColor background = control->palette().color(backgroundRole);
        // Styles shade a button's face lighter than its palette colour (Fusion by up to a
        // third under a dark scheme): light text must stand out against the lighter end.
        if (backgroundRole == QPalette::Button && IsDark(basis))
            background = background.lighter(140);
        const QColor colour = Readable(designed, basis, background);
        QPalette own = control->palette();
        if (own.color(textRole) == colour && own.isBrushSet(QPalette::Active, textRole))
            return;  // also ends the PaletteChange that setPalette itself sends
        own.setColor(textRole, colour);
        control->setPalette(own);
    }

    QWidget* control;
    QColor designed;
    QPalette::ColorRole textRole = QPalette::WindowText;
    QPalette::ColorRole backgroundRole = QPalette::Window;
};

}  // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor shown = Displayed(colour);
    return 0.2126 * Linear(shown.redF()) + 0.7152 * Linear(shown.greenF()) +
           0.0722 * Linear(shown.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QPalette& palette)
{
    return RelativeLuminance(palette.color(QPalette::Window)) <
           RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor Readable(const QColor& designed, const QPalette& palette, const QColor& background)
{
    if (!IsDark(palette))
        return designed;
    const double backgroundLuminance = RelativeLuminance(background);
    // Lighter than the background and far enough from it: once true, true for every lighter
    // shade of the same hue, so the least lightness that does it can be bisected.
    const auto readable = [&](const QColor& colour) {
        return RelativeLuminance(colour) >= backgroundLuminance &&
               ContrastRatio(colour, background) >= AimedContrast;
    };
    if (readable(designed))
        return designed;
    const float hue = std::max(designed.hslHueF(), 0.0f);  // -1 for greys
    const float saturation = designed.hslSaturationF();
    const auto shade = [&](double lightness) {
        return Displayed(QColor::fromHslF(hue, saturation, static_cast<float>(lightness)));
    };
    double dark = designed.lightnessF();
    double light = 1.0;
    if (!readable(shade(light)))
        return shade(light);  // nothing of this hue is readable here; white comes closest
    for (int step = 0; step < 20; ++step) {
        const double middle = (dark + light) / 2;
        (readable(shade(middle)) ? light : dark) = middle;
    }
    return shade(light);
}

void PaintText(QWidget* control, const QColor& designed, QPalette::ColorRole textRole,
               QPalette::ColorRole backgroundRole)
{
    auto* painter = dynamic_cast<TextPainter*>(
        control->findChild<QObject*>(TextPainter::Name, Qt::FindDirectChildrenOnly));
    if (!painter)
        painter = new TextPainter(control);
    painter->Set(designed, textRole, backgroundRole);
}

}  // namespace trinor
