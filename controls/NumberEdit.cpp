/*
 * Edits a number, with or without an exponent, that reaches the box by two routes. A typed key
 * goes through Filter to Accepts, which judges the text the key would make; pasted or set text is
 * only tidied by the validator. Value reads whatever stands in the box, so text that is no number
 * surfaces there and not on entry.
 */
#include "NumberEdit.h"

#include "TrinorError.h"
#include "ValueText.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// QLineEdit's own margins around its text, in pixels (its size hint adds the same).
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsMark(QChar c) { return c == u'.' || c == u','; }

// Tidies every text the box gets, pasted, dropped or set, before the box takes it. It refuses
// nothing: a text that is no number stays, for the check to name it.
class TNormaliser : public QValidator {
public:
    TNormaliser(QChar separator, QObject* parent) : QValidator(parent), FSeparator(separator) {}

    State validate(QString& input, int& pos) const override
    {
        const QString normal = TNumberEdit::Normalised(input, FSeparator);
        if (normal != input) {
            // The caret keeps its place among the characters that stay.
            qsizetype lead = 0;
            while (lead < input.size() && input[lead].isSpace())
                ++lead;
            // Dropped leading spaces shift the caret: in "  12" with the caret at 4 it lands at 2.
            // The clamp serves a caret that stood inside the removed space at either end.
            pos = static_cast<int>(std::clamp<qsizetype>(pos - lead, 0, normal.size()));
            input = normal;
        }
        return Acceptable;
    }

private:
    QChar FSeparator;
};

}  // namespace

TNumberEdit::TNumberEdit(QWidget* parent, QChar separator) : TDigitEdit(parent, separator)
{
    setValidator(new TNormaliser(separator, this));
}

// Walks once over sign, digits, separator, digits and exponent, and succeeds when nothing is left
// over. Unfinished texts must pass or they could never be typed: "", "-", "," and "2e-" all do. A
// leading "+" does not, since a plus is taken only after the "e".
bool TNumberEdit::InTheMaking(const QString& text, QChar separator)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    if (i < size && text[i] == u'-')
        ++i;
    bool digit = false;
    for (; i < size && IsDigit(text[i]); ++i)
        digit = true;
    if (i < size && text[i] == separator)
        for (++i; i < size && IsDigit(text[i]); ++i)
            digit = true;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        if (!digit)
            return false;
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        while (i < size && IsDigit(text[i]))
            ++i;
    }
    return i == size;
}

QChar TNumberEdit::Accepts(QChar key, const QString& text, qsizetype from, qsizetype to,
                           QChar separator)
{
    // Backspace and Enter must return here, as the character test below would refuse them.
    if (key == u'\b' || key == u'\r')
        return key;
    if (IsMark(key))
        key = separator;
    const bool digit = IsDigit(key);
    if (!digit && key != separator && key != u'-' && key != u'+' && key != u'e' && key != u'E')
        return QChar(u'\0');
    QString made = text;
    // The key replaces the selection, or is inserted when from equals to. With a comma as
    // separator, "." typed at the end of "2,5" would make "2,5," and is refused; typed over the
    // selected "," it makes "2,5" again and passes.
    made.replace(from, to - from, key);
    if (InTheMaking(made, separator) || (digit && !InTheMaking(text, separator)))
        return key;
    return QChar(u'\0');
}

QString TNumberEdit::Normalised(const QString& text, QChar separator)
{
    QString normal = text.trimmed();
    normal.replace(QChar(0x2212), u'-');
    const qsizetype marks = normal.count(u'.') + normal.count(u',');
    // Two marks ("1,234.5", "1.000.000") say nothing sure about which is the decimal one.
    if (marks == 1)
        for (QChar& c : normal)
            if (IsMark(c))
                c = separator;
    return normal;
}

std::optional<double> TNumberEdit::Value() const
{
    const QString shown = text().trimmed();
    if (shown.isEmpty())
        return std::nullopt;
    // Failures of ParseNumber become values here, so a caller has to test for NaN and infinity
    // before calculating with the result.
    try {
        return trinor::ParseNumber(shown, Separator());
    } catch (const trinor::NumberTooLargeError&) {
        // Well-formed, only beyond a double: the check says "too large", not "not a number".
        const double infinity = std::numeric_limits<double>::infinity();
        return shown.startsWith(u'-') ? -infinity : infinity;
    } catch (const trinor::ConversionError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

QChar TNumberEdit::Filter(QChar key) const
{
    // Without a selection both ends are the caret, so Accepts tries an insertion.
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype to = hasSelectedText() ? selectionEnd() : cursorPosition();
    return Accepts(key, text(), from, to, Separator());
}

QSize TNumberEdit::minimumSizeHint() const
{
    // Polishing can change the font, so it has to come before the font is measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const QString number = QStringLiteral("-000000") + Separator() + QStringLiteral("00");
    const int textWidth =
        std::max(metrics.horizontalAdvance(placeholderText()), metrics.horizontalAdvance(number));
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    const QSize inside(textWidth + 2 * HorizontalMargin + text.left() + text.right() +
                           contents.left() + contents.right(),
                       metrics.height() + 2 * VerticalMargin + text.top() + text.bottom() +
                           contents.top() + contents.bottom());
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The inside size covers text and margins only; the style adds its frame around it.
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, this);
    // Never lower than the box's own natural height.
    return {needed.width(), std::max(needed.height(), QLineEdit::sizeHint().height())};
}

// The larger of each dimension is taken, so a long placeholder widens the preferred size as well
// as the minimum.
QSize TNumberEdit::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }
