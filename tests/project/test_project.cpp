// Project files without a window: what is written reads back the same, and every kind of bad
// file is refused with a message that names what is wrong.
#include "CheckState.h"
#include "DecimalSeparator.h"
#include "InputFields.h"
#include "OwnChipState.h"
#include "Project.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace trinor::project;

namespace {

// A sound check state: every field of the table, as the window would give it.
QJsonObject SoundCheck()
{
    // A QJsonValue() here is JSON null: the key is present and its value is empty, which differs
    // from a key left out, since a missing vinMin is refused below. There is no ownChip member
    // because the chip is LM317; the rows that add one, or that choose "own" without one, depend
    // on that.
    return QJsonObject{
        {"source", "own"},
        {"ownR2", 240},
        {"ownR1", 2000},
        {"ownR1Current", 2000},
        {"ownVoltage", 12},
        {"ownCurrent", QJsonValue()},
        {"ownSeries", "E24"},
        {"rangeLow", 3},
        {"rangeHigh", 12},
        {"rangeR2", 240},
        {"rangeSeries", "E24"},
        {"rangeRf", QJsonValue()},
        {"rangePot", QJsonValue()},
        {"potTolerance", 20},
        {"endResistance", 20},
        {"chip", "LM317"},
        {"package", "TO-220"},
        {"rfTolerance", 5},
        {"r1Tolerance", 5},
        {"r2Tolerance", 5},
        {"minLoad", 0},
        {"vinMax", 19},
        {"vinMin", 19},
        {"loadCurrent", 1000},
        {"loadVoltage", QJsonValue()},
        {"ambient", 50},
        {"thetaCs", 1.5},
    };
}

// The starting point that the tests alter. Its values have to stay valid together: 12.6 lies
// between the 1.25 and 60 limits of voltage mode, so a refusal can come only from the change a
// test makes.
Project Sound()
{
    Project project;
    project.mode = trinor::design::Mode::Voltage;
    project.entry = 12.6;
    project.r2 = 240;
    project.series = trinor::design::Series::E96;
    project.check = SoundCheck();
    return project;
}

// The sound project's JSON with one change made to it.
QByteArray Changed(const std::function<void(QJsonObject&)>& change)
{
    // The change is made to what WriteProject really produces, so the fixture follows the format
    // by itself. The callback runs before this function returns, so lambdas may capture locals by
    // reference.
    QJsonObject root = QJsonDocument::fromJson(WriteProject(Sound())).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// Sets (or, with an undefined value, removes) one member of a section of the file.
void SetIn(QJsonObject& root, const QString& section, const QString& key, const QJsonValue& value)
{
    // toObject() gives a copy, so the edited section has to be inserted into the root again at the
    // end; without that the change would be lost. A section that is absent starts as an empty
    // object and is created.
    QJsonObject part = root.value(section).toObject();
    // Null is not undefined: a null value is stored as a member, and only QJsonValue::Undefined
    // takes the key out.
    if (value.isUndefined())
        part.remove(key);
    else
        part.insert(key, value);
    root.insert(section, part);
}

void SetMain(QJsonObject& root, const QString& key, const QJsonValue& value)
{
    SetIn(root, QStringLiteral("mainWindow"), key, value);
}

void SetCheck(QJsonObject& root, const QString& key, const QJsonValue& value)
{
    SetIn(root, QStringLiteral("designCheck"), key, value);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the rows for
// the slot of the same name. The class has no members of its own, so each test builds its project
// afresh and their order does not matter.
class ProjectTest : public QObject {
    Q_OBJECT

private slots:
    void written_projects_read_back_the_same()
    {
        // An empty string means no fault. Checking the fixture first makes a broken SoundCheck()
        // fail here instead of looking like a fault of the reader or the writer.
        QVERIFY(trinor::check::StateFault(SoundCheck()).isEmpty());
        const ReadResult read = ReadProject(WriteProject(Sound()));
        // QVERIFY2 leaves the test when it fails, so the lines below dereference the project only
        // when there is one, and the reader's own message is printed otherwise.
        QVERIFY2(read.project, qPrintable(read.fault));
        QCOMPARE(read.project->mode, Sound().mode);
        QCOMPARE(read.project->entry, Sound().entry);
        QCOMPARE(read.project->r2, 240);
        QCOMPARE(read.project->series, trinor::design::Series::E96);
        // The whole object is compared, nulls included: ownCurrent has to come back as a null
        // member, not vanish.
        QCOMPARE(read.project->check, SoundCheck());
        // UTF-8 JSON with its format and version at the top.
        const QJsonObject root = QJsonDocument::fromJson(WriteProject(Sound())).object();
        // These are checked on the parsed JSON and not through ReadProject, because a writer and a
        // reader that agreed on a wrong name would still pass the round trip.
        QCOMPARE(root.value(u"format").toString(), QStringLiteral("trinor-project"));
        QCOMPARE(root.value(u"version").toInt(), FormatVersion);
        // A chip of one's own travels with the design.
        Project own = Sound();
        // The two inserts belong together: "own" without figures is refused, and so are figures
        // beside a chip of the list.
        own.check.insert(QStringLiteral("chip"), QStringLiteral("own"));
        own.check.insert(QStringLiteral("ownChip"),
                         QJsonObject{{"name", "AMS1117"}, {"vrefTyp", 1.25}, {"tjMax", 125}});
        const ReadResult ownRead = ReadProject(WriteProject(own));
        QVERIFY2(ownRead.project, qPrintable(ownRead.fault));
        QCOMPARE(ownRead.project->check.value(u"ownChip").toObject().value(u"name").toString(),
                 QStringLiteral("AMS1117"));
        // A request never calculated is kept as none.
        Project empty = Sound();
        // An optional holding 0 would count as true in the check below, so an entry that came back
        // as zero instead of none would fail.
        empty.entry.reset();
        QVERIFY(!ReadProject(WriteProject(empty)).project->entry);
    }

    // Each row is a whole file and a part of the message it must give. Rows made with Changed()
    // spoil one thing in a sound file, so the expected words show which check caught it.
    void bad_files_are_refused_with_what_is_wrong_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");  // a part of the message
        QTest::newRow("not JSON") << QByteArray("Требуемое выходное напряжение = 5 В.")
                                  << "не файл проекта";
        // This is valid JSON, but its top level is no object, so it gets the same message as plain
        // text.
        QTest::newRow("a JSON array") << QByteArray("[1, 2]") << "не файл проекта";
        QTest::newRow("another format")
            << Changed([](QJsonObject& r) { r.insert("format", "report"); }) << "format";
        // Counted from FormatVersion, so that the row still means a newer file after the format's
        // version is raised.
        QTest::newRow("a newer version")
            << Changed([](QJsonObject& r) { r.insert("version", FormatVersion + 1); })
            << "более новой версией";
        // 1.5 passes as a number and has to fail for not being whole; the row with "1" as text
        // covers the check of the type.
        QTest::newRow("a version that is no whole number")
            << Changed([](QJsonObject& r) { r.insert("version", 1.5); }) << "версия";
        QTest::newRow("no main window")
            << Changed([](QJsonObject& r) { r.remove("mainWindow"); }) << "mainWindow";
        QTest::newRow("no series")
            << Changed([](QJsonObject& r) { SetMain(r, "series", QJsonValue::Undefined); })
            << "series";
        QTest::newRow("an unknown mode")
            << Changed([](QJsonObject& r) { SetMain(r, "mode", "power"); }) << "mode";
        QTest::newRow("an entry as text")
            << Changed([](QJsonObject& r) { SetMain(r, "entry", "12,6"); }) << "«entry» не число";
        QTest::newRow("a version as text")
            << Changed([](QJsonObject& r) { r.insert("version", "1"); }) << "«version» не число";
        QTest::newRow("no version")
            << Changed([](QJsonObject& r) { r.remove("version"); }) << "нет версии";
        QTest::newRow("a mode as a number")
            << Changed([](QJsonObject& r) { SetMain(r, "mode", 1); }) << "«mode» не строка";
        QTest::newRow("an R2 as text")
            << Changed([](QJsonObject& r) { SetMain(r, "r2", "240"); }) << "«r2» не число";
        QTest::newRow("a series as a list")
            << Changed([](QJsonObject& r) { SetMain(r, "series", QJsonArray{"E24"}); })
            << "«series» не строка";
        // toObject() would turn this list into an empty object, so the message has to name the
        // wrong type and not merely a missing member.
        QTest::newRow("a main window as a list")
            << Changed([](QJsonObject& r) { r.insert("mainWindow", QJsonArray()); })
            << "раздел «mainWindow» не объект";
        QTest::newRow("a check as text")
            << Changed([](QJsonObject& r) { r.insert("designCheck", "{}"); })
            << "раздел «designCheck» не объект";
        // Faults in the check state name the field by its label on the form, not by its JSON key
        // "chip".
        QTest::newRow("a chip as a number")
            << Changed([](QJsonObject& r) { SetCheck(r, "chip", 317); })
            << "«Микросхема»: не строка";
        // The upper limit itself is outside: an entry has to be less than 60.
        QTest::newRow("60 V, where the main window warns")
            << Changed([](QJsonObject& r) { SetMain(r, "entry", 60); }) << "меньше 60";
        // The lower limit is outside too. 1.25 is exact in binary, so the comparison at the limit
        // has no rounding in it. The message is put together with the system's separator, giving
        // "1,25" or "1.25".
        QTest::newRow("exactly 1.25 V")
            << Changed([](QJsonObject& r) { SetMain(r, "entry", 1.25); })
            << QStringLiteral("больше 1") + trinor::SystemDecimalSeparator() + QStringLiteral("25");
        QTest::newRow("an R2 the list does not hold")
            << Changed([](QJsonObject& r) { SetMain(r, "r2", 250); }) << "r2";
        QTest::newRow("an extra field")
            << Changed([](QJsonObject& r) { r.insert("macro", "rm -rf"); }) << "лишнее поле";
        QTest::newRow("an unknown chip")
            << Changed([](QJsonObject& r) { SetCheck(r, "chip", "LM999"); }) << "Микросхема";
        // The package stays TO-220 from the sound state, so it is the pair that is refused, not a
        // value on its own.
        QTest::newRow("a chip in a package it is not made in")
            << Changed([](QJsonObject& r) { SetCheck(r, "chip", "LM117"); }) << "не выпускается";
        // Shared by two rows below: with the chip "own" the 7 V figure is the fault, while beside
        // LM317 the whole member is.
        const QJsonObject wrongVref{{"name", "X"}, {"vrefMax", 7}};
        QTest::newRow("one's own chip without its figures")
            << Changed([](QJsonObject& r) { SetCheck(r, "chip", "own"); })
            << "нет цифр своей микросхемы";
        QTest::newRow("one's own chip with Vref 7 V") << Changed([&](QJsonObject& r) {
            SetCheck(r, "chip", "own");
            SetCheck(r, "ownChip", wrongVref);
        }) << "Vref макс.";
        // The chip is still LM317, so the answer must be the extra field, although the Vref figure
        // inside it is wrong as well.
        QTest::newRow("an own chip's figures beside another chip")
            << Changed([&](QJsonObject& r) { SetCheck(r, "ownChip", wrongVref); }) << "лишнее поле";
        QTest::newRow("a check field missing")
            << Changed([](QJsonObject& r) { SetCheck(r, "vinMin", QJsonValue::Undefined); })
            << "vinMin";
        // 50 % itself is refused, while 0 % is taken, as the test of the limits shows.
        QTest::newRow("a tolerance of 50 %")
            << Changed([](QJsonObject& r) { SetCheck(r, "r1Tolerance", 50); }) << "Допуск R1";
        QTest::newRow("an own R1 below 1 ohm")
            << Changed([](QJsonObject& r) { SetCheck(r, "ownR1", 0.5); }) << "R1";
        QTest::newRow("a number as text")
            << Changed([](QJsonObject& r) { SetCheck(r, "vinMax", "19"); }) << "не число";
        QTest::newRow("an unknown source")
            << Changed([](QJsonObject& r) { SetCheck(r, "source", "свои"); }) << "Резисторы";
        // A byte-order mark anywhere but before the document is a character: a chip named
        // with one is no chip of the list, a key with one is no field of the format.
        QTest::newRow("a chip behind a byte-order mark")
            << QByteArray(WriteProject(Sound())).replace("\"LM317\"", "\"\xEF\xBB\xBFLM317\"")
            << "«Микросхема»: неизвестное значение";
        // The doubled backslash puts the six characters of a JSON escape into the file, so the
        // mark appears only once the string is decoded. If the text to replace were not found, the
        // file would stay sound and the row would fail.
        QTest::newRow("an escaped byte-order mark before a chip")
            << QByteArray(WriteProject(Sound())).replace("\"LM317\"", "\"\\ufeffLM317\"")
            << "«Микросхема»: неизвестное значение";
        // The altered key leaves the file without "mode" and with an unknown member; the unknown
        // member is what has to be reported.
        QTest::newRow("a key behind a byte-order mark")
            << QByteArray(WriteProject(Sound())).replace("\"mode\"", "\"\xEF\xBB\xBFmode\"")
            << "лишнее поле";
        // Outside a string the mark is neither a token nor one of JSON's whitespace characters, so
        // the document does not parse.
        QTest::newRow("a byte-order mark between values")
            << QByteArray(WriteProject(Sound())).replace("\"mode\"", "\xEF\xBB\xBF\"mode\"")
            << "не файл проекта";
        // One leading mark is skipped; the second is then a stray character before the opening
        // brace.
        QTest::newRow("two byte-order marks before the document")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + WriteProject(Sound()) << "не файл проекта";
        QByteArray huge = WriteProject(Sound());
        // The spaces go in just after the opening brace, where JSON allows them, so the content
        // stays sound and the size alone is wrong: LargestFile spaces plus the project itself.
        huge.insert(1, QByteArray(LargestFile, ' '));
        QTest::newRow("a huge file") << huge << "слишком большой";
    }
    void bad_files_are_refused_with_what_is_wrong()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        const ReadResult read = ReadProject(bytes);
        QVERIFY(!read.project);
        QVERIFY2(read.fault.contains(fault), qPrintable(read.fault));
    }

    // A project is UTF-8 JSON: one byte-order mark before the document is skipped, as some
    // editors write it; inside a string U+FEFF is a character of it, raw or escaped, at its
    // start or further in, and comes back from the file as it went in.
    void a_byte_order_mark_is_skipped_before_the_document_and_kept_in_a_string_data()
    {
        // The name is pasted between the quotes as it stands, so it has to be valid inside a JSON
        // string, escapes included.
        QTest::addColumn<QByteArray>("name");   // an own chip's name in the file, as JSON
        QTest::addColumn<QString>("expected");  // as read
        const QString mark(QChar(0xFEFF));
        QTest::newRow("none") << QByteArray("AMS1117") << QStringLiteral("AMS1117");
        // The literal is split because a hex escape in C++ takes every hex digit that follows:
        // joined up, \xBF would run on into the "A" of AMS1117.
        QTest::newRow("raw, first") << QByteArray("\xEF\xBB\xBF"
                                                  "AMS1117")
                                    << mark + "AMS1117";
        QTest::newRow("escaped, first") << QByteArray("\\ufeffAMS1117") << mark + "AMS1117";
        QTest::newRow("raw, further in") << QByteArray("AMS\xEF\xBB\xBF"
                                                       "1117")
                                         << "AMS" + mark + "1117";
        // In the file this is an escaped quote, then the mark, then X. The quote does not end the
        // string, so the mark is still inside it and has to be kept.
        QTest::newRow("raw, after an escape") << QByteArray("\\\"\xEF\xBB\xBF"
                                                            "X")
                                              << "\"" + mark + "X";
        QTest::newRow("two raw, first") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                      "X")
                                        << mark + mark + "X";
        // A name made of the mark alone must not come back empty.
        QTest::newRow("raw, alone") << QByteArray("\xEF\xBB\xBF") << mark;
    }
    void a_byte_order_mark_is_skipped_before_the_document_and_kept_in_a_string()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        Project own = Sound();
        own.check.insert(QStringLiteral("chip"), QStringLiteral("own"));
        own.check.insert(QStringLiteral("ownChip"),
                         QJsonObject{{"name", "@NAME@"}, {"vrefTyp", 1.25}, {"tjMax", 125}});
        // The name replaces a placeholder in the finished bytes. Put into the QJsonObject instead,
        // the backslash of an escape would itself be escaped on writing, and the raw and escaped
        // cases could not be told apart.
        const QByteArray file = WriteProject(own).replace("@NAME@", name);
        // Each name is read from a file without a leading mark and from one with it. The result
        // must be the same, so only the mark before the document may disappear.
        for (const QByteArray& bytes : {file, QByteArray("\xEF\xBB\xBF") + file}) {
            const ReadResult read = ReadProject(bytes);
            QVERIFY2(read.project, qPrintable(read.fault));
            const QJsonObject chip = read.project->check.value(u"ownChip").toObject();
            QCOMPARE(chip.value(u"name").toString(), expected);
            // Written again, it reads back the same.
            const ReadResult again = ReadProject(WriteProject(*read.project));
            QVERIFY2(again.project, qPrintable(again.fault));
            // The parsed states are compared, not the bytes, since a mark may be written raw or
            // escaped and still mean the same.
            QCOMPARE(again.project->check, read.project->check);
        }
    }

    // Range messages write numbers with the user's decimal separator.
    void a_number_out_of_range_is_written_with_the_separator_in_force_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fault");  // with "," for the separator in force
        // The value is near the top of a double's range and is expected in exponent form, not as
        // 309 digits. The lower limit starts with U+2212, the minus sign, not a hyphen.
        QTest::newRow("ambient") << "ambient" << 1e308
                                 << "1E308 вне пределов от \u2212273,15 до 1000000";
        QTest::newRow("tolerance") << "r1Tolerance" << 50.5 << "50,5 вне пределов от 0 до 50";
    }
    void a_number_out_of_range_is_written_with_the_separator_in_force()
    {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, fault);
        const ReadResult read =
            ReadProject(Changed([&](QJsonObject& r) { SetCheck(r, field, value); }));
        QVERIFY(!read.project);
        // Every comma is replaced, so a row's text may hold commas only as decimal separators.
        // With a point in force "50,5" becomes "50.5".
        const QString expected = fault.replace(u',', trinor::SystemDecimalSeparator());
        // Only the end is compared, because the message starts with words that the rows do not
        // give.
        QVERIFY2(read.fault.endsWith(expected), qPrintable(read.fault + " / " + expected));
        // The main window's limits too.
        const QString entry =
            ReadProject(Changed([](QJsonObject& r) { SetMain(r, "entry", 0.5); })).fault;
        QVERIFY2(entry.contains(QStringLiteral("больше 1") + trinor::SystemDecimalSeparator() +
                                QStringLiteral("25 и меньше 60")),
                 qPrintable(entry));
    }

    // The fuzz target's dictionary names every member of the format, every check field and
    // each name a list takes, so that a field added later is fuzzed too.
    void the_fuzz_dictionary_names_every_member()
    {
        // The path is joined to the macro as string literals, so TRINOR_SOURCE_DIR has to end with
        // a slash.
        QFile file(QStringLiteral(TRINOR_SOURCE_DIR "fuzz/fuzz_project_reader.dict"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList words;
        // Matches a line that is nothing but a quoted word with escaped quotes inside: the line
        // "\"mode\"" gives mode. Lines of another shape are passed over.
        static const QRegularExpression quoted(QStringLiteral("^\"\\\\\"(.*)\\\\\"\"$"));
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const auto match = quoted.match(QString::fromLatin1(line)); match.hasMatch())
                words << match.captured(1);
        // These names are listed by hand, so a new member of the root or of mainWindow has to be
        // added here. Check fields, their choices and the own chip's figures come from the
        // program's tables below.
        QStringList names{"format",
                          "trinor-project",
                          "version",
                          "mainWindow",
                          "mode",
                          "voltage",
                          "current",
                          "entry",
                          "r2",
                          "series",
                          "designCheck",
                          trinor::check::OwnChipMember(),
                          trinor::check::RevisionMember()};
        for (const trinor::check::InputField& field : trinor::check::InputFields())
            if (trinor::check::OnForm(field)) {
                names << field.objectName.toString();
                // Latin-1 and UTF-8 bytes agree only for plain ASCII, so choices with other
                // letters are left out; the dictionary lines above are read as Latin-1 and could
                // not match them.
                for (const QString& choice : trinor::check::ChoicesOf(field.objectName.toString()))
                    if (choice.toLatin1() == choice.toUtf8())
                        names << choice;
            }
        for (const trinor::check::OwnChipField& figure : trinor::check::OwnChipFields())
            names << figure.key.toString();
        names << trinor::check::OwnChipNameKey.toString()
              << trinor::check::OwnChipNegativeKey.toString();
        QStringList missing;
        // The comparison goes one way: a word in the dictionary that the format does not use is no
        // failure. A name that several fields share is reported once.
        for (const QString& name : names)
            if (!words.contains(name) && !missing.contains(name))
                missing << name;
        QCOMPARE(missing, QStringList());
    }

    // On the limits as typed: 1 mA and 1500 mA are taken, 1501 is not; 0 % tolerance is.
    void limits_are_taken_as_the_main_window_takes_them()
    {
        // The mode has to change along with the entry. Left in voltage mode, 1500 would break the
        // limit of 60 and 1 would fall below 1.25, so the current limits would not be tested at
        // all.
        const auto current = [](double milliamperes) {
            return Changed([milliamperes](QJsonObject& r) {
                SetMain(r, "mode", "current");
                SetMain(r, "entry", milliamperes);
            });
        };
        QVERIFY(ReadProject(current(1)).project);
        QVERIFY(ReadProject(current(1500)).project);
        QVERIFY(!ReadProject(current(1501)).project);
        // Just below 1 mA is refused, so here the limits themselves belong to the range, unlike
        // those of the voltage.
        QVERIFY(!ReadProject(current(0.999)).project);
        QVERIFY(
            ReadProject(Changed([](QJsonObject& r) { SetCheck(r, "r1Tolerance", 0); })).project);
    }

    void a_file_larger_than_a_project_is_not_read_whole()
    {
        // Removes the folder and the file in it at the end of the test. It is declared before the
        // file, so the file object goes first.
        QTemporaryDir folder;
        QFile file(folder.filePath("big.trinor"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Braces alone are no valid JSON, so a reader that parsed them would say it is not a
        // project file. The message about the size shows that the size is judged first.
        file.write(QByteArray(LargestFile + 10, '{'));
        // Closing writes out what QFile still holds in its buffer; before that the file on disk
        // could be shorter than intended.
        file.close();
        QVERIFY(ReadProjectFile(file.fileName()).fault.contains(QStringLiteral("слишком большой")));
        QVERIFY(ReadProjectFile(folder.filePath("missing.trinor")).fault.contains("не читается"));
    }
};

// Runs the tests without creating an application object, so a test added here must not need
// widgets or an event loop. The moc file is included below because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_APPLESS_MAIN(ProjectTest)
#include "test_project.moc"
