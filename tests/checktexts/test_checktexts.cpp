// The design check's texts as the user reads them, without a window: every figure the window
// can show, checked word for word against figures worked by hand. Run under both decimal
// separators. Expected texts are written with a decimal comma and "~" for the no-break space
// that joins a number to its unit.
//
// Hand-worked figures (formulas of the design check; LM317, TO-220, Ta 50 unless a row says):
//   A: 5 V, R2 240, E96 (t1 = t2 = 1 %), nominal R1 715
//     Vmin = 1.20 (1 + 707.85/242.4) = 4.70421 V; Vmax = 1.30 (1 + 722.15/237.6) + 100u 722.15
//          = 5.32337 V; band -5.92 % ... +6.47 %
//     divider = 1.20 / 242.4 = 4.9505 mA; missing to 10 mA 5.0495 mA; R2 for 10 mA 118.81
//     trimmer: R1lo = 3.70 / (1.30/237.6 + 100u) = 664.11; R1hi = 3.80 / (1.20/242.4) = 767.6;
//       Rf = 649 (649 * 1.01 = 655.5 <= 664.11; 665 * 1.01 = 671.7 is not);
//       0.8 Rp >= 767.6 - 642.51 = 125.09: Rp = 200; range 1.20 (1 + 642.51/242.4) = 4.3807 V
//       to 1.30 (1 + (655.49 + 240)/237.6) + 100u 895.49 = 6.2891 V
//     pairs: R2 up to 118.81; best R2 100, R1 301: 1.25 * 4.01 + 50u * 301 = 5.0275 V (+0.551 %)
//     R2 tolerance 30 %: R2 up to 1.20 / (10m * 1.3) = 92.308 < 100, no pair; the load that lets
//       100 do it: 10 mA - 1.20 / 130 = 0.7692 mA
//     heat, Vin 12, load I: P = (12 - 4.70421) (I + 1.30/237.6); thetaSA = 55 / P - 5 - 1.5;
//       catalogue = thetaSA (P thetaSA / 75)^0.25
//       I 0.05: P 0.4047, Tj 76.31, no heatsink needed
//       I 0.12: P 0.9154, Tj 109.5 (within 20 degC of 125)
//       I 0.2:  P 1.499, thetaSA 30.2, catalogue 26.6: clip-on
//       I 0.35: P 2.593, thetaSA 14.7, catalogue 12.4: small finned
//       I 0.5:  P 3.688, Tj 289.7, thetaSA 8.41, catalogue 6.75: extrusion
//       I 0.8:  P 5.877, thetaSA 2.86, catalogue 1.97: large
//       I 1.0:  P 7.336, thetaSA 0.998, catalogue 0.558: forced air
//       I 1.2:  P 8.795, thetaSA 55 / 8.795 - 6.5 = -0.246: no heatsink can
//     LM117 in TO-3 (thetaJC 2.3, thetaCS 0.5), Ta 25, I 0.5: Tj = 25 + 3.688 * 39 = 168.8;
//       thetaSA = (150 - 20 - 25) / 3.688 - 2.8 = 25.7; catalogue 27.2: clip-on
//     D2PAK (thetaJC 5, thetaJA 70, floor 35), board must reach 55 / P:
//       I 0.1: P 0.7695, Tj 103.9: minimum copper; I 0.15: P 1.134, 48.5: copper needed;
//       I 0.3: P 2.229, 24.7: below the floor; Vin 30, I 0.5: P 12.79, 4.30: at most thetaJC
//     headroom: Vin,min - 5.32337; the input that leaves 3 V: 8.3234 V
//     difference: Vin,max - 4.70421: 50 V gives 45.296, 42 V gives 37.296
//     current limit: 1.5 A up to 15 V, 0.15 A at 40 V, straight between
//       Vin 20, I 1.3: 1.3055 A; in use 15.296 V: 1.5 - 1.35 * 0.296/25 = 1.484 A;
//         at switch-on 20 V: 1.5 - 1.35 * 5/25 = 1.23 A
//       Vin 30, I 1.0: 1.0055 A; in use 25.296 V: 1.5 - 1.35 * 10.296/25 = 0.944 A
//   B: 5 V, R2 240, E24, nominal 750; R1 counting Iadj = 3.75 / (1.25/240 + 50u) = 713.154
//     single 680 (-4.65 %): 1.25 (1 + 680/240) + 50u 680 = 4.8257 V
//     33 + 680 = 713 (-0.0216 %): 4.9992 V; 910 || 3300 = 713.30 (+0.0207 %): 5.0008 V
//   C: 100 mA, E24 (t1 = 5 %), nominal 13
//     R1 power 1.30^2 / (13 * 0.95) = 0.1368 W; the report rates 1.25^2 / 12.5 = 0.125 W at
//       0.25 W; with t1 = 49 %: 1.69 / (13 * 0.51) = 0.2549 W, above it
//     Imax = 1.30 / 12.35 + 100u = 105.36 mA; Vin 12, load 5 V: P = (12 - 5 - 1.30) Imax
//       = 0.6006 W, Tj = 89.04; headroom 12 - 5 - 1.30 = 5.7 V, input for 3 V: 9.3 V;
//       difference 12 - 5 - 1.20 = 5.8 V; Vin 6.3: P = 0
//   D: 1041.6 mA, E12: R1 counting Iadj = 1.25 / 1.04155 = 1.200134; single 1.2 (-0.0112 %),
//     1.25 / 1.2 + 50u = 1041.7 mA (1042 to four digits); no E12 pair from 1 ohm comes closer
//     (brute force)
#include "../support/ShownText.h"
#include "CheckState.h"
#include "CheckTexts.h"
#include "DecimalSeparator.h"
#include "InputFields.h"

#include <QTest>

using namespace trinor::design;
using trinor::check::CheckView;
using trinor::check::Figure;
using trinor::check::MainCalculation;
using trinor::check::Section;

namespace {

// Every table row sends a calculation and a set of check inputs through Present and compares the
// resulting figures, verdicts, advice and summary lines with texts worked out by hand. The rows
// start from a few shared constant cases and derive their own through methods that return altered
// copies, so one row cannot disturb another. Expected texts pass through Shown where they hold
// numbers, which adapts them to the separator in force. The last tests leave the texts and check
// the input form itself: where each field is stored, and which saved records are accepted at which
// revision.
struct Case {
    // done is true from the start, so a case counts as having a main-window calculation unless it
    // is cleared, as Bench does.
    MainCalculation calculation{true, {}};
    CheckInputs inputs;

    // Chip and package are set together, because the thermal figures and the current limit depend
    // on both.
    Case chip(Chip value, Package package) const
    {
        Case c = *this;
        c.inputs.chip = value;
        c.inputs.package = package;
        return c;
    }
    // Keeps the chip already chosen, so an LM337 case stays an LM337 when only its package
    // changes.
    Case in(Package package) const { return chip(inputs.chip, package); }
    // Sets both ends of the input: leaving out the smallest clears one given earlier. E.fed(19)
    // therefore has no smallest input even if it is derived from a case that had one.
    Case fed(double largest, std::optional<double> smallest = std::nullopt) const
    {
        Case c = *this;
        c.inputs.inputMax = largest;
        c.inputs.inputMin = smallest;
        return c;
    }
    // Leaves the largest input as it was. On a case never fed, this gives the state where only the
    // smallest field is filled in.
    Case smallestOnly(double smallest) const
    {
        Case c = *this;
        c.inputs.inputMin = smallest;
        return c;
    }
    Case loaded(double load) const  // A, or V across the load in current mode
    {
        Case c = *this;
        c.inputs.load = load;
        return c;
    }
    // Tolerances are fractions: 0.01 is 1 %. An empty one falls back to the series' own, 1 % for
    // E96 and 5 % for E24, while 0 means exact parts. Leaving out the second argument clears R2's
    // tolerance.
    Case tolerances(std::optional<double> r1, std::optional<double> r2 = std::nullopt) const
    {
        Case c = *this;
        c.inputs.toleranceR1 = r1;
        c.inputs.toleranceR2 = r2;
        return c;
    }
    // Degrees Celsius. Rows that do not call this are worked for 50.
    Case at(double ambient) const
    {
        Case c = *this;
        c.inputs.ambient = ambient;
        return c;
    }
    Case own(const OwnChip& chip, Package package) const
    {
        // The parameter named chip hides the method of that name, hence the call through this.
        Case c = this->chip(Chip::Own, package);
        c.inputs.ownChip = chip;
        return c;
    }
};

// Own resistors in the mode of `mode`'s calculation.
Case Own(Mode mode, std::optional<double> r1, std::optional<double> r2,
         std::optional<double> target = std::nullopt)
{
    // Only the mode of the calculation is set; the resistors and the target come from inputs.own.
    // A current regulator passes nullopt for r2, as it has none.
    Case c;
    c.calculation.last.mode = mode;
    c.inputs.source = Source::Own;
    c.inputs.own.r1 = r1;
    c.inputs.own.r2 = r2;
    c.inputs.own.target = target;
    return c;
}

// A bench supply from `low` to `high` volts with R2 240 from E24; no calculation needed.
Case Bench(double low, double high)
{
    // Rf and the potentiometer are left unset, so the check picks them itself. Both ends are given
    // as positive numbers even for a negative regulator.
    Case c;
    c.calculation.done = false;
    c.inputs.source = Source::Adjustable;
    c.inputs.adjustable.low = low;
    c.inputs.adjustable.high = high;
    c.inputs.adjustable.r2 = 240;
    return c;
}

// The nominal is R1 as the main window would show it, already rounded to the series; volts is the
// wanted output, which that R1 meets only roughly.
Case Voltage(double volts, double r2, Series series, double nominal)
{
    Case c;
    c.calculation.last = {Mode::Voltage, volts, r2, series, nominal};
    return c;
}

// R2 is passed as 0, since the current regulator works with R1 alone.
Case Current(double amps, Series series, double nominal)
{
    Case c;
    c.calculation.last = {Mode::Current, amps, 0, series, nominal};
    return c;
}

// 240 (5/1.25 - 1) = 720 ohms, for which 715 is the nearest E96 value.
const Case A = Voltage(5, 240, Series::E96, 715);
// The same 720 ohms falls between 680 and 750 in E24, and 750 is nearer. The gap to the exact
// value leaves room for the rows on single resistors and pairs.
const Case B = Voltage(5, 240, Series::E24, 750);
const Case C = Current(0.1, Series::E24, 13);
// 1.25 / 1.0416 = 1.20008 ohms, almost exactly a series value, so two resistors cannot do better
// than one.
const Case D = Current(1.0416, Series::E12, 1.2);

// Searches the sections in order and returns a copy of the first figure with the key. An empty
// result means the figure is not shown, which the rows write as "(none)".
std::optional<Figure> FigureOf(const CheckView& view, const QString& key)
{
    for (const Section& section : view.sections)
        for (const Figure& figure : section.figures)
            if (figure.key == key)
                return figure;
    return std::nullopt;
}

// "none" stands for a figure that carries no verdict, which differs from a fine one. The question
// mark is reached only by a value outside the enumeration, and it matches no row.
QString VerdictName(std::optional<Verdict> verdict)
{
    if (!verdict)
        return QStringLiteral("none");
    switch (*verdict) {
    case Verdict::Fine: return QStringLiteral("fine");
    case Verdict::Caution: return QStringLiteral("caution");
    case Verdict::Problem: return QStringLiteral("problem");
    }
    return QStringLiteral("?");
}

// A rejected input appears as a figure of its own, keyed by the number of its enumerator. Building
// the key from the enumerator keeps the rows right if the enumeration is reordered.
QString InputKey(Input input) { return QStringLiteral("input%1").arg(int(input)); }

// The catalogue's advice for the heatsinks a hobbyist can simply buy.
const QString CatalogueAdvice =
    QStringLiteral("Выбирайте по этой цифре: каталоги дают θ радиатора при сильном нагреве, а "
                   "при меньшем он отводит хуже.");
// Starts in lower case because the rows append it after a dash or a colon.
const QString OtherPackage =
    QStringLiteral("возьмите другой корпус, поставьте резистор перед стабилизатором или "
                   "импульсный предварительный стабилизатор.");
// Fits only rows with a 125 degC limit at 50 degC ambient. The rise left for the heat is 125 - 20
// - 50 = 55 degC, the 55 that is divided by the power in the heat rows.
const QString Assumed = QStringLiteral("с запасом 20~°C до предела 125~°C при 50~°C вокруг");
// Together 6.5 degC/W, which is taken off 55 / P before anything is left for the heatsink.
const QString TO220Parts = QStringLiteral("θJC 5~°C/Вт и θCS 1,5~°C/Вт");

}  // namespace

// Makes Case usable as a column type of the test tables. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class CheckTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them if it fails, so a wrong locale gives
    // one clear failure instead of one for each row with a decimal.
    void initTestCase()
    {
        // The variable must be set and not empty, since its first character is read.
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }

    // Each row picks one figure of the whole view by its key. The same case can therefore serve
    // several rows, each looking at another consequence of the same inputs.
    void every_figure_reads_as_worked_by_hand_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "(none)": the figure is not shown
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("advice");
        const QString none = QStringLiteral("(none)");
        // The defaults are expectations too: a row without a verdict and advice demands that the
        // figure has neither.
        const auto row = [](const char* name, const Case& input, const QString& key,
                            const QString& value, const char* verdict = "none",
                            const QString& advice = QString()) {
            QTest::newRow(name) << input << key << value << QString::fromLatin1(verdict) << advice;
        };

        // Разброс и минимальная нагрузка
        // The main window's 1.25 (1 + 715/240) = 4.974 V and 1.25 / 13 = 96.15 mA leave out
        // the adjust-pin current: 50 uA * 715 = 0.03575 V, and 50 uA through the load.
        row("typical voltage says why the main window shows less", A, "typical", "5,01~В", "none",
            "В главном окне 4,974~В: там не учтён ток вывода регулировки, 50~мкА × R1 = "
            "0,03575~В.");
        row("typical current says why the main window shows less", C, "typical", "96,2~мА", "none",
            "В главном окне 96,15~мА: там не учтён ток вывода регулировки, 50~мкА, который тоже "
            "идёт через нагрузку.");
        // Both percentages are taken from the wanted 5 V and not from the typical 5.01 V: 4.70421
        // / 5 - 1 = -5.92 %.
        row("band in percent carries true minus signs", A, "bandPercent",
            "от −5,92~% до +6,47~% от 5~В");
        // The limit on R2 counts its tolerance: 1.20 / (10 mA * 1.01) = 118.81 ohms. No least load
        // is stated, so the divider has to carry the whole minimum, and 10 - 4.95 = 5.05 mA is
        // missing.
        row("divider below the maximum asks for a smaller R2 or more load", A, "drawn",
            "4,95~мА (делитель 4,95~мА + нагрузка 0~мА)", "caution",
            "При большой разности вход–выход микросхеме может понадобиться до 10~мА. Возьмите R2 "
            "не больше 118,8~Ом или постоянно нагрузите выход ещё на 5,05~мА.");
        // Two currents are told apart here: up to 5 mA to keep this chip regulating, and 10 mA
        // from which the stated spread of its reference holds.
        row("LM217's minimum load comes from its own row", A.chip(Chip::LM217, Package::TO220),
            "chipMinimum", "3,5~мА типично, до 5~мА; разброс выше верен при токе от 10~мА");

        // Точная настройка
        row("trimmer is a series value plus a 1-2-5 trimmer wired as a rheostat", A, "trimmer",
            "649~Ом + подстроечный 200~Ом", "fine",
            "Подстроечный включите реостатом (движок соединён с крайним выводом) и перед первым "
            "включением поставьте его на наименьшее сопротивление.");
        row("trimmer range is the worst case either way", A, "trimRange", "от 4,381~В до 6,289~В");
        // 1.3 V equals the largest reference. With R1 at zero the output is the reference itself,
        // so a chip at the top of its spread cannot be trimmed below it.
        row("no trimmer guarantees the chip's highest reference",
            Voltage(1.3, 240, Series::E24, 10), "trimmer", "не подобрать", "problem",
            "Напряжение 1,3~В и ниже не гарантирует никакая подстройка: опорное напряжение "
            "микросхемы может быть выше.");
        row("best pair comes first", A, "pair1", "R2 = 100~Ом, R1 = 301~Ом: 5,028~В (+0,551~%)");
        // The least load is rounded up, not to nearest: 10 - 1.20/130 = 0.76923 mA is shown as
        // 0.7693. A user who types the shown number then really gets the pairs.
        row("wide R2 tolerance leaves no pair and says what load to state", A.tolerances(0.01, 0.3),
            "pairs", "не подобрать: чтобы делитель дал 10~мА, R2 должен быть не больше 92,3~Ом",
            "none",
            "Если выход всегда нагружен, укажите это в поле «Наименьший ток нагрузки, мА»: с "
            "нагрузкой от 0,7693~мА пары найдутся.");
        // The key "pairs" holds only the refusal; pairs that were found have numbered keys such as
        // "pair1".
        row("no pair text while pairs exist", A, "pairs", none);
        // Once the adjust-pin current is counted the wanted R1 is 713.154 ohms and no longer 720.
        // Now 680 is nearer (-4.65 %) than 750 (+5.17 %), so the choice differs from the nominal
        // in case B.
        row("single resistor is the series value nearest the Iadj-counted R1", B, "single",
            "680~Ом (−4,65~% от R1), 4,826~В");
        row("series pair is offered when closer than one", B, "seriesPair",
            "33~Ом + 680~Ом = 713~Ом (−0,0216~% от R1), 4,999~В");
        // 910 * 3300 / 4210 = 713.30 ohms. The series and the parallel pair are each compared with
        // the single resistor and shown under keys of their own.
        row("parallel pair is offered when closer than one", B, "parallelPair",
            "910~Ом ‖ 3,3~кОм = 713,3~Ом (+0,0207~% от R1), 5,001~В");
        // This remark and the offered pairs exclude each other: B has the pairs and no remark, D
        // below has the remark and no series pair.
        row("offered pairs need no word on one resistor", B, "twoForOne", none);
        row("single resistor in current mode gives a current", D, "single",
            "1,2~Ом (−0,0112~% от R1), 1042~мА");
        row("pair not offered when one resistor is as close", D, "seriesPair", none);
        row("one resistor as close as two is said so", D, "twoForOne",
            "не ближе: один резистор ряда так же близок к R1, как два");
        // 40 uA is less than the 50 uA that the adjust pin adds by itself. R1 = 1.25 / (I - 50 uA)
        // would come out negative, so no resistor can be named.
        row("current at the adjust-pin current has no R1", Current(0.00004, Series::E24, 33000),
            "r1", "не подобрать", "problem",
            "Ток 50~мкА и меньше даёт один ток вывода регулировки: задайте ток больше.");
        // The low end is 1.20 / (13 * 1.05) = 87.91 mA, without any adjust-pin current; the high
        // end adds 100 uA and gives 105.36 mA. Only R1's 5 % enters.
        row("current mode shows no R2 tolerance", C, "bandPercent",
            "от −12,1~% до +5,36~% от 100~мА");

        // Мощность R1 (стабилизатор тока)
        row("R1's worst power within the report's rating", C, "r1Power",
            "0,1368~Вт (в отчёте резистор на 0,25~Вт)", "fine");
        // A tolerance of 49 % lies just under the accepted limit and pushes the power slightly
        // over 0.25 W. The same figure thus turns from fine to caution with nothing else changed.
        row("R1's worst power above the report's rating", C.tolerances(0.49), "r1Power",
            "0,2549~Вт (в отчёте резистор на 0,25~Вт)", "caution",
            "При худшем разбросе R1 греется сильнее, чем рассчитан резистор из отчёта: возьмите "
            "R1 на ступень мощнее.");

        // Нагрев: корпус под радиатор
        // The power is what the heat verdicts judge: no verdict of its own.
        row("power of the worked example", A.fed(12).loaded(0.5), "power", "3,688~Вт", "none");
        // Without a heatsink the TO-220 has 65 degC/W: 50 + 3.688 * 65 = 289.7 degC.
        row("junction above its limit names ambient and margin", A.fed(12).loaded(0.5), "junction",
            "289,7~°C при 50~°C вокруг (предел 125~°C, запас 20~°C)", "problem",
            "Без теплоотвода кристалл перегреется: нужен теплоотвод (ниже) или меньшая мощность.");
        // 50 + 0.9154 * 65 = 109.5 degC lies between 105 and 125, so the limit holds but the
        // margin of 20 does not: a caution and no problem.
        row("junction within the margin", A.fed(12).loaded(0.12), "junction",
            "109,5~°C при 50~°C вокруг (предел 125~°C, запас 20~°C)", "caution",
            "Запас до предела меньше 20~°C: нужен теплоотвод (ниже) или меньшая мощность.");
        // 50 + 0.4047 * 65 = 76.3 degC stays below 105, so the bare package is enough and no
        // heatsink figure is given.
        row("no heatsink needed", A.fed(12).loaded(0.05), "cooling",
            "не нужен: кристалл и без него " + Assumed, "fine");
        // The true need is 55 / 1.499 - 6.5 = 30.2 degC/W. This heatsink would rise only 1.499 *
        // 30.2 = 45 degC, less than the 75 of the catalogue formula, and a cooler heatsink works
        // worse. The catalogue figure must therefore be lower: 30.2 * (45.3/75)^0.25 = 26.6.
        row("clip-on heatsink", A.fed(12).loaded(0.2), "cooling",
            "клипса на корпус, по каталогу не больше 26,6~°C/Вт (θSA 30,2~°C/Вт при " + TO220Parts +
                ", " + Assumed + ")",
            "fine", CatalogueAdvice);
        row("small finned heatsink", A.fed(12).loaded(0.35), "cooling",
            "небольшой ребристый, по каталогу не больше 12,4~°C/Вт (θSA 14,7~°C/Вт при " +
                TO220Parts + ", " + Assumed + ")",
            "fine", CatalogueAdvice);
        // 55 / 3.688 - 6.5 = 8.41 degC/W. This is the same case whose bare junction reaches 289.7
        // degC above: the junction figure is a problem, while the cooling figure is fine because a
        // fitting heatsink exists.
        row("extrusion heatsink", A.fed(12).loaded(0.5), "cooling",
            "профильный, по каталогу не больше 6,75~°C/Вт (θSA 8,41~°C/Вт при " + TO220Parts +
                ", " + Assumed + ")",
            "fine", CatalogueAdvice);
        // From here the verdict gets worse although a heatsink still exists on paper: 55 / 5.877 -
        // 6.5 = 2.86 degC/W.
        row("large heatsink is a caution", A.fed(12).loaded(0.8), "cooling",
            "большой, по каталогу не больше 1,97~°C/Вт (θSA 2,86~°C/Вт при " + TO220Parts + ", " +
                Assumed + ")",
            "caution",
            "Проверьте, что цифра каталога дана для естественного охлаждения, без обдува, или "
            "уменьшите мощность.");
        // 55 / 7.336 - 6.5 = 0.998 degC/W is still positive, which separates this row from the
        // next one, where nothing is left.
        row("only forced air is a problem", A.fed(12).loaded(1.0), "cooling",
            "только с обдувом, по каталогу не больше 0,558~°C/Вт (θSA 0,998~°C/Вт при " +
                TO220Parts + ", " + Assumed + ")",
            "problem", "Без обдува столько не отвести: уменьшите мощность — " + OtherPackage);
        // 55 / 8.795 = 6.25 degC/W is less than the 6.5 of the case and its mounting alone, so
        // even a perfect heatsink would fail.
        row("no heatsink can do it", A.fed(12).loaded(1.2), "cooling",
            "никакой радиатор не поможет: " + TO220Parts + " уже больше допустимого (" + Assumed +
                ")",
            "problem", "В этом корпусе столько не отвести: " + OtherPackage);
        // The allowed rise is 150 - 20 - 25 = 105 degC. The catalogue figure is larger than the
        // true one here, since the heatsink rises 3.688 * 25.7 = 95 degC, more than the 75 of the
        // formula. The usual Assumed text does not fit, so limit and ambient are spelled out.
        row("LM117 in TO-3 takes its own limit, case figures and the typed ambient",
            A.chip(Chip::LM117, Package::TO3).fed(12).loaded(0.5).at(25), "cooling",
            "клипса на корпус, по каталогу не больше 27,2~°C/Вт (θSA 25,7~°C/Вт при "
            "θJC 2,3~°C/Вт и θCS 0,5~°C/Вт, с запасом 20~°C до предела 150~°C при 25~°C вокруг)",
            "fine", CatalogueAdvice);

        // Нагрев: корпус на плате
        const Case board = A.in(Package::D2PAK).fed(12);
        // 50 + 0.7695 * 70 = 103.9 degC, just under 105.
        row("board with minimum copper is enough", board.loaded(0.1), "cooling",
            "хватит минимума меди, " + Assumed, "fine");
        // 55 / 1.134 = 48.5 degC/W lies between the 70 of minimum copper and the 35 that copper
        // can reach at best, so a larger area solves it.
        row("board needs copper and says how much", board.loaded(0.15), "cooling",
            "θJA с платой не больше 48,5~°C/Вт; 70~°C/Вт в таблице — для минимума меди (" +
                Assumed + ")",
            "caution",
            "Разведите медный полигон вокруг фланца: θJA падает с площадью меди и доходит до "
            "35~°C/Вт примерно при 6~см² меди толщиной 35~мкм.");
        // 55 / 2.229 = 24.7 degC/W is below the 35 that copper reaches, yet above the case's own
        // 5. Hence the wording about the board, and not the one of the next row.
        row("board below the copper floor", board.loaded(0.3), "cooling",
            "θJA с платой не больше 24,7~°C/Вт, а медь платы опускает θJA не ниже 35~°C/Вт "
            "(примерно 6~см² меди толщиной 35~мкм; " +
                Assumed + ")",
            "problem", "Плата столько не отведёт: " + OtherPackage);
        // The second fed replaces the 12 V of the shared board case. 55 / 12.79 = 4.3 degC/W is
        // less than the 5 from junction to case, which no board can change.
        row("no board below the case's own resistance", board.fed(30).loaded(0.5), "cooling",
            "никакая плата не поможет: нужно θJA не больше 4,3~°C/Вт, а θJC уже 5~°C/Вт (" +
                Assumed + ")",
            "problem", "Плата столько не отведёт: " + OtherPackage);

        // Входное напряжение
        row("headroom of 3 V and more is fine", A.fed(12, 10), "headroom",
            "4,677~В (вход наименьший − выход наибольший)", "fine");
        // 8 - 5.323 = 2.677 V lies between 2.5 and 3. The input asked for, 8.3234 V, is rounded up
        // to 8.324 so that the shown number suffices. The output limit is 8 - 3 = 5 V, and the
        // other chip is judged with its own spread, hence 2.783 V and not 2.677.
        row("headroom below the specified", A.fed(12, 8), "headroom",
            "2,677~В (вход наименьший − выход наибольший)", "caution",
            "Опорное напряжение гарантировано при запасе от 3~В. Что поможет: поднимите "
            "наименьшее входное напряжение до 8,324~В; или уменьшите выходное: при разбросе оно "
            "должно быть не выше 5~В (сейчас до 5,323~В); или возьмите другую микросхему в том же "
            "корпусе: с LM1086-ADJ запас 2,783~В — норма.");
        // 7.5 - 5.323 = 2.177 V falls below 2.5, which turns the caution into a problem. The
        // output limit follows the input: 7.5 - 3 = 4.5 V.
        row("headroom near dropout", A.fed(12, 7.5), "headroom",
            "2,177~В (вход наименьший − выход наибольший)", "problem",
            "Запас меньше 2,5~В: микросхема у порога выхода из стабилизации, на холоде хуже. "
            "Что поможет: поднимите наименьшее входное напряжение до 8,324~В; или уменьшите "
            "выходное: при разбросе оно должно быть не выше 4,5~В (сейчас до 5,323~В); или "
            "возьмите другую микросхему в том же корпусе: с LM1086-ADJ запас 2,283~В — норма.");
        // 12 - 5.323 = 6.677 V would pass, but the largest input says nothing of a supply sagging
        // under load. The figure therefore stays a caution until the smallest input is given.
        row("headroom from the largest input asks for the smallest", A.fed(12), "headroom",
            "6,677~В (вход наибольший − выход наибольший)", "caution",
            "Запас посчитан от наибольшего входного напряжения: под полной нагрузкой при низкой "
            "сети он меньше. Под нагрузкой вход должен оставаться не ниже 8,324~В: задайте поле "
            "«Входное напряжение, наименьшее, В».");
        // When both reasons apply, a short headroom and an unknown smallest input, the advice
        // names the shortfall and then asks for the field. The ways of raising the headroom are
        // not listed.
        row("short headroom from the largest input asks for the smallest too", A.fed(8), "headroom",
            "2,677~В (вход наибольший − выход наибольший)", "caution",
            "Опорное напряжение гарантировано при запасе от 3~В. Под нагрузкой вход должен "
            "оставаться не ниже 8,324~В: задайте поле «Входное напряжение, наименьшее, В».");
        // Counted from the lowest output, 12 - 4.704 = 7.296 V, since that puts the most across
        // the chip; the headroom above counts from the highest.
        row("difference within the largest", A.fed(12), "difference", "7,296~В (не больше 40~В)",
            "fine");
        row("difference above the largest", A.fed(50), "difference", "45,3~В (не больше 40~В)",
            "problem",
            "Больше 40~В микросхема не выдерживает: понизьте входное напряжение или поставьте "
            "предварительный стабилизатор.");
        // In use the chip sees 42 - 4.704 = 37.3 V, within 40. At switch-on the output is still at
        // zero and the whole 42 V is across it, so the verdict is a caution though the shown value
        // passes.
        row("input above the largest at switch-on", A.fed(42), "difference",
            "37,3~В (не больше 40~В)", "caution",
            "При включении и при замыкании выхода к микросхеме приложено всё входное напряжение, "
            "больше 40~В: понизьте его или защитите микросхему предварительным стабилизатором.");

        // Ограничение тока: два порога, у каждого свой вывод
        row("limit in use fine while interpolated", A.fed(20).loaded(1.3), "limitInUse",
            "ток 1,305~А, порог 1,484~А при разности 15,3~В (по прямой между гарантированными "
            "точками)",
            "fine");
        // The same case as the row before: in use 15.3 V leaves a limit of 1.484 A, but at
        // switch-on the full 20 V lowers it to 1.23 A, under the 1.305 A needed. One verdict for
        // both would hide that the regulator runs but may not start.
        row("limit at switch-on has its own verdict", A.fed(20).loaded(1.3), "limitAtSwitchOn",
            "ток 1,305~А, порог 1,23~А при разности 20~В (по прямой между гарантированными "
            "точками)",
            "problem",
            "При включении и при замыкании выхода к микросхеме приложено всё входное напряжение, "
            "и защита может не дать такого тока: стабилизатор не запустится. Уменьшите ток или "
            "входное напряжение, либо возьмите корпус на больший ток.");
        // The current is the load plus the divider's largest draw: 1 + 1.30/237.6 = 1.0055 A, more
        // than the 0.944 A left at 25.3 V.
        row("limit in use exceeded", A.fed(30).loaded(1.0), "limitInUse",
            "ток 1,005~А, порог 0,944~А при разности 25,3~В (по прямой между гарантированными "
            "точками)",
            "problem",
            "Защита микросхемы может не дать такого тока: стабилизатор уйдёт в ограничение. "
            "Уменьшите ток или разность вход–выход, либо возьмите корпус на больший ток.");
        // Up to 15 V the limit is a flat 1.5 A, so the remark about a straight line between
        // guaranteed points is absent.
        row("limit at switch-on below 15 V", A.fed(12).loaded(0.5), "limitAtSwitchOn",
            "ток 0,5055~А, порог 1,5~А при разности 12~В", "fine");

        // Стабилизатор тока
        const Case current = C.fed(12).loaded(5);
        // The 5 given to loaded is the voltage across the load here. It leaves 12 - 5 - 1.30 = 5.7
        // V on the chip, times 0.10536 A = 0.6006 W.
        row("current mode power", current, "power", "0,6006~Вт", "none");
        row("current mode junction", current, "junction",
            "89~°C при 50~°C вокруг (предел 125~°C, запас 20~°C)", "fine");
        row("current mode headroom from the largest input", current, "headroom",
            "5,7~В (вход наибольший − нагрузка − 1,3~В)", "caution",
            "Запас посчитан от наибольшего входного напряжения: под полной нагрузкой при низкой "
            "сети он меньше. Под нагрузкой вход должен оставаться не ниже 9,3~В: задайте поле "
            "«Входное напряжение, наименьшее, В».");
        // 8 - 5 - 1.3 = 1.7 V. For 3 V the load may take at most 8 - 3 - 1.3 = 3.7 V. The
        // suggested chip gains only 0.03 V, but its own need is smaller, so it is offered together
        // with its verdict, a caution.
        row("current mode headroom near dropout", C.fed(12, 8).loaded(5), "headroom",
            "1,7~В (вход наименьший − нагрузка − 1,3~В)", "problem",
            "Запас меньше 2,5~В: микросхема у порога выхода из стабилизации, на холоде хуже. "
            "Что поможет: поднимите наименьшее входное напряжение до 9,3~В; или уменьшите "
            "напряжение на нагрузке до 3,7~В; или возьмите другую микросхему в том же корпусе: с "
            "LM1086-ADJ запас 1,73~В — внимание.");
        // The smallest reference, 1.20 V, puts the most across the chip: 12 - 5 - 1.20 = 5.8 V.
        // The headroom uses 1.30 for the opposite reason.
        row("current mode difference counts the chip's smallest drop", current, "difference",
            "5,8~В (не больше 40~В)", "fine");
        row("current mode limit in use", current, "limitInUse",
            "ток 0,1054~А, порог 1,5~А при разности 5,8~В", "fine");
        // 6.3 - 5 - 1.30 = 0 V is left, so the power is exactly zero. That points to a wrong input
        // and is not praised as cool running.
        row("nothing to dissipate", C.fed(6.3).loaded(5), "power", "0~Вт", "caution",
            "Рассеивать нечего: проверьте входное напряжение и нагрузку.");
        // With no power a junction temperature would merely repeat the ambient, so the figure is
        // left out altogether.
        row("nothing to dissipate has no junction figure", C.fed(6.3).loaded(5), "junction", none);

        // Не задано и неверно
        row("power names both empty inputs", A, "power",
            "не задано: нужно «Входное напряжение, наибольшее, В» и «Наибольший ток нагрузки, "
            "мА»");
        // Only fields still empty are named, so the text gets shorter as the form fills up.
        row("power names only the load when the input is given", A.fed(12), "power",
            "не задано: нужно «Наибольший ток нагрузки, мА»");
        // The same load field has another caption in current mode, and the message has to use the
        // one on the form.
        row("current mode headroom names the load voltage", C.fed(12), "headroom",
            "не задано: нужно «Напряжение на нагрузке, В»");
        row("limit names the largest input when only the load is given", A.loaded(0.5),
            "limitAtSwitchOn", "не задано: нужно «Входное напряжение, наибольшее, В»");
        // The difference is judged at the largest input, and the smallest does not stand in for
        // it.
        row("smallest input alone still asks for the largest", A.smallestOnly(10), "difference",
            "не задано: нужно «Входное напряжение, наибольшее, В»");
        // The headroom needs no largest input: 10 - 5.323 = 4.677 V.
        row("smallest input alone gives the headroom", A.smallestOnly(10), "headroom",
            "4,677~В (вход наименьший − выход наибольший)", "fine");
        // 0.6 is 60 %. A tolerance of half or more is refused, while the 49 % used for R1's power
        // above is still accepted.
        row("wrong tolerance names its field", A.tolerances(0.6), InputKey(Input::ToleranceR1),
            "50~% и больше", "problem", "Исправьте поле «Допуск R1, %».");
        // Hotter around than the chip's 125 degC: judged, with what to change.
        row("ambient above the chip's limit", A.fed(12).loaded(0.5).at(130), "ambient",
            "130~°C — выше предела кристалла 125~°C", "problem",
            "Здесь кристалл перегреется при любой мощности, и никакой теплоотвод не поможет: "
            "поставьте стабилизатор туда, где не горячее 125~°C (с запасом 20~°C — не горячее "
            "105~°C), или возьмите микросхему с большим пределом температуры кристалла.");
        // The counterpart of the row above: an ambient of 130 degC is a legitimate input with a
        // bad outcome, so it must not be reported as a mistyped field too.
        row("ambient above the chip's limit is no wrong input", A.fed(12).loaded(0.5).at(130),
            InputKey(Input::Ambient), "(none)", "none", "");
        // -300 degC lies below absolute zero, so here the field itself is wrong. Figures that
        // depend on it say which field stopped them and show no number.
        row("heat figures name the wrong field", A.fed(12).loaded(0.5).at(-300), "power",
            "не рассчитано: неверно поле «Температура окружающей среды, °C»", "problem",
            "Исправьте поле «Температура окружающей среды, °C».");

        // E: 12 V, R2 240, E24, R1 2 kOhm, 19 V in at both ends, 1 A: P = 8.802 W; Imax
        //   1.005702 A; room (19 - 13.4837 - 3) / 1.005702 = 2.502 ohms: Rs 2.2; its power
        //   1.005702^2 * 2.31 = 2.336 W (rating 5 W, twice); chip (19 - 1.005702 * 2.09 -
        //   10.2476) * 1.005702 = 6.688 W; headroom 19 - 2.3232 - 13.4837 = 3.193 V; shorted
        //   min(19/2.2, 2.2) = 2.2 A, 2.2^2 * 2.2 = 10.65 W. 15 V in: 15 - 13.48 < 3 V, no room.
        const Case E = Voltage(12, 240, Series::E24, 2000).loaded(1);
        // The room for the resistor is taken at the smallest input and the highest output, with 3
        // V kept for the chip. The value is the largest of the series whose upper tolerance still
        // fits: 2.2 * 1.05 = 2.31 against 2.502 ohms.
        row("series resistor proposed", E.fed(19, 19), "seriesResistor",
            "Rs = 2,2~Ом (ряд E24, 5~%; с допуском не больше 2,502~Ом), на нём до 2,336~Вт — "
            "резистор на 5~Вт",
            "fine",
            "Ставьте его после конденсатора фильтра, перед входом стабилизатора: он берёт на "
            "себя часть разности вход–выход и часть тепла.");
        // The resistor takes its share at its low tolerance, 2.2 * 0.95 = 2.09 ohms, because that
        // leaves the chip the most heat.
        row("chip's power with the series resistor", E.fed(19, 19), "rsChipPower", "6,688~Вт");
        // Here the resistor counts at its high tolerance: 1.0057 * 2.31 = 2.323 V is lost before
        // the chip. The remaining 3.193 V shows that the chosen value keeps the 3 V.
        row("headroom with the series resistor", E.fed(19, 19), "rsHeadroom",
            "3,193~В (вход наименьший − Rs × 1,006~А − выход наибольший)");
        // The resistor alone would allow 19 / 2.2 = 8.6 A, so the chip's limit of 2.2 A decides:
        // 2.2 * 2.2 * 2.2 = 10.65 W, far above the 5 W rating.
        row("series resistor into a short", E.fed(19, 19), "rsShort",
            "2,2~А, 10,65~Вт — пока не сработает защита");
        // 15 - 13.48 leaves about 1.5 V, already less than the 3 V the chip needs before a
        // resistor takes anything.
        row("no room for a series resistor", E.fed(15, 15), "seriesResistor",
            "места нет: при наименьшем входном напряжении запас до выхода не больше 3~В", "caution",
            "Резистор отнял бы запас по напряжению: уменьшите мощность иначе — другим "
            "корпусом, радиатором или импульсным предварительным стабилизатором.");
        // fed with one argument leaves the smallest input empty. No value is proposed from the
        // largest input, since it would take away headroom that a loaded supply does not have.
        row("the series resistor asks for the smallest input", E.fed(19), "seriesResistor",
            "не подобрать: нужно поле «Входное напряжение, наименьшее, В»", "none",
            "По наибольшему входному напряжению (без нагрузки, при высокой сети) резистор "
            "выбирать нельзя: под полной нагрузкой при низкой сети микросхема выйдет из "
            "стабилизации. Задайте наименьшее входное напряжение.");
        // At 10 mA the chip dissipates (19 - 10.25) * 0.0157 = 0.14 W and stays near 59 degC. The
        // proposal is tied to excessive heat and disappears with it.
        row("no series resistor when the heat is fine", E.fed(19, 19).loaded(0.01),
            "seriesResistor", none);

        // F: the bench supply 3 ... 12 V, R2 240, E24: Rf 240 + 5 kOhm; guaranteed from
        //   1.30 (1 + 272/228) + 100u * 272 = 2.87808 V (every build reaches 2,879) to
        //   1.20 (1 + 4228/252) = 21.33 V, with 19 V in capped at 16 V; the knob 37.57 V; the
        //   track 5.80175 mA, 0.2020 W at 0.5 W. From 1.31 V no Rf fits and the track's 20 ohms
        //   hold the lowest setting at 1.30 (1 + 20/228) + 100u * 20 = 1.41604 V; 5 kOhm reaches
        //   1.20 (1 + 4000/252) = 20.248 V.
        row("bench supply's parts", Bench(3, 12), "potParts",
            "Rf 240~Ом + потенциометр 5~кОм (подобраны)", "none",
            "Потенциометр включите реостатом (движок соединён с крайним выводом): при обрыве "
            "движка выход уйдёт вниз, а не ко входу.");
        // The resistors would reach 21.33 V, but 19 V in less the 3 V of headroom gives 16 V, and
        // the smaller one is shown. Both ends are rounded inwards, so 2.87808 becomes 2.879.
        row("bench supply's range capped by the input", Bench(3, 12).fed(19, 19), "guaranteed",
            "от 2,879~В до 16~В (задано от 3~В до 12~В); верх — наименьшее входное без 3~В",
            "fine");
        // Only the wanted top differs from the row before: 18 V is above the reachable 16 V, and
        // the input that would do is 18 + 3 = 21 V.
        row("bench supply's top above the input's reach", Bench(3, 18).fed(19, 19), "guaranteed",
            "от 2,879~В до 16~В (задано от 3~В до 18~В); верх — наименьшее входное без 3~В",
            "caution",
            "Выше наименьшего входного напряжения без 3~В опорное напряжение не гарантировано: "
            "поднимите наименьшее входное до 21~В или опустите верхний край.");
        // The lowest setting can be as high as 1.41604 V, rounded up to 1.417, which misses the
        // wanted 1.31 V. The top, 20.248 V, is rounded down to 20.24, so the range never promises
        // more than is reached.
        row("bench supply's bottom just above the reference", Bench(1.31, 12), "guaranteed",
            "от 1,417~В до 20,24~В (задано от 1,31~В до 12~В)", "problem",
            "В нижнем положении выход может быть до 1,417~В: возьмите Rf меньше (или без "
            "него), потенциометр с меньшим сопротивлением в крайнем положении или R2 больше.");
        // The current is 1.30 / 228 + 100 uA = 5.802 mA. Through a track 20 % above nominal, 6
        // kOhm, it gives 5.802 mA squared * 6000 = 0.202 W.
        row("bench supply's potentiometer", Bench(3, 12), "potPower",
            "0,202~Вт — потенциометр на 0,5~Вт; ток движка до 5,802~мА", "none",
            "Мощность потенциометра указана для всей дорожки: ток через любую её часть не "
            "должен быть больше, чем при всей дорожке.");
        // The chip runs hottest at the bottom of the range. Its lowest output there is 1.20 (1 +
        // 228/252) = 2.286 V, so (19 - 2.286) * 1.0057 A = 16.81 W.
        row("bench supply's heat at the lowest setting", Bench(3, 12).fed(19, 19).loaded(1),
            "power", "16,81~Вт", "none");
        // 1.3 V itself is refused, while the 1.31 V of the row above is accepted and judged: the
        // bottom must be strictly above the largest reference.
        row("bench supply's bottom at the reference", Bench(1.3, 12), InputKey(Input::RangeLow),
            "не выше 1,3~В: ниже наибольшего опорного напряжения выход не опускается без "
            "отрицательного вспомогательного питания; задайте больше 1,3~В",
            "problem", "Исправьте поле «Напряжение от, В».");
        row("bench supply's bottom above its top", Bench(12, 5), InputKey(Input::RangeHigh),
            "ниже нижнего края: задайте верхний край не ниже нижнего", "problem",
            "Исправьте поле «Напряжение до, В».");
        // 0.5 ohm is under the lower bound of 1 ohm. The message belongs to the input's own key,
        // like those for a wrong tolerance or range.
        row("own R1 out of range", Own(Mode::Voltage, 0.5, 240), InputKey(Input::R1),
            "вне пределов: задайте от 1~Ом до 10~МОм", "problem",
            "Исправьте поле «R1 (РЕГ–общий), Ом».");
        // An empty resistor is a problem here and not a mere request, since with one's own parts
        // no other figure can be worked out without it.
        row("own R2 left empty", Own(Mode::Voltage, 2000, std::nullopt), InputKey(Input::R2),
            "не задано: на нём построены все расчёты", "problem",
            "Исправьте поле «R2 (ВЫХ–РЕГ), Ом».");
        // 1e8 ohms is above the upper bound of 10 MOhm. The missing R2 is no fault in this mode,
        // and the caption places R1 between other pins than in the row for the voltage regulator.
        row("own current regulator's R1 sits between output and adjust",
            Own(Mode::Current, 1e8, std::nullopt), InputKey(Input::R1),
            "вне пределов: задайте от 1~Ом до 10~МОм", "problem",
            "Исправьте поле «R1 (ВЫХ–РЕГ), Ом».");
        // 1.25 (1 + 2000/240) + 50 uA * 2000 = 11.77 V. The row expects empty advice, because
        // resistors of one's own have no main-window result to be compared with.
        row("own resistors' typical value is not compared with the main window",
            Own(Mode::Voltage, 2000, 240, 12), "typical", "11,77~В");
    }
    void every_figure_reads_as_worked_by_hand()
    {
        QFETCH(Case, input);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, verdict);
        QFETCH(QString, advice);
        const CheckView view = trinor::check::Present(input.calculation, input.inputs);
        const std::optional<Figure> figure = FigureOf(view, key);
        // The comparison covers presence as well: a figure that is shown when "(none)" is expected
        // fails here, and so does the reverse.
        QCOMPARE(figure ? figure->value : QStringLiteral("(none)"), Shown(value));
        // Without a figure there is nothing to dereference below, so the verdict and advice of a
        // "(none)" row are not looked at.
        if (!figure)
            return;
        QCOMPARE(VerdictName(figure->verdict), verdict);
        QCOMPARE(figure->advice, Shown(advice));
    }

    // The family (hand-worked in the model's tests):
    //   E: 12.6 V, R2 240, E24, 2200: LM337 -11.1524 ... -14.702 V; Vin 16: headroom 1.298 V,
    //     the input for 3 V 17.702 V
    //   F: 3.3 V, R2 240, 390, exact parts, LM1117-ADJ SOT-223: Vmax 3.43305 V, Vmin 3.15 V;
    //     load 494.625 mA + 1.29/240 = 0.5 A: dropout 1.35 V, caution below 1.85 V; Vin 5.2:
    //     headroom 1.76695 V, the input for 1.85 V 5.28305 V
    //   G: 5 V, R2 240, 720, exact parts: LM338 Vmin 4.76 V, LM317L Vmin 4.8 V; the divider
    //     draws 1.29/240 = 5.375 mA (LM338), 1.30/240 = 5.4167 mA (LM317L)
    void the_family_reads_as_worked_by_hand_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("advice");
        const auto row = [](const char* name, const Case& input, const QString& key,
                            const QString& value, const char* verdict = "none",
                            const QString& advice = QString()) {
            QTest::newRow(name) << input << key << value << QString::fromLatin1(verdict) << advice;
        };
        // Chip and package are laid over the same calculation an LM317 would get; the main window
        // knows nothing of the sign.
        const Case e = Voltage(12.6, 240, Series::E24, 2200).chip(Chip::LM337, Package::TO220);
        // The tolerances of zero are real values meaning exact parts, not empty ones that fall
        // back to the series. Only the chip's own spread is then left in the figures.
        const Case f = Voltage(3.3, 240, Series::E24, 390)
                           .chip(Chip::LM1117, Package::SOT223)
                           .tolerances(0, 0);
        const Case g = Voltage(5, 240, Series::E24, 720).tolerances(0, 0);

        // The end nearer to zero comes first: 1.20 (1 + 2090/252) = 11.15 and not 14.70, so the
        // order follows the magnitude.
        row("the negative regulator's band carries minus signs", e, "band",
            "от −11,15~В до −14,7~В");
        // 1.25 (1 + 2200/240) + 65 uA * 2200 = 12.851 V; the main window's 12.708 V is an
        // LM317's, shown without a sign.
        row("the negative typical output against the main window's", e, "typical", "−12,85~В",
            "none",
            "В главном окне 12,71~В: там не учтён ток вывода регулировки, 65~мкА × R1 = 0,143~В.");
        // Worked in magnitudes: 16 - 14.702 = 1.298 V, and 17.702 is rounded up to 17.71. The E96
        // proposal also picks another R1: 2150 ohms at 1 % gives at most 1.30 (1 + 2171.5/237.6) +
        // 0.217 = 13.398 V, which leaves 2.602 V.
        row("and so does the input it asks for", e.fed(16, 16), "headroom",
            "1,298~В (вход наименьший − выход наибольший)", "problem",
            "Запас меньше 2,5~В: микросхема у порога выхода из стабилизации, на холоде хуже. "
            "Что поможет: увеличьте по модулю наименьшее входное напряжение до 17,71~В; или "
            "уменьшите выходное по модулю: при разбросе оно должно быть по модулю не больше 13~В "
            "(сейчас до 14,7~В); или возьмите ряд E96 (1~%): запас станет 2,602~В — внимание.");
        // Value, verdict and advice equal those of the row before, so the sign a user types for a
        // negative supply changes nothing as long as both inputs carry it.
        row("inputs typed with the sign read the same", e.fed(-16, -16), "headroom",
            "1,298~В (вход наименьший − выход наибольший)", "problem",
            "Запас меньше 2,5~В: микросхема у порога выхода из стабилизации, на холоде хуже. "
            "Что поможет: увеличьте по модулю наименьшее входное напряжение до 17,71~В; или "
            "уменьшите выходное по модулю: при разбросе оно должно быть по модулю не больше 13~В "
            "(сейчас до 14,7~В); или возьмите ряд E96 (1~%): запас станет 2,602~В — внимание.");
        // Mixed signs are refused instead of dropping the sign, and the fault is reported at the
        // largest input only.
        row("one input with the sign and one without", e.fed(-16, 16), InputKey(Input::InputMax),
            "одно входное напряжение со знаком «−», другое без: введите оба одинаково", "problem",
            "Исправьте поле «Входное напряжение, наибольшее, В».");
        // In a TO-220 the advice speaks of an insulating washer under the heatsink. The D2PAK row
        // further down has the same pins but speaks of the copper instead, so the text depends on
        // the mounting.
        row("the LM337's tab is its input", e, "pins",
            "вид спереди: 1 — РЕГ, 2 — ВХ, 3 — ВЫХ; фланец — ВХ", "none",
            "Выводы не те, что у положительных стабилизаторов, и фланец соединён со входом: "
            "радиатор ставьте через изолирующую прокладку, а плату под LM317 не переносите.");
        row("the LM337 needs its output capacitor", e, "outputCapacitor",
            "обязателен: 1~мкФ танталовый или 10~мкФ алюминиевый — без него стабилизатор может "
            "возбудиться");
        // A missing figure of a listed chip gives a request and no verdict, and the advice points
        // to the maker. For one's own chip the last rows point to its own dialog instead.
        row("an unpublished thetaJA is asked for", e.in(Package::SOT223).fed(20, 18).loaded(0.5),
            "junction", "нет данных: задайте «θJA кристалл–воздух, °C/Вт»", "none",
            "В документации на микросхему этой цифры нет: возьмите её у производителя своей "
            "партии.");
        // 5.2 - 3.433 = 1.767 V is above the dropout of 1.35 but under 1.35 + 0.5 = 1.85 V, hence
        // a caution. The load is chosen so that with the divider's 5.375 mA the current is exactly
        // 0.5 A, the point the dropout is quoted for.
        row("a low-dropout chip's headroom is its dropout at the current",
            f.fed(5.2, 5.2).loaded(0.494625), "headroom",
            "1,767~В (вход наименьший − выход наибольший)", "caution",
            "Нужен запас от 1,85~В: опорное напряжение гарантировано от разности 1,4~В, и сверх "
            "падения напряжения 1,35~В при токе 0,5~А нужно ещё 0,5~В запаса. Что поможет: "
            "поднимите наименьшее входное напряжение до 5,284~В; или уменьшите выходное: при "
            "разбросе оно должно быть не выше 3,35~В (сейчас до 3,433~В).");
        // The difference is 16 - 3.15 = 12.85 V, but the verdict comes from the input against
        // ground: 16 V lies above the recommended 15 and below the absolute 20.
        row("the LM1117's input is rated to ground", f.fed(16), "difference",
            "12,85~В (опорное гарантировано до 10~В; вход относительно общего не больше 15~В, "
            "предельно 20~В)",
            "caution",
            "Вход выше 15~В относительно общего — за рекомендованным значением: понизьте "
            "входное напряжение.");
        // 15 - 4.76 = 10.24 V. With no guaranteed limit at that difference there is no threshold
        // to compare, so the result is a caution whatever the current.
        row("no guaranteed current limit is said as such",
            g.chip(Chip::LM338, Package::TO220).fed(15, 15).loaded(1), "limitInUse",
            "ток 1,005~А; при разности 10,24~В порог не гарантирован", "caution",
            "Документация не гарантирует ограничение тока при такой разности: проверьте "
            "стабилизатор на макете при наибольшем входном напряжении или уменьшите разность "
            "вход–выход.");
        // 55.42 mA is under the 60 mA threshold, yet the figure is a caution, because a typical
        // threshold promises nothing for a single chip. The input of 27.925 V puts the difference
        // at 27.925 - 4.8 = 23.125 V.
        row("a typical current limit is said as such",
            g.chip(Chip::LM317L, Package::TO92).fed(27.925, 27.925).loaded(0.05), "limitInUse",
            "ток 0,05542~А, порог 0,06~А при разности 23,13~В (типовое значение, не гарантия)",
            "caution",
            "При такой разности документация даёт порог только как типовой: у отдельной "
            "микросхемы он может быть ниже. Оставьте запас или уменьшите разность вход–выход.");
        // The range is typed without a sign, while the message below shows it with one.
        Case bench = Bench(1.2, 12).chip(Chip::LM337, Package::TO220);
        row("the negative bench supply's bottom needs a positive supply", bench,
            InputKey(Input::RangeLow),
            "не ниже −1,3~В: выше наибольшего опорного напряжения выход не поднимается без "
            "положительного вспомогательного питания; задайте ниже −1,3~В",
            "problem", "Исправьте поле «Напряжение от, В».");
        // The highest output is 1.30 * 4 + 100 uA * 720 = 5.272 V, so the headroom is exactly 4 V,
        // between the makers' 3 and 5. The stricter figure decides the verdict and the advice:
        // 10.272 V is rounded up to 10.28.
        row("the LM317L's makers disagree on its headroom",
            g.chip(Chip::LM317L, Package::TO92).fed(9.272, 9.272), "headroom",
            "4~В (вход наименьший − выход наибольший)", "caution",
            "Опорное напряжение гарантировано при запасе от 5~В (по TI; у National и onsemi — от "
            "3~В). Что поможет: поднимите наименьшее входное напряжение до 10,28~В; или "
            "уменьшите выходное: при разбросе оно должно быть не выше 4,272~В (сейчас до "
            "5,272~В).");
        row("the LM337 on a board: the copper under the tab is the input", e.in(Package::D2PAK),
            "pins", "вид спереди: 1 — РЕГ, 2 — ВХ, 3 — ВЫХ; фланец — ВХ", "none",
            "Выводы не те, что у положительных стабилизаторов, и фланец соединён со входом: медь "
            "под фланцем — вход, не общий провод, а плату под LM317 не переносите.");
        // Filled in far enough to work out the output and the power. Only Tj,max stays empty, so
        // the junction has nothing to be judged against.
        OwnChip noTj;
        noTj.name = "X";
        noTj.vrefMin = 1.2;
        noTj.vrefTyp = 1.25;
        noTj.vrefMax = 1.3;
        noTj.iadjTyp = 50e-6;
        noTj.iadjMax = 100e-6;
        noTj.thetaJA = 65;
        // A copy, so noTj keeps its reference for its own row. Tj,max is missing here as well, but
        // the band does not need it and must ask for the reference alone.
        OwnChip noVref = noTj;
        noVref.vrefMin.reset();
        row("one's own chip without its reference asks for it",
            Voltage(12.6, 240, Series::E24, 2200).own(noVref, Package::TO220), "band",
            "нет данных: задайте «Vref мин., В»", "none",
            "Допишите эту цифру в «Своя микросхема...».");
        row("one's own chip without Tj,max asks for it",
            Voltage(12.6, 240, Series::E24, 2200).own(noTj, Package::TO220).fed(20, 18).loaded(0.5),
            "junction", "нет данных: задайте «Tj,max, °C»", "none",
            "Допишите эту цифру в «Своя микросхема...».");
    }
    // The other slot's body is reused: QFETCH reads the table of the test that is running, so both
    // tables need the same five columns with the same types.
    void the_family_reads_as_worked_by_hand() { every_figure_reads_as_worked_by_hand(); }

    void overall_verdict_is_the_worst_and_leads_the_copied_text_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QString>("line");
        // Both inputs are given, so the headroom of 12 - 5 - 1.3 = 5.7 V is judged from the
        // smallest and does not stay a caution. Every check can run, and the line needs no
        // addition.
        QTest::newRow("everything judged and within limits")
            << C.fed(12, 12).loaded(5) << "Итог: норма";
        // Never «норма» where a check was left out: the fields that would make them.
        QTest::newRow("sound current regulator without supply figures")
            << C
            << "Итог: не всё проверено — задайте «Входное напряжение, наибольшее, В» и "
               "«Напряжение на нагрузке, В»";
        // Only the field still empty is listed; the dash and the wording stay the same as for two.
        QTest::newRow("current regulator with the load's voltage empty")
            << C.fed(12, 12) << "Итог: не всё проверено — задайте «Напряжение на нагрузке, В»";
        // The divider's 4.95 mA gives the caution, and the unchecked part is added to it. A
        // verdict that exists comes first, the missing fields second.
        QTest::newRow("divider below the maximum")
            << A
            << "Итог: внимание — не всё проверено, задайте «Входное напряжение, наибольшее, В» и "
               "«Наибольший ток нагрузки, мА»";
        // The smallest input is given too, so nothing is left unchecked and the line ends with the
        // verdict.
        QTest::newRow("a chip that overheats") << A.fed(12, 10).loaded(0.5) << "Итог: проблема";
        // Its series resistor is sized on the smallest input.
        QTest::newRow("a chip that overheats, the smallest input empty")
            << A.fed(12).loaded(0.5)
            << "Итог: проблема — не всё проверено, задайте «Входное напряжение, наименьшее, В»";
        // With the typical reference alone no spread can be worked out. The line names both
        // missing ends and the dialog where they are entered, not a field of the form.
        OwnChip typicalOnly;
        typicalOnly.name = "X";
        typicalOnly.vrefTyp = 1.25;
        QTest::newRow("one's own chip with only its typical reference")
            << Voltage(12.6, 240, Series::E24, 2200).own(typicalOnly, Package::TO220)
            << "Итог: не всё проверено — задайте в «Своя микросхема...» «Vref мин., В» и «Vref "
               "макс., В»";
    }
    void overall_verdict_is_the_worst_and_leads_the_copied_text()
    {
        QFETCH(Case, input);
        QFETCH(QString, line);
        const CheckView view = trinor::check::Present(input.calculation, input.inputs);
        // The verdict has to exist even when checks were left out; its absence is reserved for the
        // state without a calculation tested below.
        QVERIFY(view.overall);
        // Compared without Shown, since these lines hold no number that would need the separator
        // or a no-break space.
        QCOMPARE(trinor::check::OverallLine(view), line);
    }

    void without_a_calculation_there_is_no_verdict_and_no_figure()
    {
        // A is a shared constant, so the flag is cleared in a copy.
        Case waiting = A;
        waiting.calculation.done = false;
        const CheckView view = trinor::check::Present(waiting.calculation, waiting.inputs);
        // Nothing may be judged from the leftover values in last: they are still filled in, and
        // only done says that they do not count.
        QVERIFY(!view.overall);
        QVERIFY(view.sections.isEmpty());
        QVERIFY(!view.scale);
        QVERIFY(view.status.startsWith(QStringLiteral("Нужен расчёт")));
    }

    // These lines show both ends and the typical value with a single unit at the end, and the
    // current regulator in mA.
    void status_and_band_lines_join_numbers_to_units_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("voltage regulator")
            << A << "Стабилизатор напряжения 5~В: R2 = 240~Ом, R1 = 715~Ом (ряд E96)."
            << "E96, 1~% (выбранный): от 4,704 до 5,323~В, типичное 5,01~В";
        QTest::newRow("current regulator with R1 alone")
            << C << "Стабилизатор тока 100~мА: R1 = 13~Ом (ряд E24)."
            << "E24, 5~% (выбранный): от 87,91 до 105,4~мА, типичное 96,2~мА";
        // The ends are 1.20 (1 + 1900/252) = 10.25 V and 1.30 (1 + 2100/228) + 0.21 = 13.48 V. Own
        // parts have no series to name, so the 5 % stands under a label of its own.
        QTest::newRow("own resistors")
            << Own(Mode::Voltage, 2000, 240, 12)
            << "Свои резисторы, стабилизатор напряжения: R2 = 240~Ом, R1 = 2~кОм; заданное 12~В."
            << "свои, 5~%: от 10,25 до 13,48~В, типичное 11,77~В";
        // 1.20 / 2.52 = 476.2 mA, 1.30 / 2.28 + 100 uA = 570.3 mA, and 1.25 / 2.4 + 50 uA = 520.9
        // mA.
        QTest::newRow("own current regulator")
            << Own(Mode::Current, 2.4, std::nullopt, 0.5)
            << "Свои резисторы, стабилизатор тока: R1 = 2,4~Ом; заданное 500~мА."
            << "свои, 5~%: от 476,2 до 570,3~мА, типичное 520,9~мА";
        // Different tolerances are written with a slash, R1 first. The tighter R2 narrows the band
        // from 4.704 ... 5.323 V to 1.20 (1 + 707.85/241.2) = 4.722 V and 5.304 V.
        QTest::newRow("R2 tolerance of its own")
            << A.tolerances(0.01, 0.005)
            << "Стабилизатор напряжения 5~В: R2 = 240~Ом, R1 = 715~Ом (ряд E96)."
            << "E96, 1/0,5~% (выбранный): от 4,722 до 5,304~В, типичное 5,01~В";
    }
    void status_and_band_lines_join_numbers_to_units()
    {
        QFETCH(Case, input);
        QFETCH(QString, status);
        QFETCH(QString, chosen);
        const CheckView view = trinor::check::Present(input.calculation, input.inputs);
        QCOMPARE(view.status, Shown(status));
        QVERIFY(view.scale);
        const QStringList lines = trinor::check::BandLines(*view.scale);
        // value returns an empty string when there is no second line, so too short a list fails
        // the comparison instead of reading out of range.
        QCOMPARE(lines.value(1), Shown(chosen));
        // The heading, the chosen series, then all five; own resistors have theirs alone.
        QCOMPARE(lines.size(), input.inputs.source == Source::Own ? 2 : 2 + 5);
    }

    void every_input_the_model_names_has_one_caption_per_mode_data()
    {
        QTest::addColumn<bool>("voltage");
        QTest::newRow("voltage regulator") << true;
        QTest::newRow("current regulator") << false;
    }
    void every_input_the_model_names_has_one_caption_per_mode()
    {
        QFETCH(bool, voltage);
        // The current regulator has no R2, and the stated least load only adds to a divider.
        const QList<Input> voltageOnly{Input::R2, Input::ToleranceR2, Input::MinimumLoad};
        QStringList captions;
        // Walks the enumeration by number, so the enumerators from Mode to ThetaCS have to stay
        // contiguous and in the order of the captions below. Anything outside those two is not
        // visited.
        for (int i = int(Input::Mode); i <= int(Input::ThetaCS); ++i) {
            const auto input = Input(i);
            const QString name = trinor::check::InputName(input, voltage);
            // Checked both ways: an input of the voltage regulator must have no name in current
            // mode, and every other input in the range must have one.
            QCOMPARE(name.isEmpty(), !voltage && voltageOnly.contains(input));
            if (!name.isEmpty())
                captions << name;
        }
        // Captions in the order of the enumerators. Two of them change with the mode, the output
        // and the load; the loop below drops the three of the divider for the current regulator.
        const QStringList both{
            "Режим главного окна",
            voltage ? "Выходное напряжение главного окна" : "Выходной ток главного окна",
            "R2 главного окна",
            "Ряд главного окна",
            "Номинал R1 главного окна",
            "Микросхема",
            "Корпус",
            "Допуск R1, %",
            "Допуск R2, %",
            "Наименьший ток нагрузки, мА",
            "Входное напряжение, наибольшее, В",
            "Входное напряжение, наименьшее, В",
            voltage ? "Наибольший ток нагрузки, мА" : "Напряжение на нагрузке, В",
            "Температура окружающей среды, °C",
            "θCS корпус–радиатор, °C/Вт"};
        QStringList expected;
        for (const QString& caption : both)
            if (voltage || (caption != u"R2 главного окна" && caption != u"Допуск R2, %" &&
                            caption != u"Наименьший ток нагрузки, мА"))
                expected << caption;
        QCOMPARE(captions, expected);
        // Looked up once more by its enumerator, as the one input whose meaning changes with the
        // mode: amperes for one regulator, volts for the other.
        QCOMPARE(trinor::check::InputName(Input::Load, voltage),
                 voltage ? QStringLiteral("Наибольший ток нагрузки, мА")
                         : QStringLiteral("Напряжение на нагрузке, В"));
    }

    // Each field of the form is bound to a place of the model's inputs, a list to a choice and
    // a number to a number, and no two fields shown together share one; off the form, none.
    void every_field_on_the_form_has_a_place_of_its_own()
    {
        using trinor::check::FieldKind;
        using trinor::check::InputField;
        // Names are gathered and compared once after the loop, so one run covers all the fields
        // and does not stop at the first wrong one.
        QStringList unbound;
        for (const InputField& field : trinor::check::InputFields()) {
            const trinor::check::ModelPlace& place = field.place;
            // All four accessors are looked at in each test, so a number field that also carries a
            // choice accessor, or only half of its pair, counts as unbound.
            const bool number =
                place.setNumber && place.numberOf && !place.choiceOf && !place.choose;
            const bool choice =
                !place.setNumber && !place.numberOf && place.choiceOf && place.choose;
            const bool none =
                !place.setNumber && !place.numberOf && !place.choiceOf && !place.choose;
            // Picks the one test that fits the field's kind. A field that is neither a number nor
            // a choice passes only if it has no accessor at all.
            const bool right = field.kind == FieldKind::Number   ? number
                               : field.kind == FieldKind::Choice ? choice
                                                                 : none;
            if (!right)
                unbound << field.objectName.toString() + field.caption.toString();
        }
        QCOMPARE(unbound, QStringList());
        QStringList shared;
        // Goes through every state of the form: three sources, two modes, two kinds of mounting.
        // Two fields may share a place if no state shows them together. Comparing addresses takes
        // each pair once and never a field with itself, which relies on both loops running over
        // the same stored list.
        for (const Source source : {Source::MainWindow, Source::Own, Source::Adjustable})
            for (const bool voltage : {true, false})
                for (const bool bolted : {true, false})
                    for (const InputField& a : trinor::check::InputFields())
                        for (const InputField& b : trinor::check::InputFields())
                            if (&a < &b && trinor::check::ShownIn(a, voltage, bolted, source) &&
                                trinor::check::ShownIn(b, voltage, bolted, source) &&
                                trinor::check::SamePlace(a, b))
                                shared << a.objectName.toString() + u'/' + b.objectName.toString();
        QCOMPARE(shared, QStringList());
    }

    // A record written before a field was added lacks it, and still loads: the fields of the
    // first revision are the record's from the start; any of them missing is a fault that names
    // it, any later one missing is none.
    void a_record_of_an_earlier_revision_still_loads()
    {
        using trinor::check::InputField;
        QJsonObject state;
        QStringList first;
        for (const InputField& field : trinor::check::InputFields()) {
            // Fields that are not on the form are not expected in a record, so they are left out
            // of it here.
            if (!trinor::check::OnForm(field))
                continue;
            const QString name = field.objectName.toString();
            // A choice needs one of its listed values, so the first is taken. A number may be
            // null, which stands for an empty field and is still a valid entry.
            state.insert(name, field.kind == trinor::check::FieldKind::Choice
                                   ? QJsonValue(trinor::check::ChoicesOf(name).constFirst())
                                   : QJsonValue());
            if (field.since == trinor::check::FirstStateRevision)
                first << name;
        }
        // The complete record passes before anything is taken away, so a fault found later comes
        // from the missing field. It names no revision.
        QCOMPARE(trinor::check::StateFault(state), QString());
        // The names are spelled out, not derived: giving one of these fields a later revision, or
        // adding a field to the first, would change what such records must hold, and fails here.
        QCOMPARE(first, QStringList({"source",      "ownR2",        "ownR1",         "ownR1Current",
                                     "ownVoltage",  "ownCurrent",   "ownSeries",     "rangeLow",
                                     "rangeHigh",   "rangeR2",      "rangeSeries",   "rangeRf",
                                     "rangePot",    "potTolerance", "endResistance", "chip",
                                     "package",     "rfTolerance",  "r1Tolerance",   "r2Tolerance",
                                     "minLoad",     "vinMax",       "vinMin",        "loadCurrent",
                                     "loadVoltage", "ambient",      "thetaCs"}));
        // Holds the first revision's fields and nothing else. It must load although each later
        // field is missing.
        QJsonObject earliest;
        for (const QString& name : first)
            earliest.insert(name, state.value(name));
        QCOMPARE(trinor::check::StateFault(earliest), QString());
        for (const InputField& field : trinor::check::InputFields()) {
            const QString name = field.objectName.toString();
            if (!first.contains(name))
                continue;
            // Starts from the complete record each time, so exactly one field is missing and the
            // fault can only name that one.
            QJsonObject lacking = state;
            lacking.remove(name);
            // The user sees the caption, and the field's own name follows in brackets. Both go
            // into a single arg call, so a percent sign in a caption is not taken for a
            // placeholder.
            QCOMPARE(trinor::check::StateFault(lacking),
                     QStringLiteral("нет поля «%1» (%2)").arg(field.caption, name));
        }
    }

    // From revision 3 on a record names its revision: it lacks no field of it and holds none
    // of a later one; a newer program's record is refused as such. One that names none (or
    // null, as a settings file tidied field by field keeps it) is read as before.
    void a_record_names_its_revision_data()
    {
        // Kept as a JSON value so that a row can hold a number, a text, null or nothing at all.
        QTest::addColumn<QJsonValue>("revision");
        QTest::addColumn<bool>("withHeatsink");
        QTest::addColumn<bool>("withStage");  // the supply from the mains, revision 4
        QTest::addColumn<QString>("fault");
        QTest::newRow("written now") << QJsonValue(4) << true << true << QString();
        // Fields of the stated revision are mandatory: what would be tolerated without a revision
        // is a fault once the record claims 4.
        QTest::newRow("revision 4 without the stage")
            << QJsonValue(4) << true << false
            << QStringLiteral("нет поля «Входное напряжение» (vinSource)");
        // The same set of fields as in the row above, accepted because revision 3 does not include
        // the stage.
        QTest::newRow("revision 3 without the stage")
            << QJsonValue(3) << true << false << QString();
        QTest::newRow("revision 3 with the stage")
            << QJsonValue(3) << true << true << QStringLiteral("лишнее поле «stageAdjustBypass»");
        QTest::newRow("revision 3 without the heatsink")
            << QJsonValue(3) << false << false
            << QStringLiteral("нет поля «Радиатор, °C/Вт» (heatsink)");
        // A field from a later revision than the stated one is refused as surplus, not silently
        // ignored.
        QTest::newRow("revision 2 with the heatsink")
            << QJsonValue(2) << true << false << QStringLiteral("лишнее поле «heatsink»");
        QTest::newRow("revision 2 without it") << QJsonValue(2) << false << false << QString();
        // Undefined stands for a record without the member; the slot then inserts nothing.
        QTest::newRow("none, without it")
            << QJsonValue(QJsonValue::Undefined) << false << false << QString();
        // Null counts like a missing revision, so the later fields are neither demanded nor
        // surplus.
        QTest::newRow("null, with it") << QJsonValue() << true << true << QString();
        // The record holds everything revision 4 knows, and the number alone decides: the message
        // gives both revisions and no field.
        QTest::newRow("a newer program's")
            << QJsonValue(5) << true << true
            << QStringLiteral("запись сделана более новой версией программы (ревизия 5, эта "
                              "версия читает до 4)");
        QTest::newRow("not a whole number")
            << QJsonValue(2.5) << true << true
            << QStringLiteral("неверная ревизия записи («revision»)");
        // The text "3" is not converted to a number, even though 3 would be a valid revision.
        QTest::newRow("text") << QJsonValue(QStringLiteral("3")) << true << true
                              << QStringLiteral("неверная ревизия записи («revision»)");
    }
    void a_record_names_its_revision()
    {
        QFETCH(QJsonValue, revision);
        QFETCH(bool, withHeatsink);
        QFETCH(bool, withStage);
        QFETCH(QString, fault);
        // The rows are written for revision 4 as the latest. This line fails first when a revision
        // is added and shows that the table, with its 5 for a newer program, has to follow.
        QCOMPARE(trinor::check::LatestStateRevision(), 4);
        QJsonObject state;
        for (const trinor::check::InputField& field : trinor::check::InputFields()) {
            // Leaving out the fields introduced with revision 4 gives a record as revision 3 would
            // hold it, except for the heatsink, which is handled below.
            if (!trinor::check::OnForm(field) || (!withStage && field.since == 4))
                continue;
            const QString name = field.objectName.toString();
            state.insert(name, field.kind == trinor::check::FieldKind::Choice
                                   ? QJsonValue(trinor::check::ChoicesOf(name).constFirst())
                                   : QJsonValue());
        }
        // Taken out by name and independently of the stage, so that the rows can describe revision
        // 2 as well as a damaged revision 3.
        if (!withHeatsink)
            state.remove(QStringLiteral("heatsink"));
        if (!revision.isUndefined())
            state.insert(trinor::check::RevisionMember(), revision);
        // An empty fault means the record is accepted; otherwise the whole message must match,
        // including the field it names.
        QCOMPARE(trinor::check::StateFault(state), fault);
    }
};

// Runs with a core application only, so the texts are tested without a display.
QTEST_GUILESS_MAIN(CheckTextsTest)
#include "test_checktexts.moc"
