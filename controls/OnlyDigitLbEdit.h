// The main entry: a number box (TDigitEdit's key filter) with a caption label above it,
// that reads its text as a single-precision number. Either decimal mark typed is taken as the
// separator in force, as the check window's boxes take it: "3.3" refused to "33" under a
// decimal comma would make the design ten times off without a word.
#pragma once

#include "DigitEdit.h"

#include <QLabel>
#include <QPointer>

class TOnlyDigitLbEdit : public TDigitEdit {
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

    // The character typing `key` puts in while the box holds `text`, or the null character
    // when it is refused: AcceptsKey's rule, "." and "," both standing for `separator`.
    static QChar Accepts(QChar key, const QString& text, QChar separator);

protected:
    QChar Filter(QChar key) const override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PlaceLabel();
    float FNumber = 0;
    QPointer<QLabel> FEditLabel;
};
