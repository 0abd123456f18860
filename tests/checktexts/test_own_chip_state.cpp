// A chip of one's own as the settings keep it and as the form judges it, without a window: the
// JSON gives back the chip it was made from, the reader takes nothing it does not know, and a
// chip the form refuses is exactly one the check refuses, named by the same figure. Run under
// both decimal separators. Expected texts are written with a decimal comma and "~" for the
// no-break space that joins a number to its unit.
#include "../support/OwnChips.h"
#include "../support/ShownText.h"
#include "DecimalSeparator.h"
#include "OwnChipState.h"

#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace trinor::design;
using trinor::check::OwnChipFigure;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// NaN compares false with every number, so a range test written as "below or above" would let it
// through; it needs a probe of its own.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Every figure given, as an LM317's datasheet has them, with a lower dropout and thetaJA.
OwnChip Sound()
{
    // Rules between figures rest on these values: the dropout of 2 V lies under the caution
    // headroom of 3 V, so a row that changes one figure breaks only what it means to break.
    OwnChip chip = Lm317AsOwnChip("LM317 своя");
    chip.dropoutHeadroom = 2;
    chip.thetaJA = 50;
    return chip;
}

OwnChip NameOnly()
{
    // The figures are optional and stay empty here, which is a chip both the form and the check
    // accept.
    OwnChip chip;
    chip.name = "Без данных";
    return chip;
}

QString Json(const OwnChip& chip)
{
    // Compact output has no spaces or line breaks, and Qt keeps an object's members sorted by key,
    // so the text can be compared whole.
    return QString::fromUtf8(
        QJsonDocument(trinor::check::OwnChipToJson(chip)).toJson(QJsonDocument::Compact));
}

// The check's group of inputs that holds a figure.
Input GroupOf(OwnChipFigure figure)
{
    // The check reports a group where the form names a single figure, so the two can be compared
    // only after this mapping. A new figure needs a case here, or its refusals will never match
    // the check's group.
    switch (figure) {
    case OwnChipFigure::VrefMin:
    case OwnChipFigure::VrefTyp:
    case OwnChipFigure::VrefMax: return Input::ChipVref;
    case OwnChipFigure::IadjTyp:
    case OwnChipFigure::IadjMax: return Input::ChipIadj;
    case OwnChipFigure::TjMax: return Input::ChipTjMax;
    case OwnChipFigure::ThetaJC:
    case OwnChipFigure::ThetaJA: return Input::ChipTheta;
    case OwnChipFigure::MinimumLoadTypical:
    case OwnChipFigure::MinimumLoadMaximum: return Input::ChipMinimumLoad;
    case OwnChipFigure::LargestDifference: return Input::ChipDifference;
    case OwnChipFigure::SpecifiedHeadroom:
    case OwnChipFigure::DropoutHeadroom: return Input::ChipHeadroom;
    case OwnChipFigure::LimitCurrent:
    case OwnChipFigure::LimitDifference:
    case OwnChipFigure::LimitCurrent2:
    case OwnChipFigure::LimitDifference2: return Input::ChipLimit;
    }
    return Input::None;
}

// The check of 12 V from 240 ohms with the chip, every other input sound: an ambient of 20 degC
// keeps below the lowest Tj,max the chip may have.
std::vector<InputError> CheckRefuses(const OwnChip& chip)
{
    CheckInputs inputs;
    inputs.chip = Chip::Own;
    inputs.ownChip = chip;
    // An error from any other input would look like a disagreement whenever the form accepts the
    // chip, so everything but the chip has to stay acceptable.
    inputs.ambient = 20;
    return RunCheck({Mode::Voltage, 12, 240, Series::E24, 2000}, inputs).inputErrors;
}

// Whether the form and the check judge the chip alike: both take it, or both refuse it for the
// same group of figures. Empty when they agree; otherwise what each said.
QString Disagreement(const OwnChip& chip)
{
    // The form gives only its first problem while the check returns a list, so the form's group is
    // looked for anywhere in that list.
    const auto problem = trinor::check::FirstOwnChipProblem(chip);
    const std::vector<InputError> errors = CheckRefuses(chip);
    const bool named =
        problem && std::any_of(errors.begin(), errors.end(), [&](const InputError& error) {
            // The problem is dereferenced only after the test before && has found one.
            return error.input == GroupOf(problem->figure);
        });
    // A chip the form refuses needs an error of the same group, and further errors do not matter.
    // A chip the form accepts needs an empty list: one error of any kind is then a disagreement.
    if (problem ? named : errors.empty())
        return {};
    return QStringLiteral("%1: the form says «%2», the check has %3 errors")
        .arg(Json(chip), problem ? problem->text : QString())
        .arg(errors.size());
}

// Figures around every bound the chip's fields have, and beyond any of them.
std::vector<double> Probes()
{
    // Zero and -1 stand at and under the "not below zero" limits; the infinities lie past every
    // finite bound.
    std::vector<double> probes{NaN, -Infinity, Infinity, -1, 0};
    // Each bound comes with the nearest double on either side, so a "<" in one judge against a
    // "<=" in the other shows up. The bounds are in the model's units: 1e-3 is both 1000 µA of
    // Iadj and the smallest input-output difference in volts.
    for (const double bound : {1e-3, 0.5, 5.0, 10.0, 25.0, 1000.0, 1e6})
        probes.insert(probes.end(),
                      {std::nextafter(bound, 0.0), bound, std::nextafter(bound, Infinity)});
    // These equal figures the sound chip already has, such as Iadj 50 µA, Vref 1.25 V and a limit
    // of 1.5 A, so comparisons between two figures also meet the case of equality.
    probes.insert(probes.end(), {50e-6, 1.25, 1.5, 40.0});
    return probes;
}

}  // namespace

// Both types are columns of the test tables, which Qt can store only once they are registered at
// global scope.
Q_DECLARE_METATYPE(OwnChip)
Q_DECLARE_METATYPE(OwnChipFigure)

class OwnChipStateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts are adapted to the separator in force, so a wrong one would go
        // unnoticed without this comparison.
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }

    void a_chip_comes_back_as_it_went_data()
    {
        QTest::addColumn<OwnChip>("chip");
        // An empty text here means that the written form is not compared, only the chip read back.
        QTest::addColumn<QString>("json");

        OwnChip negative = Sound();
        // Guillemets, Cyrillic and a comma in the name check that it passes through UTF-8
        // unchanged. The figures keep a decimal point under either separator.
        negative.name = "LM337 «мой», 1,5 А";
        negative.negative = true;
        QTest::newRow("every figure, negative")
            << negative
            << QStringLiteral(
                   R"({"dropoutHeadroom":2,"iadjMax":1e-04,"iadjTyp":5e-05,)"
                   R"("largestDifference":40,"limitCurrent":1.5,"limitCurrent2":0.15,)"
                   R"("limitDifference":15,"limitDifference2":40,"minimumLoadMaximum":0.01,)"
                   R"("minimumLoadTypical":0.0035,"name":"LM337 «мой», 1,5 А","negative":true,)"
                   R"("specifiedHeadroom":3,"thetaJA":50,"thetaJC":5,"tjMax":125,"vrefMax":1.3,)"
                   R"("vrefMin":1.2,"vrefTyp":1.25})");
        // Its digits are Qt's to choose: only the value read back is compared.
        OwnChip odd = Sound();
        // A writer that rounded to a few digits would give back a neighbouring double, and the
        // exact comparison would fail.
        odd.vrefTyp = 0.1 + 0.2 + 0.95;
        odd.iadjTyp = 1.0 / 3 * 1e-4;
        QTest::newRow("figures with no short decimal") << odd << QString();
        // An empty figure is written as null and not left out, so every member appears in the
        // record.
        OwnChip reference = NameOnly();
        reference.vrefMin = 1.2;
        reference.vrefTyp = 1.25;
        reference.vrefMax = 1.3;
        QTest::newRow("the reference alone")
            << reference
            << QStringLiteral(R"({"dropoutHeadroom":null,"iadjMax":null,"iadjTyp":null,)"
                              R"("largestDifference":null,"limitCurrent":null,)"
                              R"("limitCurrent2":null,"limitDifference":null,)"
                              R"("limitDifference2":null,"minimumLoadMaximum":null,)"
                              R"("minimumLoadTypical":null,"name":"Без данных",)"
                              R"("negative":false,"specifiedHeadroom":null,"thetaJA":null,)"
                              R"("thetaJC":null,"tjMax":null,"vrefMax":1.3,"vrefMin":1.2,)"
                              R"("vrefTyp":1.25})");
    }

    // Written in the model's units with null for an empty figure, and read back to the bit.
    void a_chip_comes_back_as_it_went()
    {
        QFETCH(OwnChip, chip);
        QFETCH(QString, json);

        const QString written = Json(chip);
        if (!json.isEmpty())
            QCOMPARE(written, json);

        // The text is filled beforehand so that the test proves a successful read clears it.
        QString fault = QStringLiteral("left from before");
        const auto read = trinor::check::OwnChipFromJson(
            QJsonDocument::fromJson(written.toUtf8()).object(), &fault);
        QVERIFY2(read, qPrintable(fault));
        QVERIFY(fault.isEmpty());
        // The comparison is exact, with no tolerance: a record that is saved and loaded repeatedly
        // must not drift.
        QVERIFY2(*read == chip, qPrintable(Json(*read)));
    }

    // An older record without some figure has it empty.
    void a_missing_figure_is_an_empty_one()
    {
        QString fault;
        const auto read = trinor::check::OwnChipFromJson(
            QJsonDocument::fromJson(R"({"name":"A","vrefTyp":1.25})").object(), &fault);
        // The absent sign is expected to read as the default of a new chip, just as the absent
        // figures read as empty.
        OwnChip expected;
        expected.name = "A";
        expected.vrefTyp = 1.25;
        QVERIFY2(read && *read == expected, qPrintable(fault));
    }

    void the_reader_takes_nothing_it_does_not_know_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("fault");

        // The name is the one member that must be present; a record without figures is accepted.
        QTest::newRow("no name") << R"({"vrefTyp":1.25})"
                                 << "нет поля «name» (название микросхемы)";
        QTest::newRow("a name that is a number") << R"({"name":317})"
                                                 << "поле «name»: не строка";
        QTest::newRow("a blank name") << R"({"name":"  "})"
                                      << "поле «name»: пустое название";
        QTest::newRow("the sign in words") << R"({"name":"A","negative":"да"})"
                                           << "поле «negative»: не true и не false";
        // A number typed as text is refused even where the comma is the decimal separator, since
        // records hold JSON numbers only.
        QTest::newRow("a figure as text") << R"({"name":"A","vrefMin":"1,2"})"
                                          << "поле «vrefMin»: не число";
        QTest::newRow("a figure as a list") << R"({"name":"A","thetaJA":[50]})"
                                            << "поле «thetaJA»: не число";
        // Qt's own conversion would quietly turn a flag or a list into 0, so the type has to be
        // tested before the value is taken.
        QTest::newRow("a figure as a flag") << R"({"name":"A","tjMax":true})"
                                            << "поле «tjMax»: не число";
        // Were an unknown member skipped, the misspelt 1.2 would be lost and the figure would
        // silently read as empty.
        QTest::newRow("a member of another case") << R"({"name":"A","vrefmin":1.2})"
                                                  << "лишнее поле «vrefmin»";
        QTest::newRow("a member of a later program") << R"({"name":"A","package":"TO-220"})"
                                                     << "лишнее поле «package»";
    }

    void the_reader_takes_nothing_it_does_not_know()
    {
        QFETCH(QString, json);
        QFETCH(QString, fault);

        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
        // A row with a slip in its JSON would give an empty object and a complaint about the name;
        // this stops it before the reader is blamed.
        QVERIFY(document.isObject());
        QString said;
        QVERIFY(!trinor::check::OwnChipFromJson(document.object(), &said));
        QCOMPARE(said, fault);
    }

    void the_form_refuses_what_the_check_refuses_data()
    {
        QTest::addColumn<OwnChip>("chip");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<OwnChipFigure>("field");

        using F = OwnChipFigure;
        // Every row starts from a fresh sound chip, so changes do not add up from row to row.
        const auto with = [](auto change) {
            OwnChip chip = Sound();
            change(chip);
            return chip;
        };
        // The fault is given with a decimal comma and "~", and passes through Shown before it is
        // compared with what the form says.
        auto refused = [&](const char* tag, auto change, const char* fault, F field) {
            QTest::newRow(tag) << with(change) << Shown(QString::fromUtf8(fault)) << field;
        };
        // An empty fault marks a chip that is accepted. The figure beside it only fills the column
        // and is not compared.
        auto taken = [&](const char* tag, auto change) {
            QTest::newRow(tag) << with(change) << QString() << F::VrefMin;
        };

        refused(
            "Vref min below 0.5", [](OwnChip& c) { c.vrefMin = 0.4; },
            "Vref мин.: вне пределов от 0,5 до 5~В", F::VrefMin);
        refused(
            "Vref max 7", [](OwnChip& c) { c.vrefMax = 7; },
            "Vref макс.: вне пределов от 0,5 до 5~В", F::VrefMax);
        // Magnitudes are stored and the polarity has its own flag, so a negative regulator's
        // reference is entered as 1.25 too.
        refused(
            "Vref typed with its sign", [](OwnChip& c) { c.vrefTyp = -1.25; },
            "Vref тип.: вне пределов от 0,5 до 5~В", F::VrefTyp);
        refused(
            "Vref no number", [](OwnChip& c) { c.vrefTyp = NaN; }, "Vref тип.: не число",
            F::VrefTyp);
        // 1.26 is above the typical 1.25 but below the maximum 1.3, so only the one comparison
        // fails.
        refused(
            "Vref min above typical", [](OwnChip& c) { c.vrefMin = 1.26; },
            "Vref: наименьшее больше типового", F::VrefMin);
        refused(
            "Vref typical above max", [](OwnChip& c) { c.vrefTyp = 1.31; },
            "Vref: типовое больше наибольшего", F::VrefTyp);
        refused(
            "Vref ends crossed, typical empty",
            [](OwnChip& c) {
                // With the typical value gone the two ends are compared directly, 1.35 against
                // 1.3. Left in place, 1.25 would break its own rule against the minimum as well.
                c.vrefTyp.reset();
                c.vrefMin = 1.35;
            },
            "Vref: наименьшее больше наибольшего", F::VrefMin);
        refused(
            "Iadj below zero", [](OwnChip& c) { c.iadjTyp = -5e-6; }, "Iadj тип.: меньше нуля",
            F::IadjTyp);
        // The model holds amperes and the message speaks in microamperes: 1.5e-3 is 1500 µA
        // against the 1000 allowed.
        refused(
            "Iadj above a milliampere", [](OwnChip& c) { c.iadjMax = 1.5e-3; },
            "Iadj макс.: больше 1000~мкА", F::IadjMax);
        // 120 µA is well inside the range and fails only against the chip's own maximum of 100 µA.
        refused(
            "Iadj typical above max", [](OwnChip& c) { c.iadjTyp = 120e-6; },
            "Iadj: типовой больше наибольшего", F::IadjTyp);
        refused(
            "Tj,max below 25", [](OwnChip& c) { c.tjMax = 20; },
            "Tj,max: вне пределов от 25 до 1000~°C", F::TjMax);
        refused(
            "thetaJC below zero", [](OwnChip& c) { c.thetaJC = -1; }, "θJC: меньше нуля",
            F::ThetaJC);
        // Infinity counts as too large and gets the message with the upper bound, unlike NaN,
        // which is reported as not a number.
        refused(
            "thetaJA beyond a double", [](OwnChip& c) { c.thetaJA = Infinity; },
            "θJA: больше 1000000~°C/Вт", F::ThetaJA);
        refused(
            "minimum load above 10 A", [](OwnChip& c) { c.minimumLoadMaximum = 11; },
            "Минимальный ток нагрузки макс.: больше 10000~мА", F::MinimumLoadMaximum);
        refused(
            "minimum load typical above max", [](OwnChip& c) { c.minimumLoadTypical = 0.02; },
            "Минимальный ток нагрузки: типовой больше наибольшего", F::MinimumLoadTypical);
        // Zero is refused here though currents and thermal resistances may be zero, because this
        // range starts at 0.001 V.
        refused(
            "no difference at all", [](OwnChip& c) { c.largestDifference = 0; },
            "Наибольшая разность вход–выход: вне пределов от 0,001 до 1000000~В",
            F::LargestDifference);
        refused(
            "headroom above a kilovolt", [](OwnChip& c) { c.specifiedHeadroom = 1500; },
            "Предупреждать при запасе ниже: больше 1000~В", F::SpecifiedHeadroom);
        // The error threshold may not exceed the warning threshold, here 3.5 V over 3 V, or the
        // error would come before its warning.
        refused(
            "dropout above the caution", [](OwnChip& c) { c.dropoutHeadroom = 3.5; },
            "Запас: порог ошибки выше порога предупреждения", F::DropoutHeadroom);
        // The second point's 0.15 A now also exceeds the first current, yet the negative figure
        // itself is the one to be named.
        refused(
            "limit below zero", [](OwnChip& c) { c.limitCurrent = -1.5; },
            "Ограничение тока: меньше нуля", F::LimitCurrent);
        // The second difference must be strictly greater than the first, so 15 V against 15 V is
        // already refused. The currents may be equal, as the last accepted row shows.
        refused(
            "second point at the first's difference", [](OwnChip& c) { c.limitDifference2 = 15; },
            "Разность во второй точке: не больше, чем в первой", F::LimitDifference2);
        refused(
            "second point above the first's current", [](OwnChip& c) { c.limitCurrent2 = 2; },
            "Ток во второй точке: больше, чем в первой", F::LimitCurrent2);

        // This is the baseline: if the unchanged chip failed, the refused rows would no longer
        // prove that their one change is the cause.
        taken("every figure sound", [](OwnChip&) {});
        taken("negative", [](OwnChip& c) { c.negative = true; });
        taken("every figure empty", [](OwnChip& c) { c = NameOnly(); });
        // Judging covers the figures alone, so a chip without a name is accepted here although the
        // JSON reader refuses a blank one.
        taken("no name", [](OwnChip& c) { c.name.clear(); });
        // Both ends of the range belong to it, and the typical 1.25 V still lies between them.
        taken("Vref at both ends", [](OwnChip& c) {
            c.vrefMin = 0.5;
            c.vrefMax = 5;
        });
        taken("Iadj at a milliampere", [](OwnChip& c) { c.iadjMax = 1e-3; });
        taken("Tj,max at 25", [](OwnChip& c) { c.tjMax = 25; });
        // Equal thresholds are accepted; only a dropout above the caution is a fault.
        taken("dropout at the caution", [](OwnChip& c) { c.dropoutHeadroom = 3; });
        // The second difference of 40 V stays without its current, and an incomplete point is not
        // a fault.
        taken("half a second point", [](OwnChip& c) { c.limitCurrent2.reset(); });
        // 1 V would be refused next to the first point's 15 V; with that point empty there is
        // nothing to compare it with.
        taken("a second point alone", [](OwnChip& c) {
            c.limitCurrent.reset();
            c.limitDifference.reset();
            c.limitDifference2 = 1;
        });
        taken("the same current at both points", [](OwnChip& c) { c.limitCurrent2 = 1.5; });
    }

    // The text and the field the form names, and the check's verdict on the same chip.
    void the_form_refuses_what_the_check_refuses()
    {
        QFETCH(OwnChip, chip);
        QFETCH(QString, fault);
        QFETCH(OwnChipFigure, field);

        QCOMPARE(trinor::check::OwnChipFault(chip), fault);
        // A chip that is accepted has no problem to dereference, so the figure is compared only
        // when a fault is expected.
        if (!fault.isEmpty())
            QCOMPARE(trinor::check::FirstOwnChipProblem(chip)->figure, field);
        // The rows pin the form's words by hand; this adds that the check reaches the same verdict
        // on that chip.
        const QString disagreement = Disagreement(chip);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // Every figure, alone and paired with another of its group, at and around every bound, on a
    // chip with every figure given and on one with none: the form and the check agree.
    void the_form_and_the_check_agree_around_every_bound()
    {
        const std::vector<double> probes = Probes();
        const auto fields = trinor::check::OwnChipFields();
        // On the full chip a probe is also compared with the neighbouring figures; on the empty
        // one those comparisons fall away and its own range is tested alone.
        for (const OwnChip& base : {Sound(), NameOnly()}) {
            for (const auto& a : fields) {
                for (const double x : probes) {
                    OwnChip chip = base;
                    // The fields are walked through member pointers, so a figure added to the
                    // form's list is probed without a change here, provided GroupOf knows it.
                    chip.*a.member = x;
                    const QString alone = Disagreement(chip);
                    QVERIFY2(alone.isEmpty(), qPrintable(alone));
                    for (const auto& b : fields) {
                        // The order test skips a figure paired with itself and takes each pair
                        // once. Other groups are left out to bound the work: the four limit
                        // figures alone make six pairs, each with 30 × 30 = 900 chips per base.
                        if (b.figure <= a.figure || GroupOf(b.figure) != GroupOf(a.figure))
                            continue;
                        for (const double y : probes) {
                            // The copy already holds the first probe, so both figures of the pair
                            // differ from the base while the outer chip stays as it was for the
                            // next value.
                            OwnChip pair = chip;
                            pair.*b.member = y;
                            const QString both = Disagreement(pair);
                            // The first disagreement ends the test, and its message carries the
                            // chip's JSON, which is enough to add the case as a row above.
                            QVERIFY2(both.isEmpty(), qPrintable(both));
                        }
                    }
                }
            }
        }
    }
};

// Only a core application is started, so the test runs without a display. The generated file
// included below is needed because the test class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(OwnChipStateTest)
#include "test_own_chip_state.moc"
