#include "Project.h"

#include "CheckState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <cmath>

using trinor::design::Mode;
using trinor::design::Series;

namespace trinor::project {
namespace {

constexpr auto FormatName = "trinor-project";
constexpr std::array<int, 9> R2Values{240, 330, 470, 510, 680, 750, 820, 910, 1000};

ReadResult Refused(const QString& fault) { return {std::nullopt, fault}; }

QString ModeKey(Mode mode)
{
    return mode == Mode::Voltage ? QStringLiteral("voltage") : QStringLiteral("current");
}

// The entry the main window calculates without a warning: above 1.25 V and below 60 V, or from
// 1 mA to below 1501 mA.
bool EntryAccepted(Mode mode, double entry)
{
    return mode == Mode::Voltage ? entry > 1.25 && entry < 60 : entry >= 1 && entry < 1501;
}

}  // namespace

std::span<const int> R2List() { return R2Values; }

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
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Refused(QStringLiteral("это не файл проекта (не JSON-объект)"));
    const QJsonObject root = document.object();
    if (root.value(u"format").toString() != QLatin1String(FormatName))
        return Refused(QStringLiteral("это не файл проекта Тринора (нет «format»: «%1»)")
                           .arg(QLatin1String(FormatName)));
    const QJsonValue version = root.value(u"version");
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        version.toDouble() < 1)
        return Refused(QStringLiteral("неверная версия формата"));
    if (version.toDouble() > FormatVersion)
        return Refused(QStringLiteral("проект сохранён более новой версией программы "
                                      "(формат %1, эта версия читает до %2)")
                           .arg(version.toDouble())
                           .arg(FormatVersion));
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != u"format" && it.key() != u"version" && it.key() != u"mainWindow" &&
            it.key() != u"designCheck")
            return Refused(QStringLiteral("лишнее поле «%1»").arg(it.key()));

    if (!root.value(u"mainWindow").isObject())
        return Refused(QStringLiteral("нет раздела «mainWindow»"));
    const QJsonObject main = root.value(u"mainWindow").toObject();
    for (auto it = main.begin(); it != main.end(); ++it)
        if (it.key() != u"mode" && it.key() != u"entry" && it.key() != u"r2" &&
            it.key() != u"series")
            return Refused(QStringLiteral("главное окно: лишнее поле «%1»").arg(it.key()));
    Project project;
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
    if (!entry.isNull()) {
        if (!entry.isDouble() || !EntryAccepted(project.mode, entry.toDouble()))
            return Refused(project.mode == Mode::Voltage
                               ? QStringLiteral("главное окно: напряжение «entry» должно быть "
                                                "больше 1,25 и меньше 60 В")
                               : QStringLiteral("главное окно: ток «entry» должен быть от 1 до "
                                                "1500 мА"));
        project.entry = entry.toDouble();
    }
    const QJsonValue r2 = main.value(u"r2");
    if (!r2.isDouble() || !InR2List(r2.toDouble()))
        return Refused(QStringLiteral("главное окно: «r2» не из списка R2 (240 … 1000 Ом)"));
    project.r2 = int(r2.toDouble());
    const auto series = design::SeriesNamed(main.value(u"series").toString().toStdString());
    if (!series)
        return Refused(QStringLiteral("главное окно: неизвестный ряд «series»"));
    project.series = *series;

    if (!root.value(u"designCheck").isObject())
        return Refused(QStringLiteral("нет раздела «designCheck»"));
    project.check = root.value(u"designCheck").toObject();
    if (const QString fault = check::StateFault(project.check); !fault.isEmpty())
        return Refused(QStringLiteral("проверка схемы: ") + fault);
    return {project, QString()};
}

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
