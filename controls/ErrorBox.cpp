#include "ErrorBox.h"

#include <QMessageBox>

namespace trinor {

QString ApplicationTitle() { return QStringLiteral("Тринор"); }

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ShowApplicationError(QWidget* parent, const QString& message) noexcept
{
    try {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message),
                        QMessageBox::Ok, parent);
        // Failures name files and what was typed: text, never markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing sensible is left to do when even the box cannot be shown.
    }
}

}  // namespace trinor
