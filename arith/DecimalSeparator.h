// The decimal separator of the user's regional settings, read in this one place.
#pragma once

#include <QChar>

namespace trinor {

// The system locale's decimal point, read once on first use.
QChar SystemDecimalSeparator();

}  // namespace trinor
