// The help page's look, taken from the palette so that it stays readable under a dark
// colour scheme as well as a light one.
#pragma once

#include <QString>

class QPalette;

namespace trinor {

// A style sheet for the help document: text, headings, links and tables in colours that
// read on the palette's base colour.
QString HelpStyleSheet(const QPalette& palette);

}  // namespace trinor
