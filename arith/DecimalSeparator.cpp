#include "DecimalSeparator.h"

#include <QLocale>
#include <QString>

namespace trinor {

QChar SystemDecimalSeparator()
{
    static const QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        // Every locale we know uses one character; fall back to the point otherwise.
        return point.size() == 1 ? point.front() : QChar(u'.');
    }();
    return separator;
}

}  // namespace trinor
