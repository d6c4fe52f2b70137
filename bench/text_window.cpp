#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

// A second start-up baseline: the empty window with one line of text in the
// quiz's typeface. Any window that shows text pays for the font set-up this
// adds, so it tells the quiz's own start-up costs from those of text as such.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text window"));
    window.setFixedSize(498, 368);
    QLabel line(QStringLiteral("Перевод чисел из 2-ой системы счисления"), &window);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(12);
    font.setBold(true);
    line.setFont(font);
    line.setGeometry(10, 10, 478, 40);
    window.show();
    return QApplication::exec();
}
