// Stand-ins for what lies outside the program in GUI tests: the desktop that opens
// addresses, and a watch on whether a window is blocked by a modal one.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop: records every address it is asked to open
// (QDesktopServices::setUrlHandler(scheme, &catcher, "open")).
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Whether a window is blocked by a modal one, as Qt tells it. Installed on the application,
// it watches only the objects named `only` (all when empty).
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QString only = QString()) : only(std::move(only)) {}

    bool blocked = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!only.isEmpty() && watched->objectName() != only)
            return false;
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }

private:
    QString only;
};
