/*
 * Joins a number box to a caption label that is its sibling, not its child. Qt therefore does not
 * move, show, hide or disable the label along with the box, and the event handlers here pass those
 * changes on. Number and SetNumber convert between the text and a float.
 */
#include "OnlyDigitLbEdit.h"

#include "TrinorError.h"
#include "ValueText.h"

#include <QEvent>
#include <QLabel>

#include <cmath>

namespace {

constexpr int LabelSpacing = 3;  // pixels between the caption and the box

// Halfway between the largest float and 2^128: anything from here on rounds to infinity.
constexpr double SingleOverflow = 0x1.ffffffp127;

}  // namespace

TOnlyDigitLbEdit::TOnlyDigitLbEdit(QWidget* parent, QChar separator)
    : TDigitEdit(parent, separator), FEditLabel(new QLabel(parent))
{
    FEditLabel->setBuddy(this);
}

// The label belongs to the box's parent and would outlive the box. If the parent has deleted it
// first, the QPointer is null and the delete does nothing.
TOnlyDigitLbEdit::~TOnlyDigitLbEdit() { delete FEditLabel; }

float TOnlyDigitLbEdit::Number()
{
    double value = 0;
    try {
        value = trinor::ParseNumber(text(), Separator());
    } catch (const trinor::ConversionError&) {
        // Not a number, or one beyond even a double: both read as no number at all.
        clear();
        return 0;
    }
    // Tested before the cast, which would not report an overflow itself: 1e39 throws, 3.4e38 is
    // converted.
    if (std::fabs(value) >= SingleOverflow)
        throw trinor::NumberTooLargeError(
            QStringLiteral("Число «%1» слишком велико").arg(text()).toStdString());
    return static_cast<float>(value);
}

QChar TOnlyDigitLbEdit::Accepts(QChar key, const QString& text, QChar separator)
{
    if (key == u'.' || key == u',')
        key = separator;
    return AcceptsKey(key, text, separator) ? key : QChar(u'\0');
}

QChar TOnlyDigitLbEdit::Filter(QChar key) const { return Accepts(key, text(), Separator()); }

void TOnlyDigitLbEdit::SetCaption(const QString& caption)
{
    FEditLabel->setText(caption);
    PlaceLabel();
}

void TOnlyDigitLbEdit::SetNumber(float value)
{
    FNumber = value;
    setText(trinor::PlainNumber(value, Separator()));
}

bool TOnlyDigitLbEdit::event(QEvent* event)
{
    // The caption lives in the box's parent and goes where the box goes.
    const bool handled = TDigitEdit::event(event);
    if (FEditLabel) {
        switch (event->type()) {
        case QEvent::ParentChange:
            FEditLabel->setParent(parentWidget());
            // QWidget::setParent hides the label, so its visibility is set again to match the box.
            FEditLabel->setVisible(!isHidden());
            PlaceLabel();
            break;
        // These two events concern the box's own showing and hiding; when the common parent is
        // shown or hidden, the label follows without help.
        case QEvent::ShowToParent: FEditLabel->show(); break;
        case QEvent::HideToParent: FEditLabel->hide(); break;
        default: break;
        }
    }
    return handled;
}

void TOnlyDigitLbEdit::moveEvent(QMoveEvent* event)
{
    TDigitEdit::moveEvent(event);
    PlaceLabel();
}

void TOnlyDigitLbEdit::resizeEvent(QResizeEvent* event)
{
    TDigitEdit::resizeEvent(event);
    PlaceLabel();
}

void TOnlyDigitLbEdit::changeEvent(QEvent* event)
{
    TDigitEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        FEditLabel->setEnabled(isEnabled());
}

void TOnlyDigitLbEdit::PlaceLabel()
{
    if (!FEditLabel)
        return;
    // The height used below must already fit the current caption. With the box at y 40 and a label
    // 16 high, the label goes to 40 - 16 - 3 = 21.
    FEditLabel->adjustSize();
    FEditLabel->move(x(), y() - FEditLabel->height() - LabelSpacing);
}
