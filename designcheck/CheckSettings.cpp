// The design check's inputs kept between runs.
#include "CheckSettings.h"

#include "CheckInputs.h"
#include "CheckState.h"
#include "ErrorBox.h"
#include "OwnChipState.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace trinor {

std::unique_ptr<QSettings> CheckSettingsFile()
{
#ifdef Q_OS_WIN
    // An INI file under %APPDATA%, as on Linux a file, rather than the registry.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Trinor"),
                                       QCoreApplication::applicationName());
#else
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Trinor"),
                                       QCoreApplication::applicationName());
#endif
}

StoredInputs ReadStoredInputs(const QVariant& text, const QVariant& version)
{
    if (!version.isValid())
        return {std::nullopt, QStringLiteral("не указана версия формата записи")};
    bool number = false;
    if (version.toInt(&number) != CheckInputsVersion || !number)
        return {std::nullopt, QStringLiteral("запись сделана в неизвестном формате (версия «%1»)")
                                  .arg(version.toString())};
    // An edited file may turn the text into a list (an unquoted comma) or anything else.
    const QJsonDocument document = text.typeId() == QMetaType::QString
                                       ? QJsonDocument::fromJson(text.toString().toUtf8())
                                       : QJsonDocument();
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("запись в настройках не является объектом JSON")};
    const QString fault = check::StateFault(document.object());
    if (!fault.isEmpty())
        return {std::nullopt, fault};
    return {document.object(), {}};
}

QString StoredInputsMessage(const QString& fault)
{
    return QStringLiteral("Исходные данные проверки схемы из прошлого запуска не восстановлены: "
                          "%1. Поля заполнены значениями по умолчанию.")
        .arg(fault);
}

QJsonObject SoundState(const QJsonObject& state)
{
    if (check::StateFault(state).isEmpty())
        return state;
    // Each number alone among empty fields: StateFault names one fault at a time, and the
    // lists, always among their choices, are never at fault.
    QJsonObject empty = state;
    for (auto it = empty.begin(); it != empty.end(); ++it)
        if (it->isDouble())
            *it = QJsonValue();
    QJsonObject sound = state;
    for (auto it = state.begin(); it != state.end(); ++it) {
        if (!it->isDouble())
            continue;
        QJsonObject alone = empty;
        alone.insert(it.key(), *it);
        if (!check::StateFault(alone).isEmpty())
            sound.insert(it.key(), QJsonValue());
    }
    return sound;
}

std::optional<design::OwnChip> StoredOwnChip(QString* fault)
{
    if (fault)
        fault->clear();
    const auto settings = CheckSettingsFile();
    if (!settings->contains(QLatin1String(OwnChipKey)))
        return std::nullopt;
    const QVariant text = settings->value(QLatin1String(OwnChipKey));
    // An edited file may turn the text into a list (an unquoted comma) or anything else.
    const QJsonDocument document = text.typeId() == QMetaType::QString
                                       ? QJsonDocument::fromJson(text.toString().toUtf8())
                                       : QJsonDocument();
    QString why;
    std::optional<design::OwnChip> chip;
    if (!document.isObject())
        why = QStringLiteral("запись в настройках не является объектом JSON");
    else if ((chip = check::OwnChipFromJson(document.object(), &why)))
        why = check::OwnChipFault(*chip);  // a hand-edited figure the check would refuse
    if (why.isEmpty())
        return chip;
    if (fault)
        *fault =
            QStringLiteral("Своя микросхема из прошлого запуска не восстановлена (%1).").arg(why);
    return std::nullopt;
}

void StoreOwnChip(const std::optional<design::OwnChip>& chip)
{
    const auto settings = CheckSettingsFile();
    if (chip)
        settings->setValue(
            QLatin1String(OwnChipKey),
            QString::fromUtf8(
                QJsonDocument(check::OwnChipToJson(*chip)).toJson(QJsonDocument::Compact)));
    else
        settings->remove(QLatin1String(OwnChipKey));
}

TCheckSettings::TCheckSettings(TCheckInputs* inputs)
    : QObject(inputs), FInputs(inputs), FSettings(CheckSettingsFile())
{
    setObjectName(QStringLiteral("CheckSettings"));
    connect(inputs, &TCheckInputs::Changed, this, [this] {
        Guarded(FInputs, [this] {
            FRestored.reset();  // the user's own change stands
            Save();
        });
    });
}

// Every change is written as it comes; QSettings puts it on disk at the next turn of the event
// loop, and at the latest here.
TCheckSettings::~TCheckSettings() = default;

namespace {

// A box rather than a line in the window: the status line speaks of the calculation and is
// rewritten by the next one, and a user whose stored values are gone should be told so
// plainly. It comes once the window is up, over it.
void WarnOnceShown(QWidget* window, const QString& message)
{
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), message] {
        Guarded(window, [&] {
            QMessageBox box(QMessageBox::Warning, ApplicationTitle(), message, QMessageBox::Ok,
                            window);
            box.exec();
        });
    });
}

}  // namespace

void TCheckSettings::Restore(QWidget* window)
{
    // The chip of one's own first: the stored inputs may have it chosen.
    QString ownFault;
    {
        const QSignalBlocker quiet(FInputs);  // nothing to save: it comes from the settings
        FInputs->SetOwnChip(StoredOwnChip(&ownFault));
    }
    if (!ownFault.isEmpty())
        WarnOnceShown(window, ownFault);
    if (!FSettings->contains(QLatin1String(CheckInputsKey)))
        return;  // a first run: the defaults, with nothing to say
    const StoredInputs stored =
        ReadStoredInputs(FSettings->value(QLatin1String(CheckInputsKey)),
                         FSettings->value(QLatin1String(CheckInputsVersionKey)));
    if (stored.state) {
        FInputs->SetState(*stored.state);
        FRestored = stored.state;
        // Unknown or missing, it only means that the tolerances follow the main window.
        FRestoredSeries = design::SeriesNamed(
            FSettings->value(QLatin1String(CheckInputsSeriesKey)).toString().toStdString());
        return;
    }
    // Only once: the first calculation saves the defaults over what could not be read.
    WarnOnceShown(window, StoredInputsMessage(stored.fault));
}

void TCheckSettings::AfterCalculation(design::Series series)
{
    // A new series resets the tolerances of the main window's resistors to its default, in a
    // run or from one run to the next; under the same series, those of the last run stand.
    if (FRestored && FRestoredSeries == series) {
        const QSignalBlocker quiet(FInputs);  // the caller refreshes
        FInputs->SetState(*FRestored);
    }
    FRestored.reset();
    FSeries = series;
    Save();
}

void TCheckSettings::Save()
{
    const QString text = QString::fromUtf8(
        QJsonDocument(SoundState(FInputs->State())).toJson(QJsonDocument::Compact));
    const QString series = FSeries ? QString::fromLatin1(design::SeriesName(*FSeries)) : QString();
    if (text + series == FSaved)
        return;
    // The list's own chip, as a design opened from a file may have brought it.
    StoreOwnChip(FInputs->OwnChip());
    FSettings->setValue(QLatin1String(CheckInputsVersionKey), CheckInputsVersion);
    FSettings->setValue(QLatin1String(CheckInputsKey), text);
    // Before the first calculation the series is not known yet: the stored one stays.
    if (FSeries)
        FSettings->setValue(QLatin1String(CheckInputsSeriesKey), series);
    FSaved = text + series;
}

}  // namespace trinor
