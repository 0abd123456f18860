// The nominal-series and power-rating libraries through their C interface, as the program
// calls them.
#include "OhmLadder.h"
#include "StandardSeries.h"
#include "WattLadder.h"

#include <QtTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

#if defined(__unix__) || defined(__APPLE__) || defined(_WIN32)
// Set only where one of the platform branches supplies page protection. The two memory-edge tests
// below switch on it: one falls back to an exactly sized heap block, the other skips.
#define TRINOR_GUARDED_PAGES 1
// One readable page followed by one that faults when touched: a text copied to its very end
// has nothing readable after it.
class GuardedPage {
public:
    GuardedPage()
    {
#ifdef _WIN32
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        FPage = system.dwPageSize;
        // Both pages come from one allocation, so the second directly follows the first. Two
        // separate allocations could land anywhere and leave readable memory after the text.
        FBase = static_cast<char*>(
            VirtualAlloc(nullptr, 2 * FPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        // VirtualProtect fails when it is given no place to store the old protection, so this
        // variable is needed although its value is not used.
        DWORD previous = 0;
        // If the second page cannot be protected the pair is useless as a guard, so both pages are
        // released and valid() turns false. The test then fails at its own check instead of
        // passing without protection.
        if (FBase != nullptr && !VirtualProtect(FBase + FPage, FPage, PAGE_NOACCESS, &previous))
            Release();
#else
        FPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* memory =
            mmap(nullptr, 2 * FPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, which is not a null pointer. Translating it here
        // lets valid() and Release() test for null alone on both platforms.
        FBase = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
        if (FBase != nullptr && mprotect(FBase + FPage, FPage, PROT_NONE) != 0)
            Release();
#endif
    }
    ~GuardedPage() { Release(); }
    // The object owns its pages. A copy would hold the same base address, and the second
    // destructor would release memory that is already gone.
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    // Must be checked before tail(), which computes an address from FBase without testing it.
    bool valid() const { return FBase != nullptr; }
    // The last `size` readable bytes, filled with `bytes`.
    char* tail(const char* bytes, std::size_t size)
    {
        // With a page of 4096 bytes and a size of 5, the text occupies offsets 4091 to 4095 and
        // offset 4096 faults. The size must not exceed one page. Each call writes to the end of
        // the same page, so it overwrites the text that an earlier call returned.
        char* start = FBase + FPage - size;
        std::memcpy(start, bytes, size);
        return start;
    }

private:
    void Release()
    {
        // Reached again from the destructor after the constructor has already released a
        // half-prepared pair, so a second call has to do nothing.
        if (FBase == nullptr)
            return;
#ifdef _WIN32
        // MEM_RELEASE requires a size of 0 and the exact address that VirtualAlloc returned. It
        // then frees the whole reservation, guard page included.
        VirtualFree(FBase, 0, MEM_RELEASE);
#else
        munmap(FBase, 2 * FPage);
#endif
        FBase = nullptr;
    }

    std::size_t FPage = 0;
    char* FBase = nullptr;
};
#endif

// The answer for input that has no nominal. It lies inside the accepted value range, so it is
// unambiguous only while no series has a member equal to 919; the identity test below checks that
// for each member.
constexpr double NoNominal = 919;
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The starting value of -1 is an answer no test expects, so a call that wrote nothing would show
// up as a mismatch. Passing nullptr as the series is allowed here and goes straight through to the
// library.
double Pick(double value, const char* series)
{
    double nominal = -1;  // the program does not preset it, so neither does the test
    PickNominal(value, series, &nominal);
    return nominal;
}

// One series as the tests see it. The span only refers to the library's array and does not own it.
// The digits field says how many digits a mantissa has, which fixes both the first mantissa, 10 or
// 100, and the exponent used in Members().
struct SeriesTable {
    const char* name;
    std::span<const int> mantissas;
    int digits;
};

// The test rows address this array by position, 0 for E12 up to 4 for E192. Reordering it or
// inserting an entry means changing the index in those rows too.
const SeriesTable Tables[] = {{"E12", iec60063::E12, 2},
                              {"E24", iec60063::E24, 2},
                              {"E48", iec60063::E48, 3},
                              {"E96", iec60063::E96, 3},
                              {"E192", iec60063::E192, 3}};

// The decimal mantissa * 10^exponent read as text, independently of how the library scales.
double Decimal(int mantissa, int exponent)
{
    // For 82 and -2 the text is "82e-2", which from_chars rounds once to the double nearest 0.82.
    // Multiplying by a power of ten could round a second time and miss by one step, which the
    // exact comparisons would report.
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Every member from 0.1 ohm up to 10 megohms, ascending.
std::vector<double> Members(const SeriesTable& table)
{
    std::vector<double> members;
    // The exponent places the first digit of the mantissa in the wanted decade. In decade -1, E12
    // gives 10e-2 = 0.1 and E192 gives 100e-3 = 0.1.
    for (int decade = -1; decade <= 6; ++decade)
        for (const int mantissa : table.mantissas)
            members.push_back(Decimal(mantissa, decade - table.digits + 1));
    // The upper edge is the first member of the next decade, so it is added alone. That makes
    // eight full decades plus one value.
    members.push_back(1e7);
    return members;
}

// Seventeen significant digits tell any two doubles apart. With fewer, a failure between adjacent
// doubles could print the same number twice.
QByteArray Number(double value) { return QByteArray::number(value, 'g', 17); }

QByteArray Describe(const char* series, double value)
{
    return QByteArray(series) + " at " + Number(value);
}

}  // namespace

// QCOMPARE on doubles is fuzzy; these answers must be the very double.
#define COMPARE_EXACTLY(actual, expected)                                                          \
    do {                                                                                           \
        const double got_ = (actual);                                                              \
        const double want_ = (expected);                                                           \
        QVERIFY2(got_ == want_, "got " + Number(got_) + ", expected " + Number(want_));            \
    } while (false)

// Qt Test runs each private slot as a test, once for every row of the slot with the same name plus
// _data. A failed check returns from the slot, so a loop stops at its first wrong value for that
// row.
class LaddersTest : public QObject {
    Q_OBJECT

private slots:
    // --- the tables themselves -------------------------------------------------------------

    void each_table_has_its_size_and_ascends_within_one_decade_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::newRow("E12") << 0 << 12;
        QTest::newRow("E24") << 1 << 24;
        QTest::newRow("E48") << 2 << 48;
        QTest::newRow("E96") << 3 << 96;
        QTest::newRow("E192") << 4 << 192;
    }
    void each_table_has_its_size_and_ascends_within_one_decade()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        const SeriesTable& table = Tables[index];
        QCOMPARE(int(table.mantissas.size()), size);
        // Two-digit tables start at 10 and three-digit ones at 100. The last mantissa must stay
        // below ten times that, because 100 or 1000 would repeat the first member of the next
        // decade.
        const int first = table.digits == 2 ? 10 : 100;
        QCOMPARE(table.mantissas.front(), first);
        QVERIFY(table.mantissas.back() < 10 * first);
        // The predicate looks for a pair that fails to rise, so equal neighbours count as an error
        // too. Reaching the end means the table is strictly ascending.
        QVERIFY(std::adjacent_find(table.mantissas.begin(), table.mantissas.end(),
                                   [](int a, int b) { return a >= b; }) == table.mantissas.end());
    }

    // The standard's values are the rounded geometric series except for a few listed ones.
    void tables_are_the_rounded_geometric_series_but_for_the_standards_exceptions_data()
    {
        QTest::addColumn<int>("index");
        // The mantissas expected to differ from the computed series. They must be listed in
        // ascending order, because the test collects them in table order and compares the two
        // lists as they are.
        QTest::addColumn<QList<int>>("irregular");
        QTest::newRow("E12: 2.7 3.3 3.9 4.7 8.2") << 0 << QList<int>{27, 33, 39, 47, 82};
        QTest::newRow("E24: 2.7 3.0 3.3 3.6 3.9 4.3 4.7 8.2")
            << 1 << QList<int>{27, 30, 33, 36, 39, 43, 47, 82};
        QTest::newRow("E48: none") << 2 << QList<int>{};
        QTest::newRow("E96: none") << 3 << QList<int>{};
        QTest::newRow("E192: 9.20") << 4 << QList<int>{920};
    }
    void tables_are_the_rounded_geometric_series_but_for_the_standards_exceptions()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, irregular);
        const SeriesTable& table = Tables[index];
        const long double first = table.digits == 2 ? 10 : 100;
        const auto n = static_cast<long double>(table.mantissas.size());
        QList<int> differing;
        for (std::size_t i = 0; i < table.mantissas.size(); ++i) {
            // Member i of n is the first mantissa times 10^(i/n), rounded. For E24 and i = 10 that
            // is 10 * 10^(10/24) = 26.1, so 26, while the table holds 27. For E192 and i = 185 it
            // is 919.5 before rounding down from 919.48, against 920 in the table.
            const auto geometric = std::lround(first * std::pow(10.0L, i / n));
            if (geometric != table.mantissas[i]) {
                differing.append(table.mantissas[i]);
                // Even a listed exception may be only one unit away from the computed value, so a
                // typing error in a table is caught here as well as in the final list.
                QVERIFY2(std::abs(geometric - table.mantissas[i]) == 1,
                         qPrintable(QString::number(table.mantissas[i])));
            }
        }
        QCOMPARE(differing, irregular);
    }

    void each_coarser_series_is_every_other_member_of_the_finer_one_data()
    {
        QTest::addColumn<int>("coarse");
        QTest::addColumn<int>("fine");
        // Raw mantissas are compared, so both tables of a row need the same number of digits. A
        // row for E24 and E48 would already fail on 10 against 100.
        QTest::newRow("E12 in E24") << 0 << 1;
        QTest::newRow("E48 in E96") << 2 << 3;
        QTest::newRow("E96 in E192") << 3 << 4;
    }
    void each_coarser_series_is_every_other_member_of_the_finer_one()
    {
        QFETCH(int, coarse);
        QFETCH(int, fine);
        const auto& a = Tables[coarse].mantissas;
        const auto& b = Tables[fine].mantissas;
        // Checked before the loop because it keeps the index 2 * i inside the finer table.
        QCOMPARE(b.size(), 2 * a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            QCOMPARE(a[i], b[2 * i]);
    }

    // --- PickNominal -----------------------------------------------------------------------

    void series_data()
    {
        // Shared rows: four tests below have a _data slot that just calls this one. Since its own
        // name ends in _data, Qt Test does not run it as a test.
        QTest::addColumn<int>("index");
        QTest::newRow("E12") << 0;
        QTest::newRow("E24") << 1;
        QTest::newRow("E48") << 2;
        QTest::newRow("E96") << 3;
        QTest::newRow("E192") << 4;
    }

    // Also shows each member is the double nearest to its decimal.
    void every_member_in_every_decade_maps_to_itself_data() { series_data(); }
    void every_member_in_every_decade_maps_to_itself()
    {
        QFETCH(int, index);
        const SeriesTable& table = Tables[index];
        const auto members = Members(table);
        QCOMPARE(int(members.size()), 8 * int(table.mantissas.size()) + 1);
        for (const double member : members) {
            QVERIFY2(member != NoNominal, Describe(table.name, member));
            QVERIFY2(Pick(member, table.name) == member, Describe(table.name, member));
        }
    }

    // Around the geometric mean of each pair of neighbours, far enough from it for rounding
    // not to matter.
    void neighbours_split_at_their_geometric_mean_data() { series_data(); }
    void neighbours_split_at_their_geometric_mean()
    {
        QFETCH(int, index);
        const SeriesTable& table = Tables[index];
        const auto members = Members(table);
        // Written as i + 1 < size so that the unsigned size is not reduced below zero. The list
        // runs through all decades, so pairs such as 8.2 and 10 are covered as well.
        for (std::size_t i = 0; i + 1 < members.size(); ++i) {
            const double lower = members[i];
            const double upper = members[i + 1];
            // The geometric mean is where value/lower equals upper/value. For 10 and 12 it is
            // 10.954, not the arithmetic 11.
            const long double mean = std::sqrt(static_cast<long double>(lower) * upper);
            // A relative distance of 1e-12 is thousands of times the rounding error of a double,
            // so the expected side is certain without relying on how ties are treated.
            const double below = static_cast<double>(mean * (1 - 1e-12L));
            const double above = static_cast<double>(mean * (1 + 1e-12L));
            QVERIFY2(Pick(below, table.name) == lower, Describe(table.name, below));
            QVERIFY2(Pick(above, table.name) == upper, Describe(table.name, above));
        }
    }

    // The first double for which value/lower >= upper/value goes up, the one before it down.
    void the_switch_between_neighbours_is_the_documented_comparison_data() { series_data(); }
    void the_switch_between_neighbours_is_the_documented_comparison()
    {
        QFETCH(int, index);
        const SeriesTable& table = Tables[index];
        const auto members = Members(table);
        int ties = 0;
        for (std::size_t i = 0; i + 1 < members.size(); ++i) {
            const double lower = members[i];
            const double upper = members[i + 1];
            // Both quotients are rounded to double, just as in the rule being tested. As v grows
            // the left one cannot fall and the right one cannot rise, so there is a single
            // switching point to find.
            const auto goesUp = [&](double v) { return v / lower >= upper / v; };
            // The rounded square root is only a starting point near the switch. The first loop
            // steps down until the comparison is false, and the second then steps up to the very
            // first double for which it is true.
            double v = std::sqrt(lower * upper);
            while (goesUp(v))
                v = std::nextafter(v, 0.0);
            while (!goesUp(v))
                v = std::nextafter(v, Inf);
            const double last_down = std::nextafter(v, 0.0);
            QVERIFY2(Pick(last_down, table.name) == lower, Describe(table.name, last_down));
            QVERIFY2(Pick(v, table.name) == upper, Describe(table.name, v));
            // Equality means the switching double is an exact tie, and the check above has just
            // shown that it went to the upper member.
            if (v / lower == upper / v)
                ++ties;
        }
        // Ties do happen in double precision, and went up above.
        QVERIFY(ties > 0);
    }

    // A brute-force search by logarithmic distance over a sweep of values, skipping values
    // within rounding of a midpoint.
    void sweep_agrees_with_a_brute_force_search_data() { series_data(); }
    void sweep_agrees_with_a_brute_force_search()
    {
        QFETCH(int, index);
        const SeriesTable& table = Tables[index];
        const auto members = Members(table);
        const int steps = 8000;
        double previous = 0;
        for (int step = 0; step <= steps; ++step) {
            // 0.1 ... 1e7 in even ratios, nudged off the members themselves
            const double value =
                std::min(1e7, 0.1 * std::pow(10.0, 8.0 * step / steps) * 1.0000003);
            long double best = Inf;
            long double second = Inf;
            double expected = 0;
            for (const double member : members) {
                const long double distance =
                    std::fabs(std::log(static_cast<long double>(value) / member));
                // Members arrive in ascending order, and on equal distance the larger one wins,
                // matching the rule that ties go up.
                if (distance < best || (distance == best && member > expected)) {
                    // The old best becomes the runner-up before it is replaced. The gap between
                    // the two shows how close the value lies to a midpoint.
                    second = best;
                    best = distance;
                    expected = member;
                } else if (distance < second) {
                    second = distance;
                }
            }
            const double got = Pick(value, table.name);
            // Checked for every value, including those near a midpoint that the exact comparison
            // below leaves out.
            QVERIFY2(got >= previous, Describe(table.name, value) + ": not monotonic");
            previous = got;
            if (second - best > 1e-12L)
                QVERIFY2(got == expected, Describe(table.name, value) + " gave " + Number(got));
        }
    }

    void chosen_values_data()
    {
        QTest::addColumn<QByteArray>("series");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("R1 2179.2 in E24 is 2200") << QByteArray("E24") << 2179.2 << 2200.0;
        QTest::newRow("8.33333 in E24 is 8.2") << QByteArray("E24") << 8.33333 << 8.2;
        // The midpoint of 2150 and 2210 is sqrt(2150 * 2210) = 2179.79, so 2179.2 stays just below
        // it.
        QTest::newRow("2179.2 in E96 lies below the 2150/2210 midpoint")
            << QByteArray("E96") << 2179.2 << 2150.0;
        QTest::newRow("2179.2 in E192 is 2180") << QByteArray("E192") << 2179.2 << 2180.0;
        // By difference 10.98 is nearer to 10, at 0.98 against 1.02. By ratio it is nearer to 12,
        // at 1.0929 against 1.098.
        QTest::newRow("ratio decides, not difference: 10.98 in E12 is 12")
            << QByteArray("E12") << 10.98 << 12.0;
        QTest::newRow("ratio across a decade: 9.08 in E12 is 10")
            << QByteArray("E12") << 9.08 << 10.0;
        QTest::newRow("9.04 in E12 stays 8.2") << QByteArray("E12") << 9.04 << 8.2;
        QTest::newRow("0.82 comes back as 0.82") << QByteArray("E12") << 0.82 << 0.82;
        QTest::newRow("0.831 in E24 is 0.82") << QByteArray("E24") << 0.831 << 0.82;
        QTest::newRow("E24 keeps 3.0, not 2.9") << QByteArray("E24") << 2.95 << 3.0;
        QTest::newRow("E24 keeps 4.3, not 4.2") << QByteArray("E24") << 4.25 << 4.3;
        QTest::newRow("E192 has 920: 919 is not a member") << QByteArray("E192") << 919.0 << 920.0;
        QTest::newRow("E192 918 is 920") << QByteArray("E192") << 918.0 << 920.0;
        // E96 goes from 909 to 931 with a midpoint near 919.93, so 919 goes down. E192 has 920 in
        // between, which is why the same value goes there instead.
        QTest::newRow("E96 919 is 909") << QByteArray("E96") << 919.0 << 909.0;
        QTest::newRow("lowest edge 0.1") << QByteArray("E192") << 0.1 << 0.1;
        QTest::newRow("just above 0.1") << QByteArray("E12") << 0.10001 << 0.1;
        QTest::newRow("9.95 in E192 goes to 10 of the next decade")
            << QByteArray("E192") << 9.95 << 10.0;
        QTest::newRow("9.5 in E12 goes to 10") << QByteArray("E12") << 9.5 << 10.0;
        QTest::newRow("0.99 in E24 goes to 1") << QByteArray("E24") << 0.99 << 1.0;
        QTest::newRow("999000 in E48 goes to 1 megohm") << QByteArray("E48") << 999000.0 << 1e6;
        QTest::newRow("9.99e6 in E192 is 10 megohms") << QByteArray("E192") << 9.99e6 << 1e7;
        QTest::newRow("9.2e6 in E24 is 9.1 megohms") << QByteArray("E24") << 9.2e6 << 9.1e6;
        QTest::newRow("top edge 1e7") << QByteArray("E12") << 1e7 << 1e7;
        // Exact ties in double precision: value/lower == upper/value
        QTest::newRow("tie 10|12 goes up") << QByteArray("E12") << 10.954451150103322 << 12.0;
        QTest::newRow("just below the 10|12 tie") << QByteArray("E12") << 10.95445115010332 << 10.0;
        QTest::newRow("tie 0.82|1 goes up") << QByteArray("E12") << 0.9055385138137416 << 1.0;
        QTest::newRow("tie 82|100 goes up") << QByteArray("E12") << 90.55385138137417 << 100.0;
        QTest::newRow("tie 2.2|2.4 goes up") << QByteArray("E24") << 2.2978250586152114 << 2.4;
    }
    void chosen_values()
    {
        QFETCH(QByteArray, series);
        QFETCH(double, value);
        QFETCH(double, expected);
        COMPARE_EXACTLY(Pick(value, series.constData()), expected);
    }

    void ties_in_the_table_are_real_ties()
    {
        // Repeats the tie inputs of chosen_values without calling the library. The literals must
        // stay the same as in those rows, or the rows would no longer prove what their names say.
        QVERIFY(10.954451150103322 / 10 == 12 / 10.954451150103322);
        QVERIFY(0.9055385138137416 / 0.82 == 1 / 0.9055385138137416);
        QVERIFY(90.55385138137417 / 82 == 100 / 90.55385138137417);
        QVERIFY(2.2978250586152114 / 2.2 == 2.4 / 2.2978250586152114);
    }

    void no_nominal_is_exactly_919_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("just below 0.1") << 0.0999;
        // The edges 0.1 and 1e7 are themselves accepted, so the adjacent doubles pin the limits
        // exactly. Being close to a member does not help a value outside them.
        QTest::newRow("the double before 0.1") << std::nextafter(0.1, 0.0);
        QTest::newRow("just above 1e7") << 1.0001e7;
        QTest::newRow("the double after 1e7") << std::nextafter(1e7, Inf);
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("negative") << -2200.0;
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("NaN") << NaN;
        QTest::newRow("infinity") << Inf;
        QTest::newRow("minus infinity") << -Inf;
    }
    void no_nominal_is_exactly_919()
    {
        QFETCH(double, value);
        for (const SeriesTable& table : Tables)
            QVERIFY2(Pick(value, table.name) == NoNominal, table.name);
    }

    void series_names_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<double>("expected");
        QTest::newRow("E12") << QByteArray("E12") << 2200.0;
        QTest::newRow("E24") << QByteArray("E24") << 2200.0;
        QTest::newRow("E48") << QByteArray("E48") << 2150.0;
        QTest::newRow("E96") << QByteArray("E96") << 2150.0;
        QTest::newRow("E192") << QByteArray("E192") << 2180.0;
        // The explicit length of 8 keeps the zero byte and the four letters after it in the array.
        // Without it the QByteArray would end at the zero and the row would test a plain E24.
        QTest::newRow("zero byte ends the name early") << QByteArray("E24\0junk", 8) << 2200.0;
        QTest::newRow("lowercase e24") << QByteArray("e24") << NoNominal;
        QTest::newRow("E6 is not offered") << QByteArray("E6") << NoNominal;
        QTest::newRow("E 24 with a space") << QByteArray("E 24") << NoNominal;
        QTest::newRow("trailing space") << QByteArray("E24 ") << NoNominal;
        QTest::newRow("too long E1920") << QByteArray("E1920") << NoNominal;
        QTest::newRow("too long E19200") << QByteArray("E19200") << NoNominal;
        QTest::newRow("empty") << QByteArray("") << NoNominal;
    }
    void series_names()
    {
        QFETCH(QByteArray, name);
        QFETCH(double, expected);
        // 2179.2 gives 2200, 2150 or 2180 depending on the series, so accepting "E1920" as E192,
        // for example, would show as 2180 instead of 919.
        COMPARE_EXACTLY(Pick(2179.2, name.constData()), expected);
    }

    void null_series_gives_919() { COMPARE_EXACTLY(Pick(2200, nullptr), NoNominal); }

    void null_nominal_writes_nothing_and_does_not_crash()
    {
        PickNominal(2200, "E24", nullptr);
        // Nothing is asserted: returning from the calls is the result. This one makes all three
        // arguments unusable at once.
        PickNominal(NaN, nullptr, nullptr);
    }

    // Five bytes that are not zero, at the very end of readable memory: reading a sixth
    // byte faults (or trips the address sanitizer where pages cannot be guarded).
    void unterminated_name_reads_no_more_than_five_bytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first four bytes are a valid name, so only looking at the fifth shows that this is
        // not E192. The answer must therefore be 919 without a sixth byte being read.
        QTest::newRow("E192E") << QByteArray("E192E");
        QTest::newRow("E1920") << QByteArray("E1920");
        QTest::newRow("E12EE") << QByteArray("E12EE");
    }
    void unterminated_name_reads_no_more_than_five_bytes()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytes.size(), 5);
#ifdef TRINOR_GUARDED_PAGES
        GuardedPage memory;
        QVERIFY(memory.valid());
        const double got = Pick(2200, memory.tail(bytes.constData(), 5));
#else
        // The block is exactly five bytes with no terminator, so a sixth read lies outside the
        // allocation.
        auto name = std::make_unique<char[]>(5);
        std::memcpy(name.get(), bytes.constData(), 5);
        const double got = Pick(2200, name.get());
#endif
        COMPARE_EXACTLY(got, NoNominal);
    }

    // A real name followed by its zero as the last readable byte is still read correctly.
    void terminated_name_at_the_end_of_memory()
    {
#ifdef TRINOR_GUARDED_PAGES
        GuardedPage memory;
        QVERIFY(memory.valid());
        // The sizes 4 and 5 include the terminating zero. Each answer is taken before the next
        // tail() call overwrites the same bytes.
        const double got12 = Pick(2179.2, memory.tail("E12", 4));
        const double got192 = Pick(2179.2, memory.tail("E192", 5));
        COMPARE_EXACTLY(got12, 2200.0);
        COMPARE_EXACTLY(got192, 2180.0);
#else
        QSKIP("needs guarded pages");
#endif
    }

    // --- PickWattage -----------------------------------------------------------------------

    void wattage_data()
    {
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("rating");
        QTest::newRow("zero takes the smallest rating") << 0.0 << 0.125;
        QTest::newRow("negative zero as zero") << -0.0 << 0.125;
        QTest::newRow("tiny power") << 1e-300 << 0.125;
        QTest::newRow("R2 of 240 at 1.25 V") << 0.006510416666666667 << 0.125;
        // each rating at exactly half load, and the next double above it
        QTest::newRow("0.0625 W fills 1/8 W to half") << 0.0625 << 0.125;
        // Doubling a double of this size is exact, so the very next value above half load already
        // exceeds the rating and must move to the next one.
        QTest::newRow("above 0.0625 W needs 1/4 W") << std::nextafter(0.0625, 1.0) << 0.25;
        QTest::newRow("0.125 W fills 1/4 W to half") << 0.125 << 0.25;
        QTest::newRow("above 0.125 W needs 1/2 W") << std::nextafter(0.125, 1.0) << 0.5;
        QTest::newRow("0.25 W fills 1/2 W to half") << 0.25 << 0.5;
        QTest::newRow("above 0.25 W needs 1 W") << std::nextafter(0.25, 1.0) << 1.0;
        QTest::newRow("0.5 W fills 1 W to half") << 0.5 << 1.0;
        QTest::newRow("above 0.5 W needs 2 W") << std::nextafter(0.5, 1.0) << 2.0;
        QTest::newRow("1 W fills 2 W to half") << 1.0 << 2.0;
        QTest::newRow("above 1 W needs 3 W") << std::nextafter(1.0, 2.0) << 3.0;
        QTest::newRow("1.5 W fills 3 W to half") << 1.5 << 3.0;
        QTest::newRow("above 1.5 W needs 5 W") << std::nextafter(1.5, 2.0) << 5.0;
        QTest::newRow("2.5 W fills 5 W to half") << 2.5 << 5.0;
        QTest::newRow("above 2.5 W needs 10 W") << std::nextafter(2.5, 3.0) << 10.0;
        QTest::newRow("5 W fills 10 W to half") << 5.0 << 10.0;
        QTest::newRow("R1 at 11.35 V over 2179.2") << 11.35 * 11.35 / 2179.2 << 0.125;
        QTest::newRow("0.7 W") << 0.7 << 2.0;
        // past the list: twice the power, up to a whole watt
        QTest::newRow("just above 5 W gives 11") << std::nextafter(5.0, 6.0) << 11.0;
        QTest::newRow("5.2 W gives 11") << 5.2 << 11.0;
        QTest::newRow("5.5 W gives exactly 11") << 5.5 << 11.0;
        QTest::newRow("6 W gives 12") << 6.0 << 12.0;
        QTest::newRow("7.3 W gives 15") << 7.3 << 15.0;
        QTest::newRow("1000.25 W gives 2001") << 1000.25 << 2001.0;
        // nothing to recommend
        QTest::newRow("negative") << -1.0 << 0.0;
        // Together with the negative zero row this fixes the boundary: -0.0 counts as zero and
        // gets a rating, while the closest value below it gets 0.
        QTest::newRow("smallest negative") << -std::numeric_limits<double>::denorm_min() << 0.0;
        QTest::newRow("NaN") << NaN << 0.0;
        QTest::newRow("infinity") << Inf << 0.0;
        QTest::newRow("minus infinity") << -Inf << 0.0;
        // The power itself is finite, but twice it is infinite, so there is no rating to return.
        QTest::newRow("twice overflows") << std::numeric_limits<double>::max() << 0.0;
    }
    void wattage()
    {
        QFETCH(double, power);
        QFETCH(double, rating);
        const double got = PickWattage(power);
        COMPARE_EXACTLY(got, rating);
    }

    // Between the edges: never below twice the power, and from the list while it lasts.
    void wattage_keeps_the_half_load_margin()
    {
        const QList<double> list{0.125, 0.25, 0.5, 1, 2, 3, 5, 10};
        // Steps of one percent sweep from far below the smallest rating to well past the list.
        // Only the margin and list membership are checked up to 5 W; that the smallest sufficient
        // rating is chosen is pinned by the rows of wattage().
        for (double power = 1e-4; power < 40; power *= 1.01) {
            const double rating = PickWattage(power);
            QVERIFY2(rating >= 2 * power, Number(power));
            if (power <= 5)
                QVERIFY2(list.contains(rating), Number(power));
            else
                QVERIFY2(rating == std::ceil(2 * power), Number(power));
        }
    }
};

QTEST_GUILESS_MAIN(LaddersTest)
#include "test_ladders.moc"
