// The save dialog of the report: Qt's own file dialog for text files, which also gives
// ".txt" to a name whose only dot belongs to a number ("12.6 В").
#pragma once

#include <QFileDialog>

class TReportSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit TReportSaveDialog(QWidget* parent = nullptr);

protected:
    void accept() override;
};
