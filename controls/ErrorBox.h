// The application's error box and the guard that every event handler runs in, so that
// no exception unwinds through Qt's frames.
#pragma once

#include <QString>
#include <QWidget>

#include <exception>

namespace trinor {

// The application title: the task-bar text and the error box's caption.
QString ApplicationTitle();

// The failure's message with a full stop added when its last character comes after ".".
QString ErrorBoxText(const QString& message);

// A modal box with the error icon, one OK button, titled with the application title.
void ShowApplicationError(QWidget* parent, const QString& message) noexcept;

// Runs a handler; a failure ends it and is reported in the application's error box.
template <class Handler> void Guarded(QWidget* parent, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowApplicationError(parent, QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowApplicationError(parent, QStringLiteral("Неизвестная ошибка"));
    }
}

}  // namespace trinor
