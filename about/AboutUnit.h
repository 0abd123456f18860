// The modal window "О программе": title, author and home page, a request to report
// errors, the donation note with its account number, thanks and a button to the help.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TIReference;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    // baseDir is the program folder, with a trailing "/", where the help file lies.
    explicit TAboutForm(QString baseDir, QWidget* parent = nullptr);

    // Controls, named as in the design.
    QFrame* Panel1;
    QFrame* Panel2;
    QLabel* Label1;
    QLabel* Label2;
    TIReference* IReference1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label7;
    QLabel* Label5;
    QPlainTextEdit* Memo1;
    QLabel* Label6;
    QPushButton* Button1;

public slots:
    // Every way of closing ends through here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    void Connect();

    void FormCreate();
    void FormClose(int& result);
    void Button1Click();
    void Label6MouseMove();
    void Label6MouseLeave();

    QString FBaseDir;
};
