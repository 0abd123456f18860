// A label that behaves as a link: underlined and blue, red under the mouse, shows its
// target as a tooltip and asks the desktop to open a web or mail address when clicked.
#pragma once

#include <QLabel>
#include <QString>

class TIReference : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Addres READ Addres WRITE SetAddres)

public:
    // Fixed capacities, in characters: longer texts are cut, never rejected.
    static constexpr int AddresCapacity = 64;
    static constexpr int HintCapacity = 72;
    static constexpr int LinkCapacity = 64;

    explicit TIReference(QWidget* parent = nullptr);

    // The address without scheme: a host name or a mail address.
    QString Addres() const { return FAddres; }
    // Stores the address cut to 64 characters, takes it as the caption when there is none
    // yet, and shows the full target as the tooltip.
    void SetAddres(const QString& value);

signals:
    // Raised after the link has been handed to the desktop.
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Notes the length of text and the position (from 1) of its first "@"; true when it has one.
    bool IsMailAddress(const QString& text);
    void Click();

    QString FAddres;
    quint8 FAddresLength = 0;
    quint8 FAtPos = 0;
    bool FPressed = false;
};
