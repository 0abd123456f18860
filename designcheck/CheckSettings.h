// The design check's inputs in the user's settings, beside the check window's place: read back
// when the window is built, written at every change, so that any quit short of a crash keeps
// what was last typed.
#pragma once

#include "DesignCheck.h"
#include "UserSettings.h"  // the file they are kept in, with the check window's place

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

class QSettings;
class QWidget;
class TCheckInputs;

namespace trinor {

// The keys in the user's settings: the state as compact JSON text (CheckState.h), the version
// of that text, raised whenever an older program could not read the state right, and the main
// window's series the tolerances were last seen under ("E24").
inline constexpr char CheckInputsKey[] = "DesignCheck/inputs";
inline constexpr char CheckInputsVersionKey[] = "DesignCheck/inputsVersion";
inline constexpr char CheckInputsSeriesKey[] = "DesignCheck/inputsSeries";
inline constexpr int CheckInputsVersion = 1;

// What a stored text and version hold: a sound state, or the fault in words for the user.
struct StoredInputs {
    std::optional<QJsonObject> state;
    QString fault;
};
StoredInputs ReadStoredInputs(const QVariant& text, const QVariant& version);

// The message for a stored state that was not taken.
QString StoredInputsMessage(const QString& fault);

// A state as it is stored: a number the check cannot take (typed, and shown as an error) left
// empty, so that the next run has nothing to refuse.
QJsonObject SoundState(const QJsonObject& state);

// The user's chip of one's own as compact JSON (OwnChipState.h); no key when there is none.
inline constexpr char OwnChipKey[] = "DesignCheck/ownChip";

// The chip kept in the settings. Empty when none is kept, and also when the kept text cannot be
// taken (not JSON, a member unknown or of the wrong type, a figure the check would refuse): then
// `fault` is the message for the user, to be shown once; otherwise it is set empty. The text is
// left as it was: the next StoreOwnChip replaces it.
std::optional<design::OwnChip> StoredOwnChip(QString* fault);

// Keeps the chip; an empty one removes the key.
void StoreOwnChip(const std::optional<design::OwnChip>& chip);

// Keeps the inputs of one check window in the settings; a child of the inputs.
class TCheckSettings : public QObject {
    Q_OBJECT

public:
    explicit TCheckSettings(TCheckInputs* inputs);
    ~TCheckSettings() override;

    // Sets the inputs as the last run left them. A stored state that cannot be taken sets
    // nothing and is reported to the user over `window` once it is shown.
    void Restore(QWidget* window);

    // The main window's calculation has reached the inputs, with their signals blocked: its
    // series may have put its default tolerances in. The first time, the restored ones come
    // back if they were kept under that same series; every time, the inputs are saved.
    void AfterCalculation(design::Series series);

private:
    void Save();

    TCheckInputs* FInputs;
    std::optional<QJsonObject> FRestored;  // until the first calculation or the first change
    std::optional<design::Series> FRestoredSeries;
    std::optional<design::Series> FSeries;  // the main window's, once a calculation told it
    QString FSaved;                         // the text last written, with the series
};

}  // namespace trinor
