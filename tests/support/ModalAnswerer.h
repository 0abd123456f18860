// Answers the modal windows that a handler opens, the way a user would, and records
// what it saw. A box is answered with OK or Yes; a file dialog is handed to `onFileDialog`
// (cancelled when none is set). Anything left open too long fails the test instead of
// hanging it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

struct SeenBox {
    QString title;
    QMessageBox::Icon icon;
    QString text;
    Qt::TextFormat format = Qt::AutoText;  // how the box reads its text
};

class ModalAnswerer : public QObject {
public:
    ModalAnswerer()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, this, [this] { answer(); });
        poll.start();
    }

    QList<SeenBox> boxes;
    int fileDialogs = 0;
    std::function<void(QFileDialog*)> onFileDialog;
    // Any other modal window; left alone (and caught by the watchdog) when not set.
    std::function<void(QWidget*)> onOtherModal;
    int otherModals = 0;

    // A box with this title, icon and text was seen, and nothing else.
    bool sawOnly(const QString& title, QMessageBox::Icon icon, const QString& text) const
    {
        return boxes.size() == 1 && boxes[0].title == title && boxes[0].icon == icon &&
               boxes[0].text == text;
    }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            waited = 0;
            return;
        }
        if (modal != current) {
            current = modal;
            waited = 0;
            // A dialog shown again (the save dialog is kept) is answered again.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                QObject::connect(dialog, &QDialog::finished, this, &ModalAnswerer::forget,
                                 Qt::UniqueConnection);
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.append({box->windowTitle(), box->icon(), box->text(), box->textFormat()});
                QAbstractButton* button = box->button(QMessageBox::Ok);
                if (!button)
                    button = box->button(QMessageBox::Yes);
                if (button)
                    button->click();
                return;
            }
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                ++fileDialogs;
                if (onFileDialog)
                    onFileDialog(dialog);
                else
                    dialog->reject();
                return;
            }
            if (onOtherModal) {
                ++otherModals;
                onOtherModal(modal);
                return;
            }
        }
        // Watchdog: 5 s on one modal window means nobody is going to answer it.
        if (++waited > 500) {
            QTest::qFail("a modal window stayed open", __FILE__, __LINE__);
            modal->close();
        }
    }

    void forget() { current = nullptr; }

    QTimer poll;
    QPointer<QWidget> current;
    int waited = 0;
};

// Types a file name into Qt's own file dialog and confirms it.
inline void ChooseFile(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}
