// The parts list as a spreadsheet or a board tool reads it: the CSV goes through Python's csv
// module, and the rows it parses are compared with parts worked by hand. Run under both decimal
// separators: only the descriptions follow the one in force. Expected texts are written with a
// decimal comma and "~" for the no-break space that joins a number to its unit.
//
// Hand-worked figures (LM317: Vref,max 1.30 V, Iadj,max 100 uA; ratings: the smallest of 0.125,
// 0.25, 0.5, 1, 2, 3, 5, 10 W that is at least twice the worst-case power):
//   E: 12 V, R2 240, E24 (5 %), R1 2 kOhm, 19 V in at both ends, 1 A, TO-220, 50 degC
//     divider at its worst 1.30 / (240 * 0.95) + 100u = 5.80175 mA
//     R1: 5.80175m^2 * 2000 * 1.05 = 0.07069 W -> 0.25 W (0.125 is below 0.1414)
//     R2: 1.30^2 / 228 = 0.007412 W -> 0.125 W
//     Rs: 2.2 ohms (room 2.502), 1.005702^2 * 2.31 = 2.336 W -> 5 W
//   F: bench supply 3 ... 12 V, R2 240, E24: Rf 240, Rp 5 kOhm (20 %)
//     Rf: 5.80175m^2 * 240 * 1.05 = 0.008481 W -> 0.125 W
//     Rp: 5.80175m^2 * 5000 * 1.2 = 0.2020 W -> 0.5 W
//   C: 100 mA, E24, R1 13: Vref,max only, 1.30^2 / (13 * 0.95) = 0.1368 W -> 0.5 W (the
//     report's 0.25 W is for the ideal R1's typical power, 1.25^2 / 12.5 = 0.125 W)
//   T: the supply from the mains, 230 V 50 Hz +-10 %, 15 V / 2 A with r = 10 % (16.5 V measured
//     without load), a bridge of 1N4001, 4700 uF 20 %; the load set so that the chip draws
//     Imax = 1 A (1 - 1.30/228 - 100u): the first worked transformer
//     T1: the winding 1.902 A r.m.s., 28.53 VA -> a 30 VA part, 30 / 15 = 2 A
//     D1-D4: PIV sqrt(2) 15 1.1 1.1 = 25.67 V, / 0.8 = 32.09 V; average 1 / 2 = 0.5 A, / 0.8
//     = 0.625 A
//     C1: Vin,max 25.67 - 2 0.6 = 24.47 V, above 0.9 25 = 22.5, below 0.9 35: 35 V
//     No Rs: Vin,min 14.34 V leaves less than 3 V above 13.48 V
//   Centre tap 2 x 15 V / 1 A, the same load: 1.345 A a half, 40.34 VA -> 50 VA, 50 / 30 =
//     1.667 A; PIV twice 25.67 = 51.34 V, / 0.8 = 64.17 V; Vin,max 25.07 V: 35 V
// Around the chip (capacitor ratings: the first of 16, 25, 35, 50, 63 V the voltage stays within
// at 0.9; Cadj > 1/(2 pi 2 50 240) = 6.6315 uF -> 6.632, 10 uF the first whose 80 % beats it):
//   12 V, 19 V in: Cin 19 V -> 25 V (above 14.4); Cout and Cadj at the band's top 13.48 V ->
//     16 V; a typed 47 uF out is above 25 uF: the OUT-IN diode; Cadj 10 uF is not above
//     10 uF and 13.48 V is below 25 V: no ADJ diode
//   30 V (R1 5k6), 40 V in: top 1.30 (1 + 5880 / 228) + 100u 5880 = 35.41 V, above 31.5: 50 V;
//     Cin 40 V -> 50 V; with 10 uF Cadj typed the output above 25 V calls for the ADJ-OUT diode
//     too; R1 0.1979 W -> 0.5 W, as the report's 28.75^2 / 5520 = 0.1497 W -> 0.5 W
//   LM337 12.6 V (R1 2k2): top 1.30 (1 + 2310 / 228) + 100u 2310 = 14.70 V, above 14.4: 25 V;
//     22 uF out is above the 20 uF its maker's engineer gives: the diode, anode to ВХ
//   LM1117-ADJ 5 V from 7 V: 10 uF tantalum in, 16 V; 22 uF tantalum out with Cadj, ESR 0.3 to
//     22 ohm; no diode below 1000 uF
//   E with 1 A: with Rs 6.688 W in the chip, (125 - 20 - 50) / 6.688 - 5 - 1.5 = 1.724 degC/W
//     thetaSA, at the catalogue's 75 degC rise 1.724 (6.688 1.724 / 75)^0.25 = 1.080 -> "1K/W"
//   From the mains: Cin at Vin,max 24.47 V -> 35 V; numbered C2 on, D5 on after D1-D4
// The report's ratings, which the list names where its own differ:
//   E: R1 exact 240 (12 / 1.25 - 1) = 2064, 10.75^2 / 2064 = 0.05599 W -> 0.125 W (list 0.25);
//     R2 1.25^2 / 240 = 0.00651 W -> 0.125 W (the same)
#include "../support/OwnChips.h"
#include "../support/ShownText.h"
#include "DecimalSeparator.h"
#include "PartsList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

using namespace trinor::design;
using trinor::check::MainCalculation;

namespace {

// Reads CSV bytes with Python's csv module, as RFC 4180 files are read, and gives back its
// rows. The bytes are read as UTF-8 after a byte-order mark, if any ("utf-8-sig", as a reader
// of Windows files does). Fails the test when they are not UTF-8, or when a line ends other
// than in CR LF outside a quoted field. (Plain literals: moc loses its way in a raw one.)
const char* const Reader =
    "import csv, io, json, sys\n"
    "data = sys.stdin.buffer.read()\n"
    "text = data.decode('utf-8-sig')\n"
    "quoted = False\n"
    "for i, c in enumerate(text):\n"
    "    if c == '\"':\n"
    "        quoted = not quoted\n"
    "    elif not quoted and c == '\\n' and text[i - 1 : i] != '\\r':\n"
    "        sys.exit('a record ended by LF alone')\n"
    "    elif not quoted and c == '\\r' and text[i + 1 : i + 2] != '\\n':\n"
    "        sys.exit('a record ended by CR alone')\n"
    "if not text.endswith('\\r\\n'):\n"
    "    sys.exit('the last record not ended by CR LF')\n"
    "json.dump(list(csv.reader(io.StringIO(text, newline=''), strict=True)), sys.stdout)\n";

QList<QStringList> ParsedByPython(const QByteArray& csv)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(Reader)});
    if (!python.waitForStarted()) {
        qWarning("python3 did not start");
        return {};
    }
    python.write(csv);
    python.closeWriteChannel();
    python.waitForFinished();
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning("python3: %s", python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// A capacitor, diode or heatsink around the chip, by its description.
bool AroundTheChip(const QStringList& row)
{
    const QString description = row.value(5);
    return description.startsWith(QStringLiteral("Конденсатор C")) ||
           description.startsWith(QStringLiteral("Защитный диод")) ||
           description.startsWith(QStringLiteral("Радиатор"));
}

struct Case {
    MainCalculation calculation{true, {}};
    CheckInputs inputs;
};

Case Voltage(double volts, double r2, Series series, std::optional<double> nominal)
{
    Case c;
    c.calculation.last = {Mode::Voltage, volts, r2, series, nominal};
    return c;
}

const QStringList Header{"Reference", "Value", "Footprint", "Tolerance", "Power", "Description"};
const QStringList Regulator{"U1", "LM317", "TO-220",
                            "",   "",      "Регулируемый стабилизатор, положительный"};

}  // namespace

Q_DECLARE_METATYPE(Case)

class PartsListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }

    void a_csv_reader_gets_the_parts_worked_by_hand_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QList<QStringList>>("parts");

        Case worked = Voltage(12, 240, Series::E24, 2000);
        worked.inputs.inputMax = worked.inputs.inputMin = 19;
        worked.inputs.load = 1;
        const QStringList r1{
            "R1",    "2k",
            "",      "5%",
            "0.25W", "Резистор 2~кОм, РЕГ–общий; мощность по худшему случаю, в отчёте 0,125~Вт"};
        const QStringList r2{"R2", "240", "", "5%", "0.125W", "Резистор 240~Ом, ВЫХ–РЕГ"};
        QTest::newRow("worked example with its series resistor")
            << worked
            << QList<QStringList>{Regulator,
                                  r1,
                                  r2,
                                  {"RS1", "2R2", "", "5%", "5W",
                                   "Rs 2,2~Ом перед стабилизатором: после конденсатора фильтра, "
                                   "до ВХ"}};

        Case cool = worked;
        cool.inputs.load = 0.01;
        QTest::newRow("no series resistor when the heat is fine")
            << cool << QList<QStringList>{Regulator, r1, r2};

        Case bench;
        bench.calculation.done = false;
        bench.inputs.source = Source::Adjustable;
        bench.inputs.adjustable.low = 3;
        bench.inputs.adjustable.high = 12;
        bench.inputs.adjustable.r2 = 240;
        QTest::newRow("bench supply 3 to 12 V")
            << bench
            << QList<QStringList>{
                   Regulator,
                   {"RF1", "240", "", "5%", "0.125W", "Rf, постоянная часть R1: 240~Ом, РЕГ–RV1"},
                   {"RV1", "5k", "", "20%", "0.5W",
                    "Потенциометр 5~кОм реостатом (движок соединён с крайним выводом), "
                    "RF1–общий"},
                   r2};

        Case current;
        current.calculation.last = {Mode::Current, 0.1, 0, Series::E24, 13};
        QTest::newRow("current regulator rated for its worst case")
            << current
            << QList<QStringList>{
                   Regulator,
                   {"R1", "13", "", "5%", "0.5W",
                    "Резистор 13~Ом, ВЫХ–РЕГ, задаёт ток; мощность по худшему случаю, в отчёте "
                    "0,25~Вт"}};

        Case own;
        own.inputs.source = Source::Own;
        own.inputs.own.r1 = 4700;
        own.inputs.own.r2 = 1100;
        own.inputs.toleranceR1 = 0.01;
        own.inputs.toleranceR2 = 0.005;
        own.inputs.package = Package::D2PAK;
        // 1.30 / (1100 * 0.995) + 100u = 1.28776 mA: 1.28776m^2 * 4700 * 1.01 = 7.872 mW
        QTest::newRow("own resistors with their tolerances")
            << own
            << QList<QStringList>{
                   {"U1", "LM317", "D2PAK", "", "", "Регулируемый стабилизатор, положительный"},
                   {"R1", "4k7", "", "1%", "0.125W", "Резистор 4,7~кОм, РЕГ–общий"},
                   {"R2", "1k1", "", "0.5%", "0.125W", "Резистор 1,1~кОм, ВЫХ–РЕГ"}};

        QTest::newRow("no nominal R1: the regulator and R2 alone")
            << Voltage(12, 240, Series::E24, std::nullopt) << QList<QStringList>{Regulator, r2};

        Case notDone = worked;
        notDone.calculation.done = false;
        QTest::newRow("nothing before a calculation") << notDone << QList<QStringList>{};

        Case wrongTolerance = worked;
        wrongTolerance.inputs.toleranceR1 = 0.5;
        QTest::newRow("no resistor with a wrong tolerance")
            << wrongTolerance << QList<QStringList>{Regulator};

        Case negative = Voltage(12.6, 240, Series::E24, 2200);
        negative.inputs.chip = Chip::LM337;
        QTest::newRow("a negative regulator")
            << negative
            << QList<QStringList>{
                   {"U1", "LM337", "TO-220", "", "", "Регулируемый стабилизатор, отрицательный"},
                   {"R1", "2k2", "", "5%", "0.25W",
                    "Резистор 2,2~кОм, РЕГ–общий; мощность по худшему случаю, в отчёте 0,125~Вт"},
                   r2};

        Case mains = worked;
        mains.inputs.inputMax.reset();
        mains.inputs.inputMin.reset();
        mains.inputs.load = 1 - 1.30 / 228 - 100e-6;
        mains.inputs.fromTransformer = true;
        StageInputs& stage = mains.inputs.stage;
        stage.secondary = 15;
        stage.secondaryCurrent = 2;
        stage.regulation = Regulation::Measured;
        stage.noLoad = 16.5;
        stage.capacitance = 4700e-6;
        const QStringList capacitor{"C1",
                                    "4700u 35V",
                                    "",
                                    "20%",
                                    "",
                                    "Конденсатор фильтра 4700~мкФ, электролитический, на 35~В: "
                                    "без нагрузки на нём до 24,47~В"};
        QTest::newRow("from the mains: transformer, bridge and capacitor first")
            << mains
            << QList<QStringList>{
                   {"T1", "230V/15V", "", "", "30VA",
                    "Трансформатор сетевой 230~В: вторичная 15~В на ток не меньше 2~А (в работе "
                    "1,902~А, нужно 28,53~ВА)"},
                   {"D1,D2,D3,D4", "1N4001", "", "", "",
                    "Диоды моста, 4 шт. (или мост на те же): обратное напряжение не меньше "
                    "32,09~В, средний ток не меньше 0,625~А (в схеме 25,67~В и 0,5~А)"},
                   capacitor,
                   Regulator,
                   r1,
                   r2};

        Case centreTap = mains;
        centreTap.inputs.stage.rectifier = Rectifier::CentreTap;
        centreTap.inputs.stage.secondaryCurrent = 1;
        QTest::newRow("from the mains through a centre tap")
            << centreTap
            << QList<QStringList>{
                   {"T1", "230V/2x15V", "", "", "50VA",
                    "Трансформатор сетевой 230~В: вторичная 2 × 15~В со средней точкой, каждая "
                    "половина на ток не меньше 1,667~А (в работе 1,345~А, нужно 40,34~ВА)"},
                   {"D1,D2", "1N4001", "", "", "",
                    "Диоды выпрямителя, 2 шт.: обратное напряжение не меньше 64,17~В, средний "
                    "ток не меньше 0,625~А (в схеме 51,34~В и 0,5~А)"},
                   {"C1", "4700u 35V", "", "20%", "",
                    "Конденсатор фильтра 4700~мкФ, электролитический, на 35~В: без нагрузки на "
                    "нём до 25,07~В"},
                   Regulator,
                   r1,
                   r2};

        Case noSecondary = mains;
        noSecondary.inputs.stage.secondary.reset();
        QTest::newRow("no stage parts while a stage input is missing")
            << noSecondary << QList<QStringList>{Regulator, r1, r2};

        Case collapse = mains;
        collapse.inputs.stage.capacitance = 10e-6;
        QTest::newRow("no stage parts when the capacitor cannot hold the load")
            << collapse << QList<QStringList>{Regulator, r1, r2};

        Case notMade = worked;
        notMade.inputs.chip = Chip::LM117;
        QTest::newRow("no regulator in a package it is not made in")
            << notMade << QList<QStringList>{r1, r2};
    }
    void a_csv_reader_gets_the_parts_worked_by_hand()
    {
        QFETCH(Case, input);
        QFETCH(QList<QStringList>, parts);
        const QByteArray file = trinor::check::PartsListFile(input.calculation, input.inputs);
        // A spreadsheet on Windows reads UTF-8 only after its byte-order mark.
        QVERIFY(file.startsWith("\xEF\xBB\xBFReference,"));
        QCOMPARE(file.mid(3),
                 trinor::check::PartsListCsv(input.calculation, input.inputs).toUtf8());
        const QList<QStringList> rows = ParsedByPython(file);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first(), Header);
        QList<QStringList> expected;
        for (const QStringList& part : parts) {
            QStringList shown;
            for (const QString& field : part)
                shown << Shown(field);
            expected << shown;
        }
        // The parts around the chip come after these, each case's own in the test below.
        QList<QStringList> listed;
        for (const QStringList& row : rows.mid(1))
            if (!AroundTheChip(row))
                listed << row;
        QCOMPARE(listed, expected);
    }

    // Each case's whole list, the parts around the chip after the resistors.
    void parts_around_the_chip_worked_by_hand_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QList<QStringList>>("parts");

        const QStringList r2{"R2", "240", "", "5%", "0.125W", "Резистор 240~Ом, ВЫХ–РЕГ"};
        const QStringList r1{
            "R1",    "2k",
            "",      "5%",
            "0.25W", "Резистор 2~кОм, РЕГ–общий; мощность по худшему случаю, в отчёте 0,125~Вт"};
        const QString lm317Input = "Конденсатор Cвх 1~мкФ танталовый (или 0,1~мкФ керамический), "
                                   "ВХ–общий, плюсом к ВХ, на 25~В: на нём до 19~В; нужен, если "
                                   "до конденсатора фильтра больше 15~см";
        const QString rule = "больше 6,632~мкФ при R2 240~Ом и 100~Гц";
        const QStringList outToIn{"D1", "1N4002", "",
                                  "",   "",       "Защитный диод ВЫХ–ВХ: анод к ВЫХ, катод к ВХ"};

        Case twelve = Voltage(12, 240, Series::E24, 2000);
        twelve.inputs.inputMax = twelve.inputs.inputMin = 19;
        twelve.inputs.load = 0.01;
        twelve.inputs.parts.output = 47e-6;
        const QStringList advisedAdjust{
            "C3",
            "10u 16V",
            "",
            "",
            "",
            "Конденсатор Cadj 10~мкФ, РЕГ–общий, плюсом к РЕГ, на 16~В: на нём до 13,48~В; " +
                rule + ", не обязателен"};
        QTest::newRow("LM317 at 12 V with 47 uF out: the OUT-IN diode")
            << twelve
            << QList<QStringList>{Regulator,
                                  r1,
                                  r2,
                                  {"C1", "1u 25V", "", "", "", lm317Input},
                                  {"C2", "47u 16V", "", "", "",
                                   "Конденсатор Cвых 47~мкФ (ваш), ВЫХ–общий, плюсом к ВЫХ, на "
                                   "16~В: на нём до 13,48~В; не обязателен"},
                                  advisedAdjust,
                                  outToIn};

        Case thirty = Voltage(30, 240, Series::E24, 5600);
        thirty.inputs.inputMax = thirty.inputs.inputMin = 40;
        thirty.inputs.load = 0.01;
        thirty.inputs.parts.output = 47e-6;
        thirty.inputs.parts.adjust = 10e-6;
        QTest::newRow("LM317 at 30 V with 10 uF Cadj: the ADJ-OUT diode too")
            << thirty
            << QList<QStringList>{
                   Regulator,
                   {"R1", "5k6", "", "5%", "0.5W", "Резистор 5,6~кОм, РЕГ–общий"},
                   r2,
                   {"C1", "1u 50V", "", "", "",
                    "Конденсатор Cвх 1~мкФ танталовый (или 0,1~мкФ керамический), ВХ–общий, "
                    "плюсом к ВХ, на 50~В: на нём до 40~В; нужен, если до конденсатора фильтра "
                    "больше 15~см"},
                   {"C2", "47u 50V", "", "", "",
                    "Конденсатор Cвых 47~мкФ (ваш), ВЫХ–общий, плюсом к ВЫХ, на 50~В: на нём до "
                    "35,41~В; не обязателен"},
                   {"C3", "10u 50V", "", "", "",
                    "Конденсатор Cadj 10~мкФ (ваш), РЕГ–общий, плюсом к РЕГ, на 50~В: на нём до "
                    "35,41~В; " +
                        rule},
                   outToIn,
                   {"D2", "1N4002", "", "", "", "Защитный диод РЕГ–ВЫХ: анод к РЕГ, катод к ВЫХ"}};

        Case negative = Voltage(12.6, 240, Series::E24, 2200);
        negative.inputs.chip = Chip::LM337;
        negative.inputs.inputMax = negative.inputs.inputMin = 19;
        negative.inputs.load = 0.01;
        negative.inputs.parts.output = 22e-6;
        QTest::newRow("LM337: plus to the common wire, the diode turned, its threshold's source")
            << negative
            << QList<QStringList>{
                   {"U1", "LM337", "TO-220", "", "", "Регулируемый стабилизатор, отрицательный"},
                   {"R1", "2k2", "", "5%", "0.25W",
                    "Резистор 2,2~кОм, РЕГ–общий; мощность по худшему случаю, в отчёте 0,125~Вт"},
                   r2,
                   {"C1", "1u 25V", "", "", "",
                    "Конденсатор Cвх 1~мкФ танталовый, ВХ–общий, плюсом к общему, на 25~В: на нём "
                    "до 19~В; нужен, если до конденсатора фильтра больше 10~см"},
                   {"C2", "22u 25V", "", "", "",
                    "Конденсатор Cвых 22~мкФ (ваш), ВЫХ–общий, плюсом к общему, на 25~В: на нём "
                    "до 14,7~В; обязателен"},
                   {"C3", "10u 25V", "", "", "",
                    "Конденсатор Cadj 10~мкФ, РЕГ–общий, плюсом к общему, на 25~В: на нём до "
                    "14,7~В; " +
                        rule + ", не обязателен"},
                   {"D1", "1N4002", "", "", "",
                    "Защитный диод ВЫХ–ВХ: анод к ВХ, катод к ВЫХ; порог не из документации: из "
                    "ответа инженера производителя"}};

        Case lowDropout = Voltage(5, 240, Series::E24, 720);
        lowDropout.inputs.chip = Chip::LM1117;
        lowDropout.inputs.package = Package::SOT223;
        lowDropout.inputs.inputMax = lowDropout.inputs.inputMin = 7;
        lowDropout.inputs.load = 0.1;
        lowDropout.inputs.parts.adjust = 10e-6;
        QTest::newRow("LM1117-ADJ: 22 uF tantalum with Cadj, its ESR window")
            << lowDropout
            << QList<QStringList>{
                   {"U1", "LM1117-ADJ", "SOT-223", "", "",
                    "Регулируемый стабилизатор, положительный"},
                   {"R1", "720", "", "5%", "0.125W", "Резистор 720~Ом, РЕГ–общий"},
                   r2,
                   {"C1", "10u 16V", "", "", "",
                    "Конденсатор Cвх 10~мкФ танталовый, ВХ–общий, плюсом к ВХ, на 16~В: на нём до "
                    "7~В; у самых выводов микросхемы"},
                   {"C2", "22u 16V", "", "", "",
                    "Конденсатор Cвых 22~мкФ танталовый, ВЫХ–общий, плюсом к ВЫХ, на 16~В: на нём "
                    "до 5,658~В; обязателен, ЭПС от 0,3 до 22~Ом"},
                   {"C3", "10u 16V", "", "", "",
                    "Конденсатор Cadj 10~мкФ (ваш), РЕГ–общий, плюсом к РЕГ, на 16~В: на нём до "
                    "5,658~В; " +
                        rule}};

        Case hot = Voltage(12, 240, Series::E24, 2000);
        hot.inputs.inputMax = hot.inputs.inputMin = 19;
        hot.inputs.load = 1;
        QTest::newRow("a heatsink by the catalogue figure left with Rs")
            << hot
            << QList<QStringList>{
                   Regulator,
                   r1,
                   r2,
                   {"RS1", "2R2", "", "5%", "5W",
                    "Rs 2,2~Ом перед стабилизатором: после конденсатора фильтра, до ВХ"},
                   {"C1", "1u 25V", "", "", "", lm317Input},
                   {"C2", "1u 16V", "", "", "",
                    "Конденсатор Cвых 1~мкФ танталовый (или 25~мкФ алюминиевый), ВЫХ–общий, "
                    "плюсом к ВЫХ, на 16~В: на нём до 13,48~В; не обязателен"},
                   advisedAdjust,
                   {"HS1", "1K/W", "", "", "",
                    "Радиатор: по каталогу не больше 1,08~°C/Вт (естественное охлаждение, "
                    "перегрев 75~°C)"}};

        Case typed = twelve;
        typed.inputs.parts.outputRating = 63;
        typed.inputs.parts.input = 0;
        typed.inputs.parts.adjust = 0;
        QTest::newRow("the parts one has: his rating, none where he typed 0")
            << typed
            << QList<QStringList>{Regulator,
                                  r1,
                                  r2,
                                  {"C1", "47u 63V", "", "", "",
                                   "Конденсатор Cвых 47~мкФ (ваш), ВЫХ–общий, плюсом к ВЫХ, на "
                                   "63~В: на нём до 13,48~В; не обязателен"},
                                  outToIn};

        Case mains = twelve;
        mains.inputs.inputMax.reset();
        mains.inputs.inputMin.reset();
        mains.inputs.load = 1 - 1.30 / 228 - 100e-6;
        mains.inputs.fromTransformer = true;
        StageInputs& stage = mains.inputs.stage;
        stage.secondary = 15;
        stage.secondaryCurrent = 2;
        stage.regulation = Regulation::Measured;
        stage.noLoad = 16.5;
        stage.capacitance = 4700e-6;
        mains.inputs.parts.adjust = 10e-6;
        QList<QStringList> fromMains =
            ParsedByPython(trinor::check::PartsListFile(mains.calculation, mains.inputs));
        QTest::newRow("from the mains: numbered after the stage's, a Cadj typed")
            << mains
            << QList<QStringList>{
                   fromMains.value(1),
                   fromMains.value(2),
                   fromMains.value(3),
                   Regulator,
                   r1,
                   r2,
                   {"C2", "1u 35V", "", "", "",
                    "Конденсатор Cвх 1~мкФ танталовый (или 0,1~мкФ керамический), ВХ–общий, "
                    "плюсом к ВХ, на 35~В: на нём до 24,47~В; нужен, если до конденсатора "
                    "фильтра больше 15~см"},
                   {"C3", "47u 16V", "", "", "",
                    "Конденсатор Cвых 47~мкФ (ваш), ВЫХ–общий, плюсом к ВЫХ, на 16~В: на нём до "
                    "13,48~В; не обязателен"},
                   {"C4", "10u 16V", "", "", "",
                    "Конденсатор Cadj 10~мкФ (ваш), РЕГ–общий, плюсом к РЕГ, на 16~В: на нём до "
                    "13,48~В; " +
                        rule},
                   {"D5", "1N4002", "", "", "", "Защитный диод ВЫХ–ВХ: анод к ВЫХ, катод к ВХ"}};

        Case current;
        current.calculation.last = {Mode::Current, 0.1, 0, Series::E24, 13};
        QTest::newRow("current regulator: no Cadj, no ratings without the voltages")
            << current
            << QList<QStringList>{
                   Regulator,
                   {"R1", "13", "", "5%", "0.5W",
                    "Резистор 13~Ом, ВЫХ–РЕГ, задаёт ток; мощность по худшему случаю, в отчёте "
                    "0,25~Вт"},
                   {"C1", "1u", "", "", "",
                    "Конденсатор Cвх 1~мкФ танталовый (или 0,1~мкФ керамический), ВХ–общий, "
                    "плюсом к ВХ: напряжение неизвестно, подберите по схеме; нужен, если до "
                    "конденсатора фильтра больше 15~см"},
                   {"C2", "1u", "", "", "",
                    "Конденсатор Cвых 1~мкФ танталовый (или 25~мкФ алюминиевый), ВЫХ–общий, "
                    "плюсом к ВЫХ: напряжение неизвестно, подберите по схеме; не обязателен"}};

        Case own = twelve;
        own.inputs.chip = Chip::Own;
        own.inputs.ownChip = Lm317AsOwnChip("МОЙ317");
        QTest::newRow("one's own chip: only what is typed, the diodes by analogy")
            << own
            << QList<QStringList>{
                   {"U1", "МОЙ317", "TO-220", "", "", "Регулируемый стабилизатор, положительный"},
                   r1,
                   r2,
                   {"C1", "47u 16V", "", "", "",
                    "Конденсатор Cвых 47~мкФ (ваш), ВЫХ–общий, плюсом к ВЫХ, на 16~В: на нём до "
                    "13,48~В"},
                   {"C2", "10u 16V", "", "", "",
                    "Конденсатор Cadj 10~мкФ, РЕГ–общий, плюсом к РЕГ, на 16~В: на нём до "
                    "13,48~В; " +
                        rule + ", не обязателен"},
                   {"D1", "1N4002", "", "", "",
                    "Защитный диод ВЫХ–ВХ: анод к ВЫХ, катод к ВХ; порог взят по аналогии"}};
    }
    void parts_around_the_chip_worked_by_hand()
    {
        QFETCH(Case, input);
        QFETCH(QList<QStringList>, parts);
        const QList<QStringList> rows =
            ParsedByPython(trinor::check::PartsListFile(input.calculation, input.inputs));
        QVERIFY(!rows.isEmpty());
        QList<QStringList> expected;
        for (const QStringList& part : parts) {
            QStringList shown;
            for (const QString& field : part)
                shown << Shown(field);
            expected << shown;
        }
        for (qsizetype i = 0; i < std::max(rows.size() - 1, expected.size()); ++i)
            QCOMPARE(rows.value(i + 1), expected.value(i));
    }

    void quoted_fields_come_back_as_written_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("record");
        QTest::newRow("plain") << QStringList{"R1", "2k"} << QStringLiteral("R1,2k\r\n");
        QTest::newRow("comma") << QStringList{"a,b", "c"} << QStringLiteral("\"a,b\",c\r\n");
        QTest::newRow("quote doubled")
            << QStringList{"say \"hi\"", "x"} << QStringLiteral("\"say \"\"hi\"\"\",x\r\n");
        QTest::newRow("line break")
            << QStringList{"two\nlines", "x"} << QStringLiteral("\"two\nlines\",x\r\n");
        QTest::newRow("carriage return")
            << QStringList{"a\r\nb"} << QStringLiteral("\"a\r\nb\"\r\n");
        QTest::newRow("spaces kept")
            << QStringList{" padded ", ""} << QStringLiteral("\" padded \",\r\n");
        QTest::newRow("empty fields") << QStringList{"", "", ""} << QStringLiteral(",,\r\n");
        QTest::newRow("Cyrillic and a no-break space")
            << QStringList{QStringLiteral("2,2\u00A0Ом"), QStringLiteral("ВЫХ–РЕГ")}
            << QStringLiteral("\"2,2\u00A0Ом\",ВЫХ–РЕГ\r\n");
        QTest::newRow("a formula's sign inside")
            << QStringList{"LM317=1+1", "a-b", "x@y"} << QStringLiteral("LM317=1+1,a-b,x@y\r\n");
    }
    void quoted_fields_come_back_as_written()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, record);
        const QString written = trinor::check::CsvRecord(fields);
        QCOMPARE(written, record);
        const QString csv = trinor::check::CsvRecord({"first", "second"}) + written;
        const QList<QStringList> rows = ParsedByPython(csv.toUtf8());
        QCOMPARE(rows.value(1), fields);
    }

    // A field a spreadsheet would run (a chip of one's own named "=HYPERLINK(...)", from a
    // project someone sent) is shown: it reads back with an apostrophe before it, quoted.
    void a_formula_is_written_to_be_shown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("equals") << "=HYPERLINK(\"http://example.org/\",\"LM317\")";
        QTest::newRow("plus") << "+1+1";
        QTest::newRow("minus") << "-2+3";
        QTest::newRow("at") << "@SUM(A1:A9)";
        QTest::newRow("tab") << "\t=1+1";
        QTest::newRow("carriage return") << "\r=1+1";
    }
    void a_formula_is_written_to_be_shown()
    {
        QFETCH(QString, field);
        const QString written = trinor::check::CsvRecord({field, "x"});
        QVERIFY2(written.startsWith(QStringLiteral("\"'")), qPrintable(written));
        const QList<QStringList> rows = ParsedByPython(written.toUtf8());
        QCOMPARE(rows.value(0), (QStringList{u'\'' + field, "x"}));

        // The same name as one's own chip's, through the whole list.
        Case own = Voltage(12, 240, Series::E24, 2000);
        own.inputs.chip = Chip::Own;
        own.inputs.ownChip = Lm317AsOwnChip(field.toStdString());
        const QList<QStringList> parts =
            ParsedByPython(trinor::check::PartsListFile(own.calculation, own.inputs));
        QVERIFY(parts.size() > 1);
        QCOMPARE(parts[1].value(0), QStringLiteral("U1"));
        QCOMPARE(parts[1].value(1), u'\'' + field);
    }

    void resistances_are_written_with_the_letter_for_the_point_data()
    {
        QTest::addColumn<double>("ohms");
        QTest::addColumn<QString>("code");
        QTest::newRow("240") << 240.0 << "240";
        QTest::newRow("2.2") << 2.2 << "2R2";
        QTest::newRow("1") << 1.0 << "1";
        QTest::newRow("0.47") << 0.47 << "0R47";
        QTest::newRow("just below a kilohm") << 999.0 << "999";
        QTest::newRow("a kilohm exactly") << 1000.0 << "1k";
        QTest::newRow("2k") << 2000.0 << "2k";
        QTest::newRow("2k2") << 2200.0 << "2k2";
        QTest::newRow("E96 12.1k") << 12100.0 << "12k1";
        QTest::newRow("E192 1.02k") << 1020.0 << "1k02";
        QTest::newRow("own 1234.5") << 1234.5 << "1k2345";
        QTest::newRow("rounds into the next unit") << 999999.9 << "1M";
        QTest::newRow("a megohm exactly") << 1e6 << "1M";
        QTest::newRow("1M5") << 1.5e6 << "1M5";
        QTest::newRow("10M") << 1e7 << "10M";
        QTest::newRow("zero has none") << 0.0 << "";
        QTest::newRow("negative has none") << -5.0 << "";
    }
    void resistances_are_written_with_the_letter_for_the_point()
    {
        QFETCH(double, ohms);
        QFETCH(QString, code);
        QCOMPARE(trinor::check::ResistanceCode(ohms), code);
    }
};

QTEST_GUILESS_MAIN(PartsListTest)
#include "test_parts_list.moc"
