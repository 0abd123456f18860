#include "HelpStyle.h"

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace trinor {

namespace {

// The headings' navy, as on the reference sheet.
const QColor HeadingBlue(0x1a, 0x3c, 0x6e);

double Luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour with its hue kept, moved towards white on a dark background (towards black on
// a light one) until its contrast reaches `ratio` (4.5 : 1 for text, 3 : 1 for lines).
QColor Readable(const QColor& wanted, const QColor& background, double ratio = 4.5)
{
    const QColor far = Luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor colour = wanted;
    for (int step = 1; step <= 20 && Contrast(colour, background) < ratio; ++step) {
        const double t = step / 20.0;
        colour.setRgbF(wanted.redF() + (far.redF() - wanted.redF()) * t,
                       wanted.greenF() + (far.greenF() - wanted.greenF()) * t,
                       wanted.blueF() + (far.blueF() - wanted.blueF()) * t);
    }
    return colour;
}

}  // namespace

QString HelpStyleSheet(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor heading = Readable(HeadingBlue, base);
    const QColor link = Readable(palette.color(QPalette::Link), base);
    const QColor rule = Readable(palette.color(QPalette::Mid), base, 3);
    const QColor header = palette.color(QPalette::AlternateBase);
    return QStringLiteral("body { color: %1; }\n"
                          "h1, h2, h3 { color: %2; }\n"
                          "a { color: %3; }\n"
                          "table { border-color: %4; border-style: solid; }\n"
                          "th { background-color: %5; color: %1; }\n")
        .arg(text.name(), heading.name(), link.name(), rule.name(), header.name());
}

}  // namespace trinor
