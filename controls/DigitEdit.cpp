#include "DigitEdit.h"

#include <QKeyEvent>

namespace {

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

TDigitEdit::TDigitEdit(QWidget* parent, QChar separator) : QLineEdit(parent), FSeparator(separator)
{
}

bool TDigitEdit::AcceptsKey(QChar key, const QString& text, QChar separator)
{
    if (key == u'\b' || key == u'\r' || (key >= u'0' && key <= u'9'))
        return true;
    if (key == u'-')
        return text.isEmpty();
    if (key == separator)
        return !text.contains(separator);
    return false;
}

QChar TDigitEdit::Filter(QChar key) const
{
    return AcceptsKey(key, text(), FSeparator) ? key : QChar(u'\0');
}

void TDigitEdit::keyPressEvent(QKeyEvent* event)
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
        const QChar key = Filter(typed.front());
        emit KeyPress(key);
        if (key == typed.front()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (!key.isNull())
            insert(QString(key));  // the filter put in another character for this one
        event->accept();
        return;
    }
    // Several characters at once, or one typed with a modifier: each is filtered on its own.
    TypeFiltered(typed);
    event->accept();
}

void TDigitEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method is typed text too; only its commit is inserted.
    const QString committed = event->commitString();
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
    TypeFiltered(committed);
    event->accept();
}

void TDigitEdit::TypeFiltered(const QString& typed)
{
    for (QChar typedKey : typed) {
        const QChar key = Filter(typedKey);
        emit KeyPress(key);
        if (key.isNull() || key == u'\r')
            continue;  // Enter reaches the owner only, as the key does
        if (key == u'\b')
            backspace();
        else
            insert(QString(key));
    }
}
