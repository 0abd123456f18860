// The save dialog of the report: Qt's own file dialog for text files, which also gives
// ".txt" to a name whose only dot belongs to a number ("12.6 В").
#pragma once

#include <QFileDialog>

class ReportSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit ReportSaveDialog(QWidget* parent = nullptr);

protected:
    void accept() override;
};
