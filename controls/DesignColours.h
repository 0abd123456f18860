// The colours the design fixes, in one place, and the one rule that keeps them readable
// under a dark colour scheme.
//
// The rule: under a light palette every colour is exactly the designed one. Under a dark
// palette (its window colour darker than its window-text colour) a colour keeps its hue and
// is lightened just until its contrast ratio (WCAG 2) against the background it is drawn on
// reaches AimedContrast (7 : 1), so that small text as drawn keeps MinimumContrast (4.5 : 1,
// AA for normal text).
//
// How to use it:
//   - A control's text, kept right for good:
//         trinor::PaintText(label, trinor::colours::Maroon);
//         trinor::PaintText(button, trinor::colours::Maroon, QPalette::ButtonText,
//         QPalette::Button);
//     The colour is adapted now and again on every palette change of the control, its parents
//     or the application (the desktop switching its scheme). A hover colour is one more call
//     with the other designed colour; the latest call wins.
//   - Drawing with QPainter (a picture of your own): ask at paint time,
//         painter.setPen(trinor::Readable(trinor::colours::Navy, palette(),
//                                         palette().color(backgroundRole())));
//     and repaint when the palette changes:
//         void changeEvent(QEvent* e) override
//         {
//             if (e->type() == QEvent::PaletteChange) update();
//             QWidget::changeEvent(e);
//         }
//     A widget receives QEvent::PaletteChange after its palette has been resolved, whether its
//     own, a parent's or the application's palette changed, so that one case is enough: do not
//     read palette() on QEvent::ApplicationPaletteChange, which may come before resolution.
//   - Text in the palette's own colours (QPalette::WindowText, QPalette::Text) needs nothing.
//   - A fixed background of its own (the cream report) keeps its own fixed text colour: the rule
//     is for colours drawn on the palette's backgrounds.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace trinor {

namespace colours {

inline const QColor Maroon{0x80, 0x00, 0x00};  // values on the schematic, "Считать !"
inline const QColor Navy{0x00, 0x00, 0x80};    // "Благодарности:"
inline const QColor Black{0x00, 0x00, 0x00};   // "Итог расчёта", the thanks line at rest
inline const QColor Blue{0x00, 0x00, 0xFF};    // a link at rest
inline const QColor Red{0xFF, 0x00, 0x00};     // a link or the thanks line under the mouse
inline const QColor Cream{0xFF, 0xFB, 0xF0};   // the report's background, under black text

}  // namespace colours

inline constexpr double MinimumContrast = 4.5;
// What the dark rule aims the colour itself at. An 8-point glyph at 1x shows its full colour in
// hardly a pixel: its one-pixel strokes blend with the background. Measured on the schematic's
// values under Adwaita-dark, a colour of exactly 4.5 : 1 is drawn at 4.2 : 1 at the glyphs'
// brightest pixel and about 3.1 : 1 across a typical stroke; aimed at 7 : 1, the typical
// stroke reaches 4.6 : 1.
inline constexpr double AimedContrast = 7.0;

// WCAG 2 relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);
// WCAG 2 contrast ratio, 1 (same luminance) to 21 (black on white); symmetric.
double ContrastRatio(const QColor& a, const QColor& b);
// A palette is dark when its window colour is darker than its window-text colour.
bool IsDark(const QPalette& palette);

// The colour to draw `designed` with on `background` under `palette`: exactly `designed`
// under a light palette; under a dark one the same hue, lightened until it reaches
// AimedContrast against `background` (white at the most).
QColor Readable(const QColor& designed, const QPalette& palette, const QColor& background);

// Gives the text of `control` (its `textRole`, drawn on its `backgroundRole`) the designed
// colour by the rule above, and keeps it so on every later palette change.
void PaintText(QWidget* control, const QColor& designed,
               QPalette::ColorRole textRole = QPalette::WindowText,
               QPalette::ColorRole backgroundRole = QPalette::Window);

}  // namespace trinor
