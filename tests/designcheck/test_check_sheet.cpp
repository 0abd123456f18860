// The printed check as a reader gets it: the PDF is written as the main window writes it,
// through its safe replace, read back with poppler's tools (pdfinfo, pdftotext, pdfimages) and
// searched for its figures as text. Run under both decimal separators. Expected texts are written
// with a decimal comma and "~" for the no-break space.
//
// The worked example: 12 V, R2 240, E24 (5 %), R1 2 kOhm, 19 V in at both ends, 1 A, TO-220,
// 50 degC: band 1.20 (1 + 1900/252) = 10.2476 V to 1.30 (1 + 2100/228) + 100u 2100 = 13.4837 V,
// shown as 10,25 and 13,48; Rs 2.2 ohms proposed, on it 2.336 W, a 5 W part.
//
// From the mains: the same resistors fed by 15 V / 2 A (16.5 V measured without load, r = 10 %),
// a bridge of 1N4001 and 4700 uF, the load set so that the chip draws 1 A (1 - 1.30/228 -
// 100u): Vin,max sqrt(2) 15 1.1 1.1 - 2 0.6 = 24.47 V, Vin,min 14.34 V; the parts T1 30 VA,
// D1-D4, C1 4700 uF on 35 V (0.9 25 V is below 24.47 V).
#include "CheckInputs.h"
#include "CheckSheet.h"
#include "CheckTexts.h"
#include "DecimalSeparator.h"
#include "InputStage.h"
#include "InputStageTexts.h"
#include "SafeFile.h"
#include "TrinorError.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

using namespace trinor::design;
using trinor::check::CheckSheet;
using trinor::check::CheckView;
using trinor::check::MainCalculation;

namespace {

// A text written with decimal commas and "~" for the no-break space, as it is printed, with
// its white space run together as pdftotext's lines are below.
QString Printed(const QString& text)
{
    static const QRegularExpression decimalComma(QStringLiteral("(?<=\\d),(?=\\d)"));
    return QString(text)
        .replace(decimalComma, QString(trinor::SystemDecimalSeparator()))
        .replace(u'~', u' ')
        .simplified();
}

// A row of the parts table, whose cells pdftotext spaces as it measures them: compared
// without any white space.
bool HasRow(const QString& text, const QString& row)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).remove(space).contains(Printed(row).remove(space));
}

// A poppler tool's standard output; empty (with a warning) when it fails.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForStarted() || !tool.waitForFinished(60000) ||
        tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), tool.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The page's text as pdftotext lays it out, every run of white space made one space.
QString TextOf(const QString& pdf)
{
    return Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .replace(QChar(0x00A0), u' ')
        .simplified();
}

// The first page's text right of the circuit, where the inputs stand beside it (15 mm margin,
// the circuit's 95 mm and a 6 mm gap: 116 mm, 329 points from the page's left): the drawing's
// labels level with a line would otherwise be read into it.
QString ColumnTextOf(const QString& pdf)
{
    return Tool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), QStringLiteral("-x"), QStringLiteral("326"),
                 QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
                 QStringLiteral("270"), QStringLiteral("-H"), QStringLiteral("842"), pdf,
                 QStringLiteral("-")})
        .replace(QChar(0x00A0), u' ')
        .simplified();
}

QString InfoField(const QString& info, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// Only the failed save uses these two, and it is skipped on Windows.
[[maybe_unused]] QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[maybe_unused]] bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void Type(TCheckInputs& form, const char* field, const QString& text)
{
    auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(field));
    QVERIFY2(edit, field);
    edit->setText(text);
}

// The sheet of a calculation with the inputs typed into the window's own fields, so that the
// lines printed are those the window lists.
CheckSheet SheetOf(const MainCalculation& calculation, TCheckInputs& form)
{
    return CheckSheet{calculation, form.Read(), form.Lines(), QStringLiteral("12.03.2025")};
}

// Writes the sheet as the main window's «Сохранить как PDF» does; gives the message the user
// would be shown, empty when it was written.
QString SavePdf(const QString& path, const CheckSheet& sheet)
{
    try {
        trinor::WriteFileSafely(
            path, [&sheet](QIODevice& out) { return trinor::check::WriteCheckPdf(out, sheet); });
    } catch (const trinor::IoError& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

const MainCalculation Worked{true, {Mode::Voltage, 12, 240, Series::E24, 2000}};

}  // namespace

Q_DECLARE_METATYPE(Chip)
Q_DECLARE_METATYPE(Package)
Q_DECLARE_METATYPE(std::optional<double>)

class CheckSheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // The worked example typed in: 19 V at both ends, 1000 mA.
    void typeWorkedInputs(TCheckInputs& form)
    {
        form.SetVoltageMode(true);
        form.SetSeries(Series::E24);
        Type(form, "vinMax", QStringLiteral("19"));
        Type(form, "vinMin", QStringLiteral("19"));
        Type(form, "loadCurrent", QStringLiteral("1000"));
    }

    QString save(const CheckSheet& sheet, const QString& name)
    {
        const QString path = folder.filePath(name);
        const QString failure = SavePdf(path, sheet);
        if (!failure.isEmpty()) {
            qWarning("%s", qPrintable(failure));
            return {};
        }
        return path;
    }

    // Every figure of every section, with its verdict word and advice, is on the sheet.
    static void verifyEveryFigure(const CheckSheet& sheet, const QString& text)
    {
        const CheckView view = trinor::check::Present(sheet.calculation, sheet.inputs);
        QVERIFY(!view.sections.isEmpty());
        for (const trinor::check::Section& section : view.sections) {
            QVERIFY2(text.contains(section.title.simplified()), qPrintable(section.title));
            for (const trinor::check::Figure& figure : section.figures) {
                QString head = figure.caption + QStringLiteral(": ") + figure.value;
                if (figure.verdict)
                    head += QStringLiteral(" — ") + trinor::check::VerdictWord(*figure.verdict);
                QVERIFY2(text.contains(head.simplified()), qPrintable(head));
                QVERIFY2(text.contains(figure.advice.simplified()), qPrintable(figure.advice));
            }
        }
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
        QVERIFY(folder.isValid());
    }

    // Nothing typed for the supply: the sheet, like the window, says what was not judged.
    void checks_left_out_read_back_on_the_sheet()
    {
        TCheckInputs form;
        form.SetVoltageMode(true);
        form.SetSeries(Series::E24);
        const QString pdf = save(SheetOf(Worked, form), QStringLiteral("не всё.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf).simplified();
        // The divider's caution, and what was not judged.
        QVERIFY2(text.contains(QStringLiteral("Итог: внимание не всё проверено, задайте «Входное "
                                              "напряжение, наибольшее, В»")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Не проверено:")));
        QVERIFY(!text.contains(QStringLiteral("Итог: норма")));
    }

    void worked_example_reads_back_as_text_on_a4()
    {
        TCheckInputs form;
        typeWorkedInputs(form);
        const CheckSheet sheet = SheetOf(Worked, form);
        const QString pdf = save(sheet, QStringLiteral("проверка.pdf"));
        QVERIFY(!pdf.isEmpty());

        const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(InfoField(info, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")),
                 qPrintable(info));
        const int pages = InfoField(info, QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 1, qPrintable(info));

        const QString text = TextOf(pdf);
        QVERIFY(text.startsWith(QStringLiteral("Проверка схемы")));
        QVERIFY(text.contains(QStringLiteral("12.03.2025")));
        QVERIFY(text.contains(QStringLiteral("Итог: проблема")));
        // The band in the separator in force, as its figure and as the picture's lines.
        QVERIFY2(text.contains(Printed(QStringLiteral("от 10,25~В до 13,48~В"))), qPrintable(text));
        QVERIFY(text.contains(Printed(QStringLiteral("E24, 5~% (выбранный): от 10,25 до "
                                                     "13,48~В, типичное 11,77~В"))));
        QVERIFY(text.contains(Printed(QStringLiteral("Rs = 2,2~Ом"))));
        // The circuit's labels and the parts table.
        for (const QString& label :
             {QStringLiteral("ВЫХ"), QStringLiteral("РЕГ"), QStringLiteral("Общий"),
              QStringLiteral("Rs 2,2~Ом"), QStringLiteral("2~кОм"), QStringLiteral("240~Ом"),
              QStringLiteral("Выход 12~В")})
            QVERIFY2(text.contains(Printed(label)), qPrintable(label));
        QVERIFY(HasRow(text, QStringLiteral("RS1 2R2 5~% 5~Вт")));
        QVERIFY(HasRow(text, QStringLiteral("R1 2k 5~% 0,25~Вт")));
        QVERIFY(HasRow(text, QStringLiteral("U1 LM317 TO-220")));
        // The inputs as the window lists them, in their column.
        const QString column = ColumnTextOf(pdf);
        for (const QString& line : sheet.inputLines)
            QVERIFY2(column.contains(line.simplified()), qPrintable(line));
        verifyEveryFigure(sheet, text);
        // Every page numbered against the whole.
        QVERIFY(text.contains(QStringLiteral("стр. 1 из %1").arg(pages)));
        QVERIFY(text.contains(QStringLiteral("стр. %1 из %1").arg(pages)));
    }

    void from_the_mains_the_circuit_starts_at_the_transformer()
    {
        TCheckInputs form;
        form.SetVoltageMode(true);
        form.SetSeries(Series::E24);
        CheckSheet sheet = SheetOf(Worked, form);
        sheet.inputs.load = 1 - 1.30 / 228 - 100e-6;
        sheet.inputs.fromTransformer = true;
        StageInputs& stage = sheet.inputs.stage;
        stage.secondary = 15;
        stage.secondaryCurrent = 2;
        stage.regulation = Regulation::Measured;
        stage.noLoad = 16.5;
        stage.capacitance = 4700e-6;
        const QString pdf = save(sheet, QStringLiteral("от сети.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf);
        // The stage's drawing with its values, joined to the regulator's input.
        for (const QString& label :
             {QStringLiteral("Сеть"), QStringLiteral("230~В"), QStringLiteral("50~Гц"),
              QStringLiteral("T1"), QStringLiteral("15~В"), QStringLiteral("2~А"),
              QStringLiteral("D1–D4"), QStringLiteral("1N4001"), QStringLiteral("C1"),
              QStringLiteral("4700~мкФ"), QStringLiteral("Uвх"), QStringLiteral("14,34…24,47~В"),
              QStringLiteral("ВЫХ"), QStringLiteral("РЕГ"), QStringLiteral("Выход 12~В")})
            QVERIFY2(text.contains(Printed(label)), qPrintable(label));
        // The stage's parts before the regulator's, with their ratings.
        QVERIFY(HasRow(text, QStringLiteral("T1 230V/15V 30~ВА")));
        QVERIFY(HasRow(text, QStringLiteral("D1–D4 1N4001")));
        QVERIFY(HasRow(text, QStringLiteral("C1 4700u 35V 20~%")));
        QVERIFY(text.indexOf(QStringLiteral("230V/15V")) <
                text.indexOf(QStringLiteral("LM317 TO-220")));
        // The section of the stage with every figure, verdict and advice.
        const trinor::check::Section section = trinor::check::InputStageTexts(
            RunCheckWithStage(sheet.calculation.last, sheet.inputs, stage), stage);
        QVERIFY(text.contains(section.title));
        QVERIFY(!section.figures.isEmpty());
        for (const trinor::check::Figure& figure : section.figures) {
            QString head = figure.caption + QStringLiteral(": ") + figure.value;
            if (figure.verdict)
                head += QStringLiteral(" — ") + trinor::check::VerdictWord(*figure.verdict);
            QVERIFY2(text.contains(head.simplified()), qPrintable(head));
            QVERIFY2(text.contains(figure.advice.simplified()), qPrintable(figure.advice));
        }
        QCOMPARE(text.count(section.title), 1);
        // Still vectors and text: no bitmap.
        QCOMPARE(Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                     .split(u'\n', Qt::SkipEmptyParts)
                     .size(),
                 2);

        // Switched off, the same inputs print the circuit from its input terminals, as before.
        sheet.inputs.fromTransformer = false;
        const QString off = TextOf(save(sheet, QStringLiteral("без сети.pdf")));
        QVERIFY(!off.contains(QStringLiteral("1N4001")));
        QVERIFY(!off.contains(section.title));
        QVERIFY(!off.contains(QStringLiteral("Uвх")));
        QVERIFY(!off.contains(QStringLiteral("230V/15V")));
    }

    // The parts around the chip on the drawing, each with its value and rating, and the
    // diodes by their part, for each group of chips; the same parts in the table.
    void parts_around_the_chip_are_drawn_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("volts");
        QTest::addColumn<double>("nominalR1");
        QTest::addColumn<double>("input");
        QTest::addColumn<std::optional<double>>("output");
        QTest::addColumn<std::optional<double>>("adjust");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("diodes");
        // LM317, 12 V (the band's top 13,48 V): 47 uF out calls for the ВЫХ–ВХ diode.
        QTest::newRow("LM317 at 12 V, 47 uF out")
            << Chip::LM317 << Package::TO220 << 12.0 << 2000.0 << 19.0
            << std::optional<double>(47e-6) << std::optional<double>()
            << QStringList{"Cвх", "1~мкФ", "25~В", "Cвых", "47~мкФ", "16~В", "Cadj", "10~мкФ"}
            << QStringList{"C1 1u 25V", "C2 47u 16V", "C3 10u 16V", "D1 1N4002"} << 1;
        // 30 V (5,6 kOhm, top 35,41 V) with 10 uF Cadj: the РЕГ–ВЫХ diode too.
        QTest::newRow("LM317 at 30 V, 10 uF Cadj")
            << Chip::LM317 << Package::TO220 << 30.0 << 5600.0 << 40.0
            << std::optional<double>(47e-6) << std::optional<double>(10e-6)
            << QStringList{"Cвх", "50~В", "Cвых", "47~мкФ", "Cadj", "10~мкФ"}
            << QStringList{"C1 1u 50V", "C2 47u 50V", "C3 10u 50V", "D1 1N4002", "D2 1N4002"} << 2;
        // LM1117-ADJ, 5 V from 7 V: 10 uF in, 22 uF tantalum out once Cadj is fitted; no
        // diode below 1000 uF.
        QTest::newRow("LM1117-ADJ with Cadj")
            << Chip::LM1117 << Package::SOT223 << 5.0 << 720.0 << 7.0 << std::optional<double>()
            << std::optional<double>(10e-6)
            << QStringList{"Cвх", "10~мкФ", "Cвых", "22~мкФ", "16~В", "Cadj"}
            << QStringList{"C1 10u 16V", "C2 22u 16V", "C3 10u 16V"} << 0;
        // LM337, 12,6 V (top 14,7 V): its 22 uF out is above the 20 uF the maker's engineer
        // gives.
        QTest::newRow("LM337 with 22 uF out")
            << Chip::LM337 << Package::TO220 << 12.6 << 2200.0 << 19.0
            << std::optional<double>(22e-6) << std::optional<double>()
            << QStringList{"Cвх", "1~мкФ", "Cвых", "22~мкФ", "25~В", "Cadj", "Выход −12,6~В"}
            << QStringList{"C1 1u 25V", "C2 22u 25V", "C3 10u 25V", "D1 1N4002"} << 1;
    }
    void parts_around_the_chip_are_drawn()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(double, volts);
        QFETCH(double, nominalR1);
        QFETCH(double, input);
        QFETCH(std::optional<double>, output);
        QFETCH(std::optional<double>, adjust);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, rows);
        QFETCH(int, diodes);
        TCheckInputs form;
        form.SetVoltageMode(true);
        form.SetSeries(Series::E24);
        CheckSheet sheet = SheetOf(
            MainCalculation{true, {Mode::Voltage, volts, 240, Series::E24, nominalR1}}, form);
        sheet.inputs.chip = chip;
        sheet.inputs.package = package;
        sheet.inputs.inputMax = sheet.inputs.inputMin = input;
        sheet.inputs.load = 0.01;
        sheet.inputs.parts.output = output;
        sheet.inputs.parts.adjust = adjust;
        const QString pdf = save(sheet, QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf);
        for (const QString& label : labels)
            QVERIFY2(text.contains(Printed(label)), qPrintable(label));
        for (const QString& row : rows)
            QVERIFY2(HasRow(text, row), qPrintable(row));
        // Each diode listed once in the table and drawn with its part; the check's text names
        // the part after a colon.
        const qsizetype listed = text.count(QRegularExpression(QStringLiteral("D\\d+ 1N4002")));
        const qsizetype named = text.count(QStringLiteral(": 1N4002"));
        QCOMPARE(listed, diodes);
        QCOMPARE(text.count(QStringLiteral("1N4002")) - listed - named, diodes);
    }

    void band_picture_is_drawn_as_vectors_and_text()
    {
        TCheckInputs form;
        typeWorkedInputs(form);
        const QString pdf = save(SheetOf(Worked, form), QStringLiteral("картинка.pdf"));
        QVERIFY(!pdf.isEmpty());
        // No bitmap anywhere: pdfimages lists its two heading lines and no image.
        const QStringList images = Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2);
        // The picture's legend and its axis unit are text the PDF holds.
        const QString text = TextOf(pdf);
        for (const QString& word : {QStringLiteral("худший случай"), QStringLiteral("типичное"),
                                    QStringLiteral("заданное"), QStringLiteral("E192, 0,5~%")})
            QVERIFY2(text.contains(Printed(word)), qPrintable(word));
    }

    void bench_supply_shows_its_potentiometer()
    {
        TCheckInputs form;
        form.SetVoltageMode(true);
        auto* source = form.findChild<QComboBox*>(QStringLiteral("source"));
        QVERIFY(source);
        source->setCurrentIndex(source->findData(int(Source::Adjustable)));
        Type(form, "rangeLow", QStringLiteral("3"));
        Type(form, "rangeHigh", QStringLiteral("12"));
        Type(form, "rangeR2", QStringLiteral("240"));
        const CheckSheet sheet = SheetOf(MainCalculation{}, form);
        QCOMPARE(sheet.inputs.source, Source::Adjustable);
        const QString pdf = save(sheet, QStringLiteral("блок.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf);
        for (const QString& label :
             {QStringLiteral("Rf"), QStringLiteral("RV1"), QStringLiteral("5~кОм"),
              QStringLiteral("Выход от 3 до 12~В"), QStringLiteral("Диапазон на шкале"),
              QStringLiteral("гарантировано")})
            QVERIFY2(text.contains(Printed(label)), qPrintable(label));
        QVERIFY(HasRow(text, QStringLiteral("RV1 5k 20~% 0,5~Вт")));
        verifyEveryFigure(sheet, text);
    }

    void current_regulator_feeds_the_load()
    {
        TCheckInputs form;
        form.SetVoltageMode(false);
        const CheckSheet sheet =
            SheetOf(MainCalculation{true, {Mode::Current, 0.1, 0, Series::E24, 13}}, form);
        const QString pdf = save(sheet, QStringLiteral("ток.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf);
        for (const QString& label :
             {QStringLiteral("К нагрузке 100~мА"), QStringLiteral("R1 13~Ом")})
            QVERIFY2(text.contains(Printed(label)), qPrintable(label));
        QVERIFY(HasRow(text, QStringLiteral("R1 13 5~% 0,5~Вт")));
        verifyEveryFigure(sheet, text);
    }

    void without_a_calculation_the_sheet_asks_for_one()
    {
        TCheckInputs form;
        form.SetVoltageMode(true);
        MainCalculation none;
        const QString pdf = save(SheetOf(none, form), QStringLiteral("пусто.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString text = TextOf(pdf);
        QVERIFY(text.contains(QStringLiteral("Нужен расчёт")));
        QVERIFY(!text.contains(QStringLiteral("Итог")));
        QVERIFY(!text.contains(QStringLiteral("Детали")));
    }

    void printer_gets_the_same_sheet()
    {
        TCheckInputs form;
        typeWorkedInputs(form);
        // A printer that prints to a file, as a print dialog's «Печать в файл» sets it up.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString pdf = folder.filePath(QStringLiteral("печать.pdf"));
        printer.setOutputFileName(pdf);
        QVERIFY(trinor::check::PrintCheck(&printer, SheetOf(Worked, form)));
        const QString text = TextOf(pdf);
        QVERIFY(text.startsWith(QStringLiteral("Проверка схемы")));
        QVERIFY(text.contains(Printed(QStringLiteral("от 10,25~В до 13,48~В"))));
        QVERIFY(!trinor::check::PrintCheck(nullptr, SheetOf(Worked, form)));
    }

    void failed_save_keeps_the_old_file_and_says_why()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no limit on a process's file size to make a write fail partway");
#else
        TCheckInputs form;
        typeWorkedInputs(form);
        const CheckSheet sheet = SheetOf(Worked, form);
        const QString path = folder.filePath(QStringLiteral("бережно.pdf"));
        QVERIFY(WriteAll(path, "keep me\n"));
        // Files may grow to 16 bytes only: the PDF cannot be written, whoever we run as.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        QString reason = SavePdf(path, sheet);
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!reason.isEmpty());
        QVERIFY2(reason.startsWith(QStringLiteral("Не удалось сохранить файл «")),
                 qPrintable(reason));
        QVERIFY2(reason.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(reason));
        QCOMPARE(ReadAll(path), QByteArray("keep me\n"));
        QCOMPARE(QDir(folder.path())
                     .entryList({QStringLiteral("бережно*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);

        const QString nowhere = folder.filePath(QStringLiteral("нет такой папки/лист.pdf"));
        reason = SavePdf(nowhere, sheet);
        QVERIFY2(reason.startsWith(QStringLiteral("Не удалось сохранить файл «")),
                 qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("нет такой папки")), qPrintable(reason));
#endif
    }

    void a_device_is_refused()
    {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        TCheckInputs form;
        typeWorkedInputs(form);
        const QString reason = SavePdf(QStringLiteral("/dev/full"), SheetOf(Worked, form));
        QVERIFY2(reason.endsWith(QStringLiteral("не обычный файл (символьное устройство)")),
                 qPrintable(reason));
    }
};

QTEST_MAIN(CheckSheetTest)
#include "test_check_sheet.moc"
