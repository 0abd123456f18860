/*
 * Converts between UTF-16 text and Windows-1251 bytes, each way with one system call to measure
 * the result and a second to fill it.
 */
#include "WindowsCodePage.h"

#include <windows.h>

namespace trinor {
namespace {

constexpr UINT Cyrillic = 1251;

}  // namespace

std::optional<QByteArray> ToWindows1251(const QString& text)
{
    // The system call reports failure for a zero length, so empty text is answered here and not
    // mistaken for an error.
    if (text.isEmpty())
        return QByteArray();
    const auto wide = reinterpret_cast<const wchar_t*>(text.utf16());
    // No best fit: a character the code page lacks is an error, never a look-alike.
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(Cyrillic, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                         nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(size, '\0');
    // The measuring call has already shown that every character converts, so the default-character
    // flag is not asked for again.
    WideCharToMultiByte(Cyrillic, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

QString FromWindows1251(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const int size =
        MultiByteToWideChar(Cyrillic, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(size, u'\0');
    MultiByteToWideChar(Cyrillic, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t*>(text.data()), size);
    return text;
}

}  // namespace trinor
