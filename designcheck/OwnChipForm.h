// The form "Своя микросхема": a regulator's figures typed from its datasheet, in the datasheet's
// units (microamperes for Iadj, milliamperes for the minimum load). A field left empty is a
// figure the datasheet does not give: the check leaves out what needs it. Saving refuses a
// chip without a name or with a figure the check would refuse, naming the field.
#pragma once

#include "DesignCheck.h"
#include "OwnChipState.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TNumberEdit;

class TOwnChipForm : public QDialog {
    Q_OBJECT

public:
    // With `current`, the chip kept so far: its figures are shown and it can be removed.
    explicit TOwnChipForm(const std::optional<trinor::design::OwnChip>& current,
                          QWidget* parent = nullptr);

    // The chip as the fields hold it, in the model's units: an empty field an empty figure, a
    // text that is no number NaN.
    trinor::design::OwnChip Chip() const;

    // F1 opens the help file in `baseDir` (the program folder, with its trailing "/") on
    // `topic`; without it F1 does nothing.
    void SetHelp(const QString& baseDir, int topic);

    // Closed with «Удалить»: the kept chip is to go.
    bool Removed() const { return FRemoved; }

    QLineEdit* name;
    QCheckBox* negative;
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* remove;  // null for a new chip

    // The field of a figure.
    TNumberEdit* Field(trinor::check::OwnChipFigure figure) const;

private:
    void Save();
    void Refuse(QWidget* field, const QString& why);

    std::vector<TNumberEdit*> FFields;  // in the order of OwnChipFields()
    bool FRemoved = false;
    QString FHelpDir;
    int FHelpTopic = 0;
};
