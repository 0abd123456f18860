// The main window with a series library that answers what the test tells it to: the
// texts for a given nominal, and for the library's "no value" answer in both modes.
#include "MainWindowFixture.h"

#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
// A definition in the program does not replace a library's there: a stand-in OhmLadder.dll
// beside the test (NominalStandIn.cpp) is found before the real one, and told what to write.
void SetLibraryAnswer(double answer)
{
    using Setter = void (*)(double);
    const HMODULE library = LoadLibraryW(L"OhmLadder.dll");
    QVERIFY(library != nullptr);
    const auto set = reinterpret_cast<Setter>(
        reinterpret_cast<void*>(GetProcAddress(library, "SetStandInAnswer")));
    QVERIFY2(set != nullptr, "the real OhmLadder.dll was loaded, not the stand-in");
    set(answer);
}
}  // namespace
#else
namespace {
double libraryAnswer = 0;  // what the stand-in library writes
void SetLibraryAnswer(double answer) { libraryAnswer = answer; }
}  // namespace

// Stands in for the series library: a definition in the program wins over the library's.
extern "C" void PickNominal(double, const char*, double* nominal) { *nominal = libraryAnswer; }
#endif

class NominalAnswersTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    TForm1* form() { return ui.form.get(); }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void voltage_mode_shows_the_answer()
    {
        SetLibraryAnswer(2200);
        ui.calculate();
        QCOMPARE(form()->st2->text(), Local("2,2 кОм"));
        QCOMPARE(form()->st3->text(), Local("12,71 В."));
        QCOMPARE(form()->Label2->text(), Local("12,71 В."));
        QCOMPARE(form()->lb9->text(), Local("2,2 кОм"));
    }

    void no_value_in_voltage_mode()
    {
        ui.calculate();  // a previous output voltage on the schematic
        SetLibraryAnswer(919);
        ui.enter(QStringLiteral("15"));
        const QString shown = form()->Label2->text();
        ui.calculate();
        QCOMPARE(form()->st1->text(), Local("2640 Ом"));
        QCOMPARE(form()->st2->text(), QStringLiteral("Номинал неопределён"));
        QCOMPARE(form()->st3->text(), QStringLiteral("Параметр неопределён"));
        QCOMPARE(form()->Label2->text(), shown);
        QCOMPARE(form()->lb9->text(), Local("2,64 кОм"));  // the exact R1
        QCOMPARE(ui.report()[7], QStringLiteral("Значение R1 из ряда E24 = Номинал неопределён"));
        QCOMPARE(ui.report()[8], QStringLiteral("Выходное напряжение при использовании R1 из "
                                                "стандартного ряда = Параметр неопределён"));
    }

    void no_value_in_current_mode_has_a_full_stop()
    {
        SetLibraryAnswer(919);
        ui.click(form()->RadioButton2);
        ui.enter(QStringLiteral("150"));
        ui.calculate();
        QCOMPARE(form()->st2->text(), QStringLiteral("Номинал неопределён."));
        QCOMPARE(form()->st3->text(), QStringLiteral("Параметр неопределён"));
        QCOMPARE(form()->lb9->text(), Local("8,33333333333333"));  // exact R1, plain ohms
        QCOMPARE(ui.report()[5], QStringLiteral("Значение R1 из ряда E24 = Номинал неопределён."));
        QCOMPARE(ui.report()[6],
                 QStringLiteral("Выходной ток при использовании R1 из стандартного ряда = "
                                "Параметр неопределён"));
    }

    void current_mode_shows_the_answer()
    {
        SetLibraryAnswer(8.2);
        ui.click(form()->RadioButton2);
        ui.enter(QStringLiteral("150"));
        ui.calculate();
        QCOMPARE(form()->st1->text(), Local("8,33333 Ом"));
        QCOMPARE(form()->st2->text(), Local("8,2 Ом"));
        QCOMPARE(form()->st3->text(), Local("152,4 мА"));
        QCOMPARE(form()->lb9->text(), Local("8,2"));
    }
};

QTEST_MAIN(NominalAnswersTest)
#include "test_nominal_answers.moc"
