/*
 * Gives each font as a list of families, of which Qt takes the first one installed, so the order
 * of the names is the order of preference. The size is in points and must be above zero.
 */
#include "DesignFonts.h"

namespace trinor {

QFont SansFont(int points)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(points);
    return font;
}

QFont SerifFont(int points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman CYR"), QStringLiteral("Times New Roman"),
                      QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPointSize(points);
    return font;
}

}  // namespace trinor
