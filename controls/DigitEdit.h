// A one-line edit box that lets through only the keys that can form a decimal number: the
// main entry's filter, for any box that takes a number (the entry, the design check's fields).
#pragma once

#include "DecimalSeparator.h"

#include <QLineEdit>

class TDigitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TDigitEdit(QWidget* parent = nullptr,
                        QChar separator = trinor::SystemDecimalSeparator());

    QChar Separator() const { return FSeparator; }

    // Whether the filter lets `key` through while the box holds `text`.
    static bool AcceptsKey(QChar key, const QString& text, QChar separator);

signals:
    // Every typed character after filtering; a refused one arrives as the null character.
    void KeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Inserts the characters of `typed` that the filter lets through, one by one.
    void TypeFiltered(const QString& typed);

    QChar FSeparator;
};
