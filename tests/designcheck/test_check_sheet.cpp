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
        // The inputs as the window lists them.
        for (const QString& line : sheet.inputLines)
            QVERIFY2(text.contains(line.simplified()), qPrintable(line));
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
