// One empty main window of the program's size and window flags, nothing else: the start-up
// time and memory that any Qt Widgets program pays before it does anything of its own.
// With --text the window also has a menu and a label, so that the fonts are loaded and text
// is laid out and drawn: what any program with text pays on top.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor v1.1"));
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
        window.setCentralWidget(new QLabel(QStringLiteral("Расчёт резисторов")));
    }
    // The main window's size with its menu bar (586 x 473 under Xvfb), so that both back the
    // same number of pixels.
    window.setFixedSize(586, 473);
    window.show();
    return QApplication::exec();
}
