// Colour schemes for the tests, and how to read a colour off a rendered widget.
#pragma once

#include "DesignColours.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

// Qt's Fusion style in its well-known dark scheme, as dark desktops set it.
inline QPalette DarkFusionPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor grey(0x80, 0x80, 0x80);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::ToolTipBase, Qt::white);
    dark.setColor(QPalette::ToolTipText, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::PlaceholderText, grey);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, grey);
    return dark;
}

// Switches the whole application to Fusion with the given palette (the style's own light one
// when `dark` is false), as a desktop's change of scheme does.
inline void UseFusion(bool dark)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark ? DarkFusionPalette() : QApplication::style()->standardPalette());
}

// What a rendered widget shows: the colour that fills most of it (its background) and, of
// all the others, the one of highest contrast against it (the core of its text or lines).
struct RenderedColours {
    QColor background;
    QColor ink;
    QSet<QRgb> all;
    double contrast() const { return trinor::ContrastRatio(ink, background); }
    // Whether some pixel shows exactly `colour` (text edges blend; its core does not).
    bool shows(const QColor& colour) const { return all.contains(colour.rgb()); }
};

inline RenderedColours Rendered(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    RenderedColours seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        seen.all.insert(it.key());
        if (it.value() > most) {
            most = it.value();
            seen.background = QColor::fromRgb(it.key());
        }
    }
    seen.ink = seen.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor colour = QColor::fromRgb(it.key());
        if (trinor::ContrastRatio(colour, seen.background) > seen.contrast())
            seen.ink = colour;
    }
    return seen;
}
