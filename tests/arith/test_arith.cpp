// Formulas and number texts. Expected texts are written with "," and turned into the
// separator in force, so the same tables check both kinds of locale.
#include "DecimalSeparator.h"
#include "TrinorError.h"
#include "ValueText.h"
#include "formulaForLm317.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace trinor;

namespace {

// Data-driven Qt tests run the formula, formatting and parsing functions on fixed inputs and
// compare the results with values worked out beforehand. Each slot ending in _data fills the table
// that the slot of the same name without the suffix then fetches row by row, so column names and
// types must match the QFETCH lines. Local rewrites every comma of an expected text, and of a text
// to be parsed, into the separator in force. One slot ties that separator to an environment
// variable, so a run under an unintended locale fails.
QString Local(QString text) { return text.replace(u',', SystemDecimalSeparator()); }

}  // namespace

class ArithTest : public QObject {
    Q_OBJECT

private slots:
    // An unset variable yields an empty string, which differs from any separator, so the run has
    // to state the locale it expects.
    void separator_comes_from_the_locale()
    {
        QCOMPARE(QString(SystemDecimalSeparator()),
                 qEnvironmentVariable("TRINOR_EXPECT_SEPARATOR"));
    }

    void formulas_data()
    {
        QTest::addColumn<double>("result");
        QTest::addColumn<double>("expected");
        // 1.25 (1 + 2200/240) = 12.7083 V: the first argument is the resistor under the reference
        // voltage, the second the one that raises the output.
        QTest::newRow("voltage from R2 240, R1 2200")
            << VoltageFromResistors(240, 2200) << 12.708333333333334;
        // 240 (12.6/1.25 - 1) = 240 * 9.08 = 2179.2 ohms, the inverse of the row above.
        QTest::newRow("R1 for 12.6 V over 240") << LowerResistorForVoltage(240, 12.6) << 2179.2;
        QTest::newRow("R1 for 0.1 A") << ResistorForCurrent(0.1) << 12.5;
        QTest::newRow("current through 12 ohm") << CurrentForResistor(12) << 0.10416666666666667;
        // -1 marks the quantity that is not known. Here the current is missing, so the power comes
        // from U * U / R.
        QTest::newRow("power in R1 at 11.35 V")
            << DissipatedPower(11.35, -1, 2179.2) << 11.35 * 11.35 / 2179.2;
        QTest::newRow("power in R2 of 240")
            << DissipatedPower(1.25, -1, 240) << 0.006510416666666667;
        QTest::newRow("power from U and I") << DissipatedPower(2, 3, -1) << 6.0;
        // With the voltage missing the power is I * I * R = 2 * 2 * 5 = 20.
        QTest::newRow("power from I and R") << DissipatedPower(-1, 2, 5) << 20.0;
        QTest::newRow("power with nothing unknown") << DissipatedPower(2, 3, 4) << 0.0;
        // The -1 is used as a number here: U * U / R gives 1/4 = 0.25, while I * I * R would have
        // given 4.
        QTest::newRow("two unknowns: the last rule wins") << DissipatedPower(-1, -1, 4) << 0.25;
    }
    void formulas()
    {
        QFETCH(double, result);
        QFETCH(double, expected);
        QCOMPARE(result, expected);
    }

    // 240 (12.600000381/1.25 - 1) is about 2179.200073. Six significant digits cut off the float's
    // error, and the trailing zero is dropped.
    void single_precision_entry_gives_the_shown_r1()
    {
        // The entry stores 12.6 as a float: 12.600000381...
        const double r1 = LowerResistorForVoltage(240, double(12.6f));
        QCOMPARE(GeneralFormat(r1, 6, 2), Local("2179,2"));
    }

    // The rows carry an index, not a result: a call made while the table is filled would throw
    // outside the slot that catches it.
    void division_by_zero_throws_instead_of_infinity_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("current for 0 ohm") << 0;
        QTest::newRow("resistor for 0 A") << 1;
        QTest::newRow("voltage with R2 = 0") << 2;
        QTest::newRow("power U*U/R with R = 0") << 3;
    }
    void division_by_zero_throws_instead_of_infinity()
    {
        QFETCH(int, which);
        try {
            switch (which) {
            case 0: CurrentForResistor(0); break;
            case 1: ResistorForCurrent(0); break;
            case 2: VoltageFromResistors(0, 100); break;
            case 3: DissipatedPower(5, -1, 0); break;
            }
            // Reached only when the chosen call returned normally, so a result of infinity fails
            // the row.
            QFAIL("no failure");
        } catch (const ArithmeticError& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("Деление на ноль"));
        }
    }

    void overflow_throws()
    {
        // 1e200 squared is already beyond the largest double, about 1.8e308.
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, DissipatedPower(1e200, -1, 1e-200));
        // 1e-320 is subnormal but not zero, so this is the overflow of 1.25 / 1e-320 and not a
        // division by zero.
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, CurrentForResistor(1e-320));
    }

    // precision counts significant digits, and digits is the least width of the exponent. In the
    // row names e is the exponent of x written as 0.ddd: 123456 has e = 6 and 0.00012346 has e =
    // -3. The text is fixed from e = -3 up to e = precision, and scientific outside that range.
    void general_format_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact R1") << 2179.2000732421875 << 6 << 2 << "2179,2";
        QTest::newRow("small power, fixed") << 0.0065104166666 << 4 << 2 << "0,00651";
        QTest::newRow("tiny power, scientific") << 0.0000520833333 << 4 << 2 << "5,208E-05";
        QTest::newRow("large, positive exponent has no sign")
            << 1234567.0 << 6 << 2 << "1,23457E06";
        QTest::newRow("plain whole number") << 1500.0 << 15 << 0 << "1500";
        QTest::newRow("zero") << 0.0 << 6 << 2 << "0";
        QTest::newRow("negative") << -2.5 << 15 << 0 << "-2,5";
        // 0.125 is exact in binary, so this is a true tie; rounding to even would give 0,12.
        QTest::newRow("half rounds up, not to even") << 0.125 << 2 << 0 << "0,13";
        QTest::newRow("2.5 at one digit past precision 2") << 2.25 << 2 << 0 << "2,3";
        QTest::newRow("exact tie at 4 digits") << 1.0625 << 4 << 2 << "1,063";
        // The digits are rounded once. Rounding to nine digits first would make 0.125, and the
        // second step would then give 0,13.
        QTest::newRow("just below a tie stays down") << 0.1249999999 << 2 << 0 << "0,12";
        QTest::newRow("rounding carries into a new digit") << 9.9996 << 4 << 2 << "10";
        // Six digits round this up to 1000000, so e grows from 6 to 7, past the precision. The
        // form has to be chosen after rounding.
        QTest::newRow("carry moves to scientific") << 999999.7 << 6 << 2 << "1E06";
        QTest::newRow("e = -3 still fixed") << 0.00012346 << 4 << 2 << "0,0001235";
        QTest::newRow("e = -4 scientific") << 0.000012346 << 4 << 2 << "1,235E-05";
        QTest::newRow("e = precision still fixed") << 123456.0 << 6 << 2 << "123456";
        QTest::newRow("exponent wider than digits") << 1e-7 << 15 << 0 << "1E-7";
        QTest::newRow("four exponent digits") << 1.5e20 << 4 << 4 << "1,5E0020";
        QTest::newRow("exponent width above 4 counts as 0") << 1.5e20 << 4 << 5 << "1,5E20";
        QTest::newRow("fills whole part with zeros") << 1200.0 << 4 << 0 << "1200";
        QTest::newRow("more places than precision is scientific") << 1200.0 << 2 << 0 << "1,2E3";
        QTest::newRow("largest double") << DBL_MAX << 15 << 0 << "1,79769313486232E308";
        QTest::newRow("smallest subnormal") << 4.9406564584124654e-324 << 4 << 2 << "4,941E-324";
        // Eighteen digits show the binary value of 0.1, 0.1000000000000000055..., rounded up in
        // the last place.
        QTest::newRow("precision above 18 counts as 18")
            << 0.1 << 30 << 0 << "0,100000000000000006";
        QTest::newRow("current result") << 152.43902439 << 4 << 2 << "152,4";
        QTest::newRow("current R1 at 1500 mA") << 0.8333333333 << 6 << 2 << "0,833333";
    }
    void general_format()
    {
        QFETCH(double, x);
        QFETCH(int, precision);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(GeneralFormat(x, precision, digits), Local(expected));
    }

    // A separator with no digits on either side reads as zero, and a value too small for a double
    // reads as zero without an error.
    void parse_number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("spaces around") << " 12,6 " << 12.6;
        QTest::newRow("separator alone") << "," << 0.0;
        QTest::newRow("minus separator") << "-," << 0.0;
        QTest::newRow("plus sign") << "+5" << 5.0;
        QTest::newRow("negative") << "-0,5" << -0.5;
        QTest::newRow("leading separator") << ",25" << 0.25;
        QTest::newRow("trailing separator") << "7," << 7.0;
        QTest::newRow("exponent") << "1,5E3" << 1500.0;
        QTest::newRow("small exponent letter with sign") << "2e-2" << 0.02;
        QTest::newRow("separator before exponent") << ",E5" << 0.0;
        QTest::newRow("underflow reads as zero") << "1E-400" << 0.0;
        QTest::newRow("long digits") << "000000000000000000000000000012" << 12.0;
    }
    void parse_number()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ParseNumber(Local(text)), expected);
    }

    // Only spaces around the number are tolerated; a tab, an inner space or a digit outside ASCII
    // is refused.
    void parse_number_refuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces only") << "   ";
        QTest::newRow("minus alone") << "-";
        QTest::newRow("two separators") << "1,2,3";
        QTest::newRow("letter") << "12a";
        QTest::newRow("exponent without digits") << "1E";
        QTest::newRow("exponent alone") << "E5";
        QTest::newRow("space inside") << "1 2";
        QTest::newRow("two signs") << "+-1";
        QTest::newRow("tab is not a space") << "\t1";
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("١٢");
        QTest::newRow("infinity word") << "inf";
    }
    void parse_number_refuses()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ParseNumber(Local(text)));
    }

    // The foreign separator must not be skipped as digit grouping, which would turn 1.5 into 15.
    void parse_number_refuses_the_other_separator()
    {
        const QChar other = SystemDecimalSeparator() == u',' ? u'.' : u',';
        QVERIFY_THROWS_EXCEPTION(ConversionError, ParseNumber(QStringLiteral("1") + other + u'5'));
    }

    // Overflow has its own error type, whether it comes from the exponent or from 400 written
    // digits.
    void parse_number_refuses_too_large()
    {
        QVERIFY_THROWS_EXCEPTION(NumberTooLargeError, ParseNumber(QStringLiteral("1E400")));
        QVERIFY_THROWS_EXCEPTION(NumberTooLargeError, ParseNumber(QString(400, u'9')));
    }

    // The unit changes at exactly 1000: 999.5 stays in ohms, 1000 becomes 1 kOhm.
    void ohms_to_text_data()
    {
        QTest::addColumn<double>("ohms");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ohms") << 240.0 << "240 Ом";
        QTest::newRow("kilo-ohms") << 2200.0 << "2,2 кОм";
        QTest::newRow("just under 1000") << 999.5 << "999,5 Ом";
        QTest::newRow("exactly 1000") << 1000.0 << "1 кОм";
        QTest::newRow("mega-ohms") << 1500000.0 << "1,5 МОм";
        QTest::newRow("exactly one megohm") << 1000000.0 << "1000000max!";
        QTest::newRow("fraction of an ohm") << 8.2 << "8,2 Ом";
    }
    void ohms_to_text()
    {
        QFETCH(double, ohms);
        QFETCH(QString, expected);
        QCOMPARE(OhmsToText(ohms), Local(expected));
    }

    // The space belongs to the removed text, so the kilo-ohm and mega-ohm units, with a prefix
    // letter after the space, do not match.
    void strip_ohm_unit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain ohms lose the unit") << "240 Ом"
                                                  << "240";
        QTest::newRow("kilo-ohms keep it") << "2,2 кОм"
                                           << "2,2 кОм";
        QTest::newRow("mega-ohms keep it") << "1,5 МОм"
                                           << "1,5 МОм";
        QTest::newRow("only the first is removed") << "1 Ом 2 Ом"
                                                   << "1 2 Ом";
        QTest::newRow("no unit") << "1000000max!"
                                 << "1000000max!";
    }
    void strip_ohm_unit()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripOhmUnit(Local(text)), Local(expected));
    }

    // Rounding to 15 digits shifts a value by at most 5e-15 of itself, so 1e-14 leaves room for
    // the error of reading back. The values reach both the fixed and the scientific form.
    void general_format_reads_back_at_15_digits()
    {
        for (double x : {2179.2, 0.1, 1.0 / 3, 123456789012345.0, 6.02e23, 1e-300}) {
            const double back = ParseNumber(GeneralFormat(x, 15, 0));
            QVERIFY2(std::fabs(back - x) <= std::fabs(x) * 1e-14,
                     qPrintable(GeneralFormat(x, 15, 0)));
        }
    }
};

QTEST_GUILESS_MAIN(ArithTest)
#include "test_arith.moc"
