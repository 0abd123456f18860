/*
 * Words the refusal of a file that is not a regular one: the type bits of a Unix mode pick the
 * kind, and NotRegular sets it in brackets.
 */
#include "FileKind.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace trinor {

QString NotRegular(const QString& kind) { return QStringLiteral("не обычный файл (%1)").arg(kind); }

#ifdef Q_OS_UNIX
QString FileKindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("канал FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("символьное устройство");
    if (S_ISBLK(mode))
        return QStringLiteral("блочное устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    // A regular file or a symbolic link would end up here too, as neither is tested for above.
    return QStringLiteral("особый файл");
}
#endif

}  // namespace trinor
