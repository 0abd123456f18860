// Names of any length on the printed check, read back from the PDF with the place of each word
// (pdftotext -bbox): the chip's name on the circuit stays inside the regulator's box, on one
// line, whole when smaller type lets it, else cut short with "…"; the parts table's names and
// packages stay on one line in their columns, never broken inside themselves.
#include "SheetBlocks.h"
#include "SheetCircuit.h"
#include "SheetPage.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace trinor::check;

namespace {

constexpr qreal PointsPerMm = 72 / 25.4;

struct Word {
    QString text;
    QRectF box;  // millimetres from the page's top left
};

// An A4 page without margins, drawn by `draw`.
QByteArray Page(const std::function<void(sheet::TSheetPage&)>& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    sheet::TSheetPage page(painter, writer, false, 1, QString());
    draw(page);
    painter.end();
    return buffer.data();
}

QList<Word> WordsOf(const QByteArray& pdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const auto mm = [&m](int i) { return m.captured(i).toDouble() / PointsPerMm; };
        words << Word{text, QRectF(QPointF(mm(1), mm(2)), QPointF(mm(3), mm(4)))};
    }
    return words;
}

// The words of `name` as drawn from `words`, those starting within [left, right) mm across and
// between `top` and `bottom` down: one line, inside the column, the name itself or its
// beginning cut short with "…".
void VerifyWhole(const QList<Word>& words, const QString& name, qreal left, qreal right, qreal top,
                 qreal bottom)
{
    QList<Word> drawn;
    for (const Word& word : words)
        if (word.box.left() >= left - 0.5 && word.box.left() < right &&
            word.box.center().y() > top && word.box.center().y() < bottom &&
            (name.contains(word.text) || word.text.endsWith(QChar(0x2026))))
            drawn << word;
    QVERIFY2(!drawn.isEmpty(), qPrintable(name));
    QStringList texts;
    for (const Word& word : drawn) {
        texts << word.text;
        QVERIFY2(std::abs(word.box.top() - drawn.first().box.top()) < 0.5,
                 qPrintable(QStringLiteral("%1: «%2» on another line").arg(name, word.text)));
        QVERIFY2(word.box.right() <= right + 0.2,
                 qPrintable(QStringLiteral("%1: «%2» ends at %3 mm, the box at %4 mm")
                                .arg(name, word.text)
                                .arg(word.box.right())
                                .arg(right)));
    }
    const QString shown = texts.join(u' ');
    const bool cut = shown.endsWith(QChar(0x2026));
    QVERIFY2(shown == name || (cut && name.startsWith(shown.chopped(1).trimmed())),
             qPrintable(shown));
}

}  // namespace

class SheetNamesTest : public QObject {
    Q_OBJECT

    static void addNames()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a chip's usual name") << "LM317";
        QTest::newRow("a built-in chip's longest") << "LM1117-ADJ";
        QTest::newRow("one long word") << "СтабилизаторРегулируемыйМощный-2000";
        QTest::newRow("several words") << "Мой регулируемый стабилизатор 2000";
        QTest::newRow("very long") << QString(QStringLiteral("Оченьдлинноеимя")).repeated(6);
    }

private slots:
    void the_chips_name_stays_in_its_box_data() { addNames(); }
    void the_chips_name_stays_in_its_box()
    {
        QFETCH(QString, name);
        sheet::Circuit circuit;
        circuit.chip = name;
        circuit.package = QStringLiteral("TO-220");
        circuit.r1 = QStringLiteral("2 кОм");
        circuit.r2 = QStringLiteral("240 Ом");
        circuit.output = QStringLiteral("12 В");
        const QList<Word> words =
            WordsOf(Page([&](sheet::TSheetPage& s) { DrawCircuit(s, QPointF(0, 0), circuit); }));
        // The box: 30 to 56 mm across from the drawing's left, the name's line 7 to 12 mm down.
        VerifyWhole(words, name, 30, 56, 6, 13);
        if (name == u"LM317" || name == u"LM1117-ADJ") {
            QStringList texts;
            for (const Word& word : words)
                texts << word.text;
            QVERIFY2(texts.contains(name), qPrintable(texts.join(u' ')));  // a short one whole
        }
    }

    void the_parts_tables_names_stay_whole_data() { addNames(); }
    void the_parts_tables_names_stay_whole()
    {
        QFETCH(QString, name);
        const QList<Part> parts{{QStringLiteral("U1"), name, QStringLiteral("TO-252 (DPAK)"),
                                 QString(), QString(),
                                 QStringLiteral("Регулируемый стабилизатор, положительный")}};
        const QList<Word> words =
            WordsOf(Page([&](sheet::TSheetPage& s) { sheet::PartsTable(s, parts); }));
        // Поз. 12 mm, then Номинал 18 mm, Допуск 14, Мощность 20, Корпус 18; the row below
        // the heading's.
        const auto heading = std::find_if(words.begin(), words.end(),
                                          [](const Word& word) { return word.text == u"Номинал"; });
        QVERIFY(heading != words.end());
        const qreal below = heading->box.bottom();
        VerifyWhole(words, name, 12, 30, below, 297);
        VerifyWhole(words, QStringLiteral("TO-252 (DPAK)"), 64, 82, below, 297);
    }
};

QTEST_MAIN(SheetNamesTest)
#include "test_sheet_names.moc"
