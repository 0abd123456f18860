/*
 * Turns a design into JSON bytes and back, refusing with a Russian sentence input that breaks the
 * format's rules. ReadProjectFile limits how much it takes from disk and passes the bytes to
 * ReadProject, which works from the outside in: JSON syntax, format name, version, root keys,
 * main-window fields, then the design check's inputs. The first fault ends the reading, and the
 * half-filled project is dropped with it. WriteProject goes the other way; reader and writer share
 * FormatName and ModeKey, so the words written are the words accepted.
 */
#include "Project.h"

#include "CheckState.h"
#include "ValueText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <cmath>

using trinor::PlainNumber;
using trinor::design::Mode;
using trinor::design::Series;

namespace trinor::project {
namespace {

constexpr auto FormatName = "trinor-project";
// InR2List accepts exactly these values, and R2List hands out a view of this array, which stays
// valid because the array lives as long as the program. The refusal text in ReadProject quotes the
// ends 240 and 1000, so it has to change along with them.
constexpr std::array<int, 9> R2Values{240, 330, 470, 510, 680, 750, 820, 910, 1000};

ReadResult Refused(const QString& fault) { return {std::nullopt, fault}; }

// A section missing, or there but no object.
QString SectionFault(const QJsonObject& root, const QString& name)
{
    if (!root.contains(name))
        return QStringLiteral("нет раздела «%1»").arg(name);
    // A section that is null arrives here, not in the branch above: its key exists but holds no
    // object.
    if (!root.value(name).isObject())
        return QStringLiteral("раздел «%1» не объект").arg(name);
    return {};
}

QString ModeKey(Mode mode)
{
    return mode == Mode::Voltage ? QStringLiteral("voltage") : QStringLiteral("current");
}

// The entry the main window calculates without a warning: above 1.25 V and below 60 V, or from
// 1 mA to below 1501 mA.
bool EntryAccepted(Mode mode, double entry)
{
    // Both voltage limits are excluded: 1.25 is refused and 1.26 passes, 59.9 passes and 60 is
    // refused. For a current, 1 passes and 0.5 does not.
    return mode == Mode::Voltage ? entry > 1.25 && entry < 60 : entry >= 1 && entry < 1501;
}

// A project is UTF-8 JSON. A byte-order mark before the document, as some editors write one, is
// skipped; inside a string or a key U+FEFF is a character like any other and stays. Qt's parser
// drops the raw mark that opens a string, so that a chip "\xEF\xBB\xBFLM317" would be taken as
// LM317 and an own chip's name would change on the way; each raw mark inside a string is made
// its escape first, which the parser keeps.
QByteArray WithMarksKept(const QByteArray& bytes)
{
    static constexpr char Mark[] = "\xEF\xBB\xBF";
    // The search starts at index 1, so a single mark at the very start of the file does not cause
    // a copy.
    if (bytes.indexOf(Mark, 1) < 0)
        return bytes;
    QByteArray kept;
    kept.reserve(bytes.size() + 64);
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (inString && bytes.sliced(i).startsWith(Mark)) {
            kept += "\\ufeff";
            // The mark is three bytes long: two are skipped here and the third by the loop's own
            // step.
            i += 2;
            continue;
        }
        const char c = bytes[i];
        kept += c;
        // A backslash is taken together with the byte after it. In a string that ends in two
        // backslashes the second is used up this way, and the closing quote after them still
        // counts.
        if (inString && c == '\\' && i + 1 < bytes.size())
            kept += bytes[++i];  // an escaped quote does not end the string
        else if (c == '"')
            inString = !inString;
    }
    return kept;
}

}  // namespace

std::span<const int> R2List() { return R2Values; }

// The comparison is made in double, so that no fraction is cut off first: 470 is found, 470.5 is
// not.
bool InR2List(double r2)
{
    for (const int each : R2Values)
        if (r2 == each)
            return true;
    return false;
}

ReadResult ReadProject(const QByteArray& bytes)
{
    if (bytes.size() > LargestFile)
        return Refused(QStringLiteral("файл слишком большой для проекта"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(WithMarksKept(bytes), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Refused(QStringLiteral("это не файл проекта (не JSON-объект)"));
    const QJsonObject root = document.object();
    if (root.value(u"format").toString() != QLatin1String(FormatName))
        return Refused(QStringLiteral("это не файл проекта Тринора (нет «format»: «%1»)")
                           .arg(QLatin1String(FormatName)));
    const QJsonValue version = root.value(u"version");
    if (!root.contains(u"version"))
        return Refused(QStringLiteral("нет версии формата («version»)"));
    if (!version.isDouble())
        return Refused(QStringLiteral("неверная версия формата: «version» не число"));
    // 1.5 and 0 are refused here; 2 passes and is refused below as newer, since FormatVersion is
    // 1.
    if (version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1)
        return Refused(QStringLiteral("неверная версия формата"));
    if (version.toDouble() > FormatVersion)
        return Refused(QStringLiteral("проект сохранён более новой версией программы "
                                      "(формат %1, эта версия читает до %2)")
                           .arg(version.toDouble())
                           .arg(FormatVersion));
    // Unknown keys are looked for only after the version, so that a newer file with new keys is
    // reported as newer and not as having an extra field.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != u"format" && it.key() != u"version" && it.key() != u"mainWindow" &&
            it.key() != u"designCheck")
            return Refused(QStringLiteral("лишнее поле «%1»").arg(it.key()));

    if (const QString fault = SectionFault(root, QStringLiteral("mainWindow")); !fault.isEmpty())
        return Refused(fault);
    const QJsonObject main = root.value(u"mainWindow").toObject();
    for (auto it = main.begin(); it != main.end(); ++it)
        if (it.key() != u"mode" && it.key() != u"entry" && it.key() != u"r2" &&
            it.key() != u"series")
            return Refused(QStringLiteral("главное окно: лишнее поле «%1»").arg(it.key()));
    Project project;
    if (!main.value(u"mode").isString())
        return Refused(QStringLiteral("главное окно: «mode» не строка"));
    const QString mode = main.value(u"mode").toString();
    if (mode == ModeKey(Mode::Voltage))
        project.mode = Mode::Voltage;
    else if (mode == ModeKey(Mode::Current))
        project.mode = Mode::Current;
    else
        return Refused(QStringLiteral("главное окно: «mode» должен быть «voltage» или «current»"));
    const QJsonValue entry = main.value(u"entry");
    if (!main.contains(u"entry"))
        return Refused(QStringLiteral("главное окно: нет поля «entry»"));
    // A null entry means that nothing was typed and leaves project.entry empty; a missing key is a
    // fault.
    if (!entry.isNull()) {
        if (!entry.isDouble())
            return Refused(QStringLiteral("главное окно: «entry» не число"));
        // The limits depend on the mode, so the mode has to be read first: an entry of 100 is
        // refused as volts but accepted as milliamperes.
        if (!EntryAccepted(project.mode, entry.toDouble()))
            return Refused(project.mode == Mode::Voltage
                               ? QStringLiteral("главное окно: напряжение «entry» должно быть "
                                                "больше %1 и меньше 60 В")
                                     .arg(PlainNumber(1.25))
                               : QStringLiteral("главное окно: ток «entry» должен быть от 1 до "
                                                "1500 мА"));
        project.entry = entry.toDouble();
    }
    const QJsonValue r2 = main.value(u"r2");
    if (main.contains(u"r2") && !r2.isDouble())
        return Refused(QStringLiteral("главное окно: «r2» не число"));
    // A missing r2 gets past the check above and reads as 0, which is not in the list, so it is
    // refused here. A value found in the list is whole, so the conversion to int below loses
    // nothing.
    if (!InR2List(r2.toDouble()))
        return Refused(QStringLiteral("главное окно: «r2» не из списка R2 (240 … 1000 Ом)"));
    project.r2 = int(r2.toDouble());
    if (main.contains(u"series") && !main.value(u"series").isString())
        return Refused(QStringLiteral("главное окно: «series» не строка"));
    const auto series = design::SeriesNamed(main.value(u"series").toString().toStdString());
    if (!series)
        return Refused(QStringLiteral("главное окно: неизвестный ряд «series»"));
    project.series = *series;

    if (const QString fault = SectionFault(root, QStringLiteral("designCheck")); !fault.isEmpty())
        return Refused(fault);
    project.check = root.value(u"designCheck").toObject();
    if (const QString fault = check::StateFault(project.check); !fault.isEmpty())
        return Refused(QStringLiteral("проверка схемы: ") + fault);
    return {project, QString()};
}

// The size is tested before reading to keep a huge file out of memory. A read that fails gives an
// empty array, which ReadProject then refuses as not being JSON.
ReadResult ReadProjectFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(QStringLiteral("файл не читается: ") + file.errorString());
    if (file.size() > LargestFile)
        return Refused(QStringLiteral("файл слишком большой для проекта"));
    // One byte more than allowed tells a file that grew, or a device without a size.
    return ReadProject(file.read(LargestFile + 1));
}

// Nothing is validated here: a project whose entry or r2 lies outside the limits gives a file that
// ReadProject refuses. An empty entry is written as null and not left out, because the reader
// requires the key.
QByteArray WriteProject(const Project& project)
{
    QJsonObject main{
        {QStringLiteral("mode"), ModeKey(project.mode)},
        {QStringLiteral("entry"), project.entry ? QJsonValue(*project.entry) : QJsonValue()},
        {QStringLiteral("r2"), project.r2},
        {QStringLiteral("series"), QString::fromLatin1(design::SeriesName(project.series))},
    };
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(FormatName)},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("mainWindow"), main},
        {QStringLiteral("designCheck"), project.check},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace trinor::project
