// A one-line edit box with a caption label above it that lets through only the keys
// that can form a decimal number, and reads its text as a single-precision number.
#pragma once

#include "DecimalSeparator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

class TOnlyDigitLbEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TOnlyDigitLbEdit(QWidget* parent = nullptr,
                              QChar separator = trinor::SystemDecimalSeparator());
    ~TOnlyDigitLbEdit() override;

    // The caption placed above the box, in the same parent.
    QLabel* EditLabel() const { return FEditLabel; }
    void SetCaption(const QString& caption);

    // The text as a number rounded to single precision. A text that is not a number, or a
    // number beyond even a double, empties the box and reads as 0; a number beyond single
    // precision only throws NumberTooLargeError and leaves the text as it is.
    float Number();
    // Stores the value and shows its plain number text.
    void SetNumber(float value);

    // Whether the filter lets `key` through while the box holds `text`.
    static bool AcceptsKey(QChar key, const QString& text, QChar separator);

signals:
    // Every typed character after filtering; a refused one arrives as the null character.
    void KeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PlaceLabel();
    // Inserts the characters of `typed` that the filter lets through, one by one.
    void TypeFiltered(const QString& typed);

    QChar FSeparator;
    float FNumber = 0;
    QPointer<QLabel> FEditLabel;
};
