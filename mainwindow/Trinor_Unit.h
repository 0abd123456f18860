// The main window: the schematic, the entry, the results, the report and the menu.
#pragma once

#include "MainCalculation.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAboutForm;
class TOnlyDigitLbEdit;
struct ModeLook;
namespace trinor {
class SchematicPicture;
}
namespace trinor::project {
struct Project;
}
namespace trinor::check {
class ICheckWindow;
}

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // baseDir is the program folder with a trailing "/"; empty means the executable's folder.
    explicit TForm1(const QString& baseDir = QString(), QWidget* parent = nullptr);
    ~TForm1() override;

    const QString& BaseDir() const { return FBaseDir; }

    // The About window; without one set, the first «О программе» builds it.
    void SetAboutForm(TAboutForm* about) { AboutForm = about; }

    // Controls, named as in the design.
    QFrame* Panel1;
    trinor::SchematicPicture* Image1;
    QLabel* Label1;
    QLabel* lb2;
    QLabel* lb8;
    QLabel* lb9;
    QLabel* Label2;
    QFrame* Panel2;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    TOnlyDigitLbEdit* ed1;
    QLabel* lb3;
    QComboBox* cb1;
    QPushButton* BitBtn1;
    QLabel* Label4;
    QLabel* st1;
    QFrame* Panel3;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QLabel* Label5;
    QLabel* st2;
    QLabel* lb6;
    QLabel* st3;
    QFrame* Panel4;
    QLabel* Label7;
    QPlainTextEdit* mm1;
    QFileDialog* SaveDialog1;  // null until the first save
    QAction* N6;
    QAction* LM317PDF1;
    QAction* N5;
    QAction* N3;
    QAction* N4;
    QAction* DesignCheckItem;  // "Расчёт" -> "Проверка схемы..."
    QAction* OpenProjectItem;  // "Расчёт" -> "Открыть проект..."
    QAction* SaveProjectItem;  // "Расчёт" -> "Сохранить проект..."
    QAction* PartsListItem;    // "Расчёт" -> "Список деталей (CSV)..."
    QAction* PrintItem;        // "Расчёт" -> "Печать..."
    QAction* SavePdfItem;      // "Расчёт" -> "Сохранить как PDF..."
    trinor::check::ICheckWindow* DesignCheckForm;  // null until first opened

signals:
    // After every calculation request and every mode switch: the last calculation, or that
    // none stands. The design check window follows the main window through this alone.
    void CalculationChanged(const trinor::check::MainCalculation& calculation);

private:
    // Construction, in Trinor_Layout.cpp.
    void BuildLayout();
    void BuildMenu();
    void Connect();

    void FormCreate();

    // Calculation (Trinor_Unit.cpp).
    void BitBtn1Click();
    void ed1KeyPress(QChar key);
    void CountVoltage();
    void CountCurrent();
    void NominalForVoltage();
    void NominalForCurrent();
    void NominalOnCircuit();
    void SelectSeries(const char* series);
    void cb1Change();
    void ed1Change(const QString& text);

    // Mode switching (Trinor_Modes.cpp).
    void RadioButton1Click();
    void RadioButton2Click();
    void SwitchMode(const ModeLook& look);

    // Report and saving (Trinor_Report.cpp).
    void ResultToMemo();
    void N6Click();
    void SaveResult();
    QFileDialog* SaveDialog();

    // Documents and windows (Trinor_Commands.cpp).
    void N3Click();
    void LM317PDF1Click();
    void N4Click();
    void N5Click();

    // The design check (Trinor_Check.cpp).
    void DesignCheckClick();
    // The check window, built hidden on first use.
    trinor::check::ICheckWindow* DesignCheck();

    // Projects (Trinor_Project.cpp).
    void OpenProjectClick();
    void SaveProjectClick();
    // A file chosen in Qt's own dialog; empty when cancelled.
    QString AskFilePath(const QString& title, const QString& filter, const QString& suffix,
                        bool save);
    QString AskProjectPath(bool save);
    void PartsListClick();
    void SavePdfClick();
    void PrintClick();
    void ApplyProject(const trinor::project::Project& project);
    trinor::check::MainCalculation LastCalculation() const;

    // Shows a schematic picture from the program folder; throws when it cannot be read.
    void LoadPicture(const QString& relativePath);
    // A label that sizes itself to its text, as the schematic labels do.
    static void SetAutoText(QLabel* label, const QString& text);
    // Connects a signal to a handler that runs inside the application's error guard.
    template <class Sender, class Signal, class Handler>
    void Guard(Sender* sender, Signal signal, Handler handler);

    double ExactR1 = 0;
    double NominalR1 = 0;
    double ValueR2 = 0;
    double OutCurrent = 0;
    double OutVoltage = 0;
    const char* SeriesName = "E24";
    QString FBaseDir;
    TAboutForm* AboutForm = nullptr;
    bool FResultShown = false;           // a calculation stands: since the last mode switch
    QFileDialog* FFileDialog = nullptr;  // projects, parts lists, PDF: built once, then kept
};
