// A one-line edit box that lets through only the keys that can form a decimal number: the
// main entry's filter. A box with other rules (TNumberEdit) puts its own in Filter.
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
    // Every typed character after filtering, as it went in; a refused one arrives as the null
    // character.
    void KeyPress(QChar key);

protected:
    // The character that typing `key` puts in, or the null character when it is refused:
    // here `key` itself when AcceptsKey lets it through.
    virtual QChar Filter(QChar key) const;

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Inserts the characters of `typed` that the filter lets through, one by one.
    void TypeFiltered(const QString& typed);

    QChar FSeparator;
};
