// A number box for the design check's fields. Unlike the main entry it takes "," and "." alike
// (the keypad's decimal key too) as its decimal separator and shows its own, takes a number
// with an exponent ("2,5e-3"), and tidies pasted text: a lone "." or "," becomes the
// separator, spaces around the number go. Pasted text is not filtered otherwise: what is no
// number reads as NaN, for the check to say so.
#pragma once

#include "DigitEdit.h"

#include <optional>

class TNumberEdit : public TDigitEdit {
    Q_OBJECT

public:
    explicit TNumberEdit(QWidget* parent = nullptr,
                         QChar separator = trinor::SystemDecimalSeparator());

    // What typing `key` over the characters [from, to) of `text` puts in: `key`, the separator
    // for either decimal mark, or the null character when the key is refused. A key is taken
    // when the text it makes is still a number being written ([-]digits[sep digits][e[+|-]
    // digits], an exponent only after a digit); a digit also when the text is none already,
    // so that a pasted text can be mended.
    static QChar Accepts(QChar key, const QString& text, qsizetype from, qsizetype to,
                         QChar separator);
    // Whether `text` is a number being written, as Accepts means it.
    static bool InTheMaking(const QString& text, QChar separator);
    // The text as the box keeps it: white space around it dropped, a lone "." or "," made the
    // separator, the minus sign of our figures (U+2212) made "-".
    static QString Normalised(const QString& text, QChar separator);

    // The number: nullopt when empty, NaN when the text is not a number, plus or minus
    // infinity for a well-formed number beyond a double ("1e400").
    std::optional<double> Value() const;

    // Wide enough for the placeholder and a ten-character number, as high as its font needs.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    QChar Filter(QChar key) const override;
};
