// How a file that is not a regular one is named to the user, wherever the program refuses to read
// or write it.
#pragma once

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace trinor {

// «не обычный файл (канал FIFO)»
QString NotRegular(const QString& kind);

#ifdef Q_OS_UNIX
// «канал FIFO», «папка», …: the kind of file `mode` is, for NotRegular.
QString FileKindOf(mode_t mode);
#endif

}  // namespace trinor
