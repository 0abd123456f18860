// The number boxes under random key sequences: characters of every kind, with and without Alt,
// Meta or Ctrl, several characters in one key event, input-method text, Backspace, Delete,
// caret moves, selections, undo and redo, and Enter, sent as the window system would to a real
// TOnlyDigitLbEdit (the main entry) and then, the same keys, to a real TNumberEdit (the design
// check's fields). (Pasting is not a key: the entry does not filter pasted text, by design.)
//
// The entry, after every key:
//   - the filter's verdict is the entry's rule (digits, Backspace and Enter always, "-" into an
//     empty box, either decimal mark as the separator while the text has none), written out
//     here again and agreeing with Accepts; the owner's key event carries the character that
//     went in (the separator for either mark), or the null character for a refused one;
//   - a refused character leaves the text as it was;
//   - the text holds only digits, at most one separator and at most one "-";
//   - the text is a number ParseNumber reads, or one that Number clears: "", "-", or a text
//     with its "-" after other characters (the filter looks at the whole text, not at the
//     caret, so Home then a digit gives "5-").
// On Enter, Number either reads the text, or clears such a text or a number beyond even a
// double, or refuses a number beyond single precision and leaves the text alone.
//
// The check's field, after every key:
//   - the filter's verdict and character are the ones Accepts gives for the caret or the
//     selection, and the owner's key event carries that character (the separator for either
//     decimal mark), or the null character;
//   - a refused character leaves the text as it was, a taken one replaces the selection;
//   - a taken character other than a digit leaves a number being written (InTheMaking);
//   - the text holds only digits, the separator, "-", "+", "e" and "E", and is its own
//     normal form;
//   - Value is nullopt for an empty text, ParseNumber's number when it reads one, plus or minus
//     infinity when it is too large for a double, NaN otherwise.
//
// Input: one byte selecting the separator, then key operations of one to three bytes each.
#include "FuzzCheck.h"
#include "NumberEdit.h"
#include "OnlyDigitLbEdit.h"
#include "TrinorError.h"
#include "ValueText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr double SingleOverflow = 0x1.ffffffp127;

struct Entry {
    std::unique_ptr<TDigitEdit> edit;
    TOnlyDigitLbEdit* main = nullptr;  // one of the two is the box
    TNumberEdit* number = nullptr;
    QChar separator;
    QChar lastKey;
    int keyEvents = 0;
    // Qt 6.4's QLineEdit can corrupt its text on undo after a redo that restored a replaced
    // selection (a typed "2" lands in front, a later undo brings back U+0000): from the first
    // undo or redo on, only what our code controls is checked.
    bool undone = false;
};

Entry* entries[2];  // the main entry, by separator
Entry* fields[2];   // the check's field, by separator

// Characters a user might type: the ones that matter, and ones that must be refused or type
// nothing: control characters, a soft hyphen, a zero-width joiner, a private-use character,
// a byte-order mark.
constexpr char16_t Typed[32] = {
    u'0',    u'1',    u'2',      u'5',      u'9',      u',',      u'.',      u'-',
    u'+',    u'e',    u'E',      u' ',      u'a',      u'я',      u'\u00b5', u'/',
    u'3',    u'4',    u'6',      u'7',      u'8',      u'\b',     u'\r',     u'\t',
    u'\x7f', u'\x1b', u'\u00ad', u'\u200d', u'\ue000', u'\ufeff', u'\u066b', u'\uff11'};

bool Readable(const QString& text, QChar separator)
{
    try {
        trinor::ParseNumber(text, separator);
        return true;
    } catch (const trinor::NumberTooLargeError&) {
        return true;  // a number, only too large (Number clears one beyond a double)
    } catch (const trinor::ConversionError&) {
        return false;
    }
}

// The entry's rule, as the main window's filter states it, with either mark for the separator.
QChar EntryTakes(QChar c, const QString& text, QChar separator)
{
    if (c == u'\b' || c == u'\r' || (c >= u'0' && c <= u'9'))
        return c;
    if (c == u'-')
        return text.isEmpty() ? c : QChar();
    if (c == u'.' || c == u',')
        return text.contains(separator) ? QChar() : separator;
    return QChar();
}

// What the filter can let through and Number then clears.
bool ClearedByNumber(const QString& text)
{
    return text.isEmpty() || text == u"-" || text.indexOf(u'-') > 0;
}

void CheckField(const Entry& entry, const QString& context)
{
    const QString text = entry.edit->text();
    const std::string where = context.toStdString() + " text " + fuzzcheck::Show(text);
    for (const QChar c : text)
        FUZZ_REQUIRE((c >= u'0' && c <= u'9') || c == entry.separator || c == u'-' || c == u'+' ||
                         c == u'e' || c == u'E',
                     where);
    FUZZ_REQUIRE(TNumberEdit::Normalised(text, entry.separator) == text, where);
    const std::optional<double> value = entry.number->Value();
    if (text.isEmpty()) {
        FUZZ_REQUIRE(!value, where);
        return;
    }
    FUZZ_REQUIRE(value.has_value(), where);
    try {
        const double parsed = trinor::ParseNumber(text, entry.separator);
        FUZZ_REQUIRE(*value == parsed || (std::isnan(parsed) && std::isnan(*value)), where);
    } catch (const trinor::NumberTooLargeError&) {
        FUZZ_REQUIRE(std::isinf(*value) && (*value < 0) == text.startsWith(u'-'), where);
    } catch (const trinor::ConversionError&) {
        FUZZ_REQUIRE(std::isnan(*value), where);
    }
}

void CheckText(const Entry& entry, const QString& context)
{
    if (entry.number) {
        CheckField(entry, context);
        return;
    }
    const QString text = entry.edit->text();
    int separators = 0, minus = 0;
    for (const QChar c : text) {
        FUZZ_REQUIRE((c >= u'0' && c <= u'9') || c == entry.separator || c == u'-',
                     context.toStdString() + " text " + fuzzcheck::Show(text));
        separators += c == entry.separator;
        minus += c == u'-';
    }
    FUZZ_REQUIRE(separators <= 1 && minus <= 1,
                 context.toStdString() + " text " + fuzzcheck::Show(text));
    FUZZ_REQUIRE(Readable(text, entry.separator) != ClearedByNumber(text),
                 context.toStdString() + " text " + fuzzcheck::Show(text));
}

void Send(Entry& entry, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(entry.edit.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(entry.edit.get(), &release);
}

void TypeCharacter(Entry& entry, QChar c)
{
    const QString before = entry.edit->text();
    if (!c.isPrint()) {
        // Types nothing the box may hold, whether the filter or the box itself refuses it.
        Send(entry, Qt::Key_unknown, Qt::NoModifier, QString(c));
        FUZZ_REQUIRE(entry.edit->text() == before,
                     "unprintable " + fuzzcheck::Show(QString(c)) + " into " +
                         fuzzcheck::Show(before) + " gives " + fuzzcheck::Show(entry.edit->text()));
        return;
    }
    const qsizetype from =
        entry.edit->hasSelectedText() ? entry.edit->selectionStart() : entry.edit->cursorPosition();
    const qsizetype to =
        entry.edit->hasSelectedText() ? entry.edit->selectionEnd() : entry.edit->cursorPosition();
    const QChar goesIn = entry.number ? TNumberEdit::Accepts(c, before, from, to, entry.separator)
                                      : EntryTakes(c, before, entry.separator);
    if (!entry.number)
        FUZZ_REQUIRE(TOnlyDigitLbEdit::Accepts(c, before, entry.separator) == goesIn,
                     "the entry's rule for " + fuzzcheck::Show(QString(c)) + " into " +
                         fuzzcheck::Show(before));
    const bool accepted = !goesIn.isNull();
    const int selected = static_cast<int>(entry.edit->selectedText().size());
    const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
    entry.keyEvents = 0;
    Send(entry, key, Qt::NoModifier, QString(c));
    const QString context = QStringLiteral("typed %1 into %2").arg(c).arg(before);
    FUZZ_REQUIRE(entry.keyEvents == 1, context.toStdString());
    FUZZ_REQUIRE(entry.lastKey == goesIn, context.toStdString());
    // The one character goes in (unless undo and redo have confused QLineEdit, see Entry).
    if (!accepted)
        FUZZ_REQUIRE(entry.edit->text() == before,
                     context.toStdString() + " gives " + fuzzcheck::Show(entry.edit->text()));
    else if (!entry.undone)
        FUZZ_REQUIRE(entry.edit->text().size() == before.size() - selected + 1 ||
                         entry.edit->text().size() == entry.edit->maxLength(),
                     context.toStdString() + " gives " + fuzzcheck::Show(entry.edit->text()));
    if (entry.number && accepted && !entry.undone) {
        const QString made = QString(before).replace(from, to - from, goesIn);
        FUZZ_REQUIRE(entry.edit->text() == made,
                     context.toStdString() + " gives " + fuzzcheck::Show(entry.edit->text()));
        FUZZ_REQUIRE(goesIn.isDigit() || TNumberEdit::InTheMaking(made, entry.separator),
                     context.toStdString() + " gives " + fuzzcheck::Show(made));
    }
}

void PressEnter(Entry& entry)
{
    const QString before = entry.edit->text();
    entry.keyEvents = 0;
    Send(entry, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    FUZZ_REQUIRE(entry.keyEvents == 1 && entry.lastKey == u'\r', fuzzcheck::Show(before));
    if (entry.number) {  // Enter leaves the field's text alone; CheckField reads it
        FUZZ_REQUIRE(entry.edit->text() == before, fuzzcheck::Show(before));
        return;
    }
    double parsed = 0;
    bool readable = true;  // beyond a double is no number either
    try {
        parsed = trinor::ParseNumber(before, entry.separator);
    } catch (const trinor::ConversionError&) {
        readable = false;
    }
    try {
        const float value = entry.main->Number();
        FUZZ_REQUIRE(std::isfinite(value), fuzzcheck::Show(before));
        if (readable) {
            FUZZ_REQUIRE(entry.edit->text() == before && value == static_cast<float>(parsed),
                         fuzzcheck::Show(before));
        } else {
            FUZZ_REQUIRE(entry.edit->text().isEmpty() && value == 0, fuzzcheck::Show(before));
        }
    } catch (const trinor::NumberTooLargeError&) {
        FUZZ_REQUIRE(readable && std::fabs(parsed) >= SingleOverflow, fuzzcheck::Show(before));
        FUZZ_REQUIRE(entry.edit->text() == before, fuzzcheck::Show(before));
    }
}

}  // namespace

// Fontconfig keeps a little memory for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_key_filter";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    for (int i = 0; i < 2; ++i) {
        const QChar separator = i == 0 ? u',' : u'.';
        entries[i] = new Entry;
        entries[i]->main = new TOnlyDigitLbEdit(nullptr, separator);
        entries[i]->edit.reset(entries[i]->main);
        fields[i] = new Entry;
        fields[i]->number = new TNumberEdit(nullptr, separator);
        fields[i]->edit.reset(fields[i]->number);
        for (Entry* entry : {entries[i], fields[i]}) {
            entry->separator = separator;
            QObject::connect(entry->edit.get(), &TDigitEdit::KeyPress, [entry](QChar key) {
                entry->lastKey = key;
                ++entry->keyEvents;
            });
        }
    }
    return 0;
}

namespace {

void Run(Entry& entry, const std::uint8_t* data, std::size_t size)
{
    entry.edit->setText(QString());  // also forgets the undo history
    entry.undone = false;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t op = data[i];
        switch (op >> 4) {
        case 0:
        case 1:
        case 2:
        case 3: TypeCharacter(entry, QChar(Typed[op & 31])); break;
        case 4:  // any character of the basic plane, from the next two bytes
            if (i + 2 < size) {
                TypeCharacter(entry, QChar(char16_t(data[i + 1] | data[i + 2] << 8)));
                i += 2;
            }
            break;
        case 5: {  // a character with Alt, Meta, Ctrl+Alt (AltGr on some systems) or Ctrl held
            constexpr Qt::KeyboardModifiers Held[] = {Qt::AltModifier, Qt::MetaModifier,
                                                      Qt::ControlModifier | Qt::AltModifier,
                                                      Qt::ControlModifier};
            if (i + 1 < size) {
                const QChar c(Typed[data[++i] & 31]);
                Send(entry, c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown),
                     Held[op & 3], QString(c));
            }
            break;
        }
        case 6:  // one key event carrying several characters, or a character beyond the basic
                 // plane, as a compose sequence or a keyboard layout may send
            if (i + 2 < size) {
                QString text;
                if (op & 1)
                    text = QString::fromUcs4(
                        std::array<char32_t, 1>{0x10000u + (data[i + 1] | data[i + 2] << 8)}.data(),
                        1);
                else
                    text = QString(QChar(Typed[data[i + 1] & 31])) + QChar(Typed[data[i + 2] & 31]);
                Send(entry, Qt::Key_unknown, Qt::NoModifier, text);
                i += 2;
            }
            break;
        case 7: Send(entry, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); break;
        case 8: Send(entry, Qt::Key_Delete, Qt::NoModifier); break;
        case 9: {
            constexpr int Moves[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
            Send(entry, Moves[op & 3], (op & 4) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case 10:  // the caret to a position, as a mouse click puts it
            entry.edit->setCursorPosition(op & 15);
            break;
        case 11: Send(entry, Qt::Key_A, Qt::ControlModifier); break;
        case 12:
            entry.undone = true;
            Send(entry, Qt::Key_Z,
                 (op & 1) ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            break;
        case 13:  // a digit from the keypad
            Send(entry, Qt::Key_0 + (op & 7), Qt::KeypadModifier, QString(QChar(u'0' + (op & 7))));
            break;
        case 14:  // text committed by an input method (a compose sequence, an on-screen keyboard)
            // Input methods serve only a box that asks for them, as the window system does.
            if (i + 1 < size && entry.edit->inputMethodQuery(Qt::ImEnabled).toBool()) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(QChar(Typed[data[++i] & 31])) +
                                       QChar(Typed[op & 15]));
                QCoreApplication::sendEvent(entry.edit.get(), &commit);
            }
            break;
        default: PressEnter(entry); break;
        }
        if (!entry.undone)
            CheckText(entry, QStringLiteral("after operation %1").arg(op, 2, 16, QChar(u'0')));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Run(*entries[data[0] & 1], data, size);
    Run(*fields[data[0] & 1], data, size);
    return 0;
}
