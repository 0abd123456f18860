/*
 * Builds a short style sheet from the palette, writing colours by name. Headings, links and table
 * borders first pass through Readable against the base colour; the text and the header cells'
 * background come from the palette unchanged.
 */
#include "HelpStyle.h"

#include "DesignColours.h"

#include <QPalette>

namespace trinor {

QString HelpStyleSheet(const QPalette& palette)
{
    // The page is drawn on the palette's base colour; fixed colours follow the dark rule.
    const QColor base = palette.color(QPalette::Base);
    const QColor heading = Readable(colours::Navy, palette, base);
    const QColor link = Readable(palette.color(QPalette::Link), palette, base);
    const QColor rule = Readable(palette.color(QPalette::Mid), palette, base);
    // %1 is used twice, so header cells share the body's text colour. The arguments fill %1 to %5
    // in order.
    return QStringLiteral("body { color: %1; }\n"
                          "h1, h2, h3 { color: %2; }\n"
                          "a { color: %3; }\n"
                          "table { border-color: %4; border-style: solid; }\n"
                          "th { background-color: %5; color: %1; }\n")
        .arg(palette.color(QPalette::Text).name(), heading.name(), link.name(), rule.name(),
             palette.color(QPalette::AlternateBase).name());
}

}  // namespace trinor
