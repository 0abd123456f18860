// What a fuzz target does when a property fails: print what broke and abort, so that
// libFuzzer stores the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "\nPROPERTY FAILED: %s\n  %s\n", what, detail.c_str());
    std::abort();
}

#ifdef QT_CORE_LIB
// The text with its code points, since the failing ones are often invisible.
inline std::string Show(const QString& text)
{
    std::string out = "\"";
    for (const QChar c : text)
        out += c.unicode() < 0x20 ? std::string("?") : QString(c).toStdString();
    out += "\" [";
    for (const QChar c : text)
        out += " " + QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
    return out + " ]";
}
#endif

}  // namespace fuzzcheck

#define FUZZ_REQUIRE(condition, detail)                                                            \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzcheck::Fail(#condition, (detail));                                                 \
    } while (false)
