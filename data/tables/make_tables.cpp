// Build tool: writes a document with its tables made from the check's rows.
// Usage: make_tables help|sheet <source.html> <output>
// Each "<!-- made at build time: WORD -->" of the source, a line of its own for a table's rows
// or inside a sentence for a list of names, is replaced by what its fill makes; every fill
// stands in the source once, and no other marker.
#include "DocumentTables.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <cstdio>

namespace {

bool Fail(const QString& message)
{
    std::fprintf(stderr, "make_tables: %s\n", qPrintable(message));
    return false;
}

bool MakeDocument(const QList<tables::Fill>& fills, const QString& sourcePath,
                  const QString& outputPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(sourcePath));
    const QString text = QString::fromUtf8(source.readAll());

    static const QRegularExpression marker(QStringLiteral("<!-- made at build time: (.*?) -->"));
    QString made;
    QStringList used;
    qsizetype from = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString word = match.captured(1);
        const auto fill = std::find_if(fills.begin(), fills.end(),
                                       [&](const tables::Fill& f) { return f.marker == word; });
        if (fill == fills.end())
            return Fail(QStringLiteral("%1: no table \"%2\"").arg(sourcePath, word));
        if (used.contains(word))
            return Fail(QStringLiteral("%1: table \"%2\" twice").arg(sourcePath, word));
        used << word;
        made += text.mid(from, match.capturedStart() - from) + fill->lines(text);
        from = match.capturedEnd();
    }
    made += text.mid(from);
    for (const tables::Fill& fill : fills)
        if (!used.contains(fill.marker))
            return Fail(
                QStringLiteral("%1: no place for table \"%2\"").arg(sourcePath, fill.marker));

    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(made.toUtf8()) < 0 || !output.flush())
        return Fail(QStringLiteral("cannot write %1").arg(outputPath));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString kind = argc == 4 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (kind != u"help" && kind != u"sheet") {
        std::fprintf(stderr, "usage: make_tables help|sheet <source.html> <output>\n");
        return 2;
    }
    return MakeDocument(kind == u"help" ? tables::HelpFills() : tables::SheetFills(),
                        QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
               ? 0
               : 1;
}
