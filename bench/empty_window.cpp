#include <QApplication>
#include <QWidget>

// The start-up baseline: the least a Qt Widgets program does to put a window of
// the main window's client size on the screen, with nothing in it.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(498, 368);
    window.show();
    return QApplication::exec();
}
