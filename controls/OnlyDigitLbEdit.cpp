#include "OnlyDigitLbEdit.h"

#include "TrinorError.h"
#include "ValueText.h"

#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace {

constexpr int LabelSpacing = 3;  // pixels between the caption and the box

// Halfway between the largest float and 2^128: anything from here on rounds to infinity.
constexpr double SingleOverflow = 0x1.ffffffp127;

bool IsEditingShortcut(QKeyEvent* event)
{
    static constexpr QKeySequence::StandardKey editing[] = {QKeySequence::Undo,
                                                            QKeySequence::Redo,
                                                            QKeySequence::Cut,
                                                            QKeySequence::Copy,
                                                            QKeySequence::Paste,
                                                            QKeySequence::SelectAll,
                                                            QKeySequence::Deselect,
                                                            QKeySequence::DeleteEndOfLine,
                                                            QKeySequence::DeleteStartOfWord,
                                                            QKeySequence::DeleteEndOfWord,
                                                            QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey key : editing)
        if (event->matches(key))
            return true;
    return false;
}

}  // namespace

TOnlyDigitLbEdit::TOnlyDigitLbEdit(QWidget* parent, QChar separator)
    : QLineEdit(parent), FSeparator(separator), FEditLabel(new QLabel(parent))
{
    FEditLabel->setBuddy(this);
}

TOnlyDigitLbEdit::~TOnlyDigitLbEdit() { delete FEditLabel; }

float TOnlyDigitLbEdit::Number()
{
    double value = 0;
    try {
        value = trinor::ParseNumber(text(), FSeparator);
    } catch (const trinor::ConversionError&) {
        // Not a number, or one beyond even a double: both read as no number at all.
        clear();
        return 0;
    }
    if (std::fabs(value) >= SingleOverflow)
        throw trinor::NumberTooLargeError(
            QStringLiteral("Число «%1» слишком велико").arg(text()).toStdString());
    return static_cast<float>(value);
}

void TOnlyDigitLbEdit::SetCaption(const QString& caption)
{
    FEditLabel->setText(caption);
    PlaceLabel();
}

void TOnlyDigitLbEdit::SetNumber(float value)
{
    FNumber = value;
    setText(trinor::PlainNumber(value, FSeparator));
}

bool TOnlyDigitLbEdit::AcceptsKey(QChar key, const QString& text, QChar separator)
{
    if (key == u'\b' || key == u'\r' || (key >= u'0' && key <= u'9'))
        return true;
    if (key == u'-')
        return text.isEmpty();
    if (key == separator)
        return !text.contains(separator);
    return false;
}

void TOnlyDigitLbEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Backspace) {
        emit KeyPress(event->key() == Qt::Key_Backspace ? u'\b' : u'\r');
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (arrows, Delete) or a control code, and the box's editing
    // shortcuts (Ctrl+V, Ctrl+Z, ...) are commands, not characters, and are left to the box.
    if (typed.isEmpty() || typed.front().category() == QChar::Other_Control ||
        IsEditingShortcut(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed.size() == 1 && plain) {
        const QChar key = typed.front();
        const bool accepted = AcceptsKey(key, text(), FSeparator);
        emit KeyPress(accepted ? key : QChar(u'\0'));
        if (accepted)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    // Several characters at once, or one typed with a modifier: each is filtered on its own.
    TypeFiltered(typed);
    event->accept();
}

void TOnlyDigitLbEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method is typed text too; only its commit is inserted.
    const QString committed = event->commitString();
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
    TypeFiltered(committed);
    event->accept();
}

void TOnlyDigitLbEdit::TypeFiltered(const QString& typed)
{
    for (QChar key : typed) {
        const bool accepted = AcceptsKey(key, text(), FSeparator);
        emit KeyPress(accepted ? key : QChar(u'\0'));
        if (!accepted || key == u'\r')
            continue;  // Enter reaches the owner only, as the key does
        if (key == u'\b')
            backspace();
        else
            insert(QString(key));
    }
}

bool TOnlyDigitLbEdit::event(QEvent* event)
{
    // The caption lives in the box's parent and goes where the box goes.
    const bool handled = QLineEdit::event(event);
    if (FEditLabel) {
        switch (event->type()) {
        case QEvent::ParentChange:
            FEditLabel->setParent(parentWidget());
            FEditLabel->setVisible(!isHidden());
            PlaceLabel();
            break;
        case QEvent::ShowToParent: FEditLabel->show(); break;
        case QEvent::HideToParent: FEditLabel->hide(); break;
        default: break;
        }
    }
    return handled;
}

void TOnlyDigitLbEdit::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    PlaceLabel();
}

void TOnlyDigitLbEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceLabel();
}

void TOnlyDigitLbEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        FEditLabel->setEnabled(isEnabled());
}

void TOnlyDigitLbEdit::PlaceLabel()
{
    if (!FEditLabel)
        return;
    FEditLabel->adjustSize();
    FEditLabel->move(x(), y() - FEditLabel->height() - LabelSpacing);
}
