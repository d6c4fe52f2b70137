#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "forms/form1.h"
#include "forms/form3.h"
#include "forms/form3_design.h"
#include "seeded_random_source.h"
#include "window_driving.h"

// How the program copes with a huge paste into its two text boxes: the time
// from Ctrl+V until the next key has been handled and drawn, the resident
// memory at its peak, the pasted text's own copy included, and what is left
// once the box is cleared (the answer box) or closed (the scratchpad) and the
// clipboard let go; memory counts from the idle program.
//
//   paste_bench                       every case, each in a fresh process
//   paste_bench BOX CHARACTERS SHAPE  one case: answer|scratchpad, a count,
//                                     unbroken|lines
namespace {

using windows::testing::findControl;
namespace role = windows::form1_design::role;

double residentMib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
        }
    }
    return -1;
}

// The kernel's peak-resident mark starts again from the present.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

QString pastedText(qsizetype characters, bool inLines) {
    QString text(characters, QLatin1Char('1'));
    if (inLines) {
        // Lines of 79 digits, as a column of numbers copied from elsewhere.
        for (qsizetype i = 79; i < text.size(); i += 80) {
            text[i] = QLatin1Char('\n');
        }
    }
    return text;
}

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

int runCase(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool scratchpad = std::string_view(argv[1]) == "scratchpad";
    const bool inLines = std::string_view(argv[3]) == "lines";

    windows::Form1 form(std::make_unique<quiz::testing::SeededRandomSource>());
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    QWidget* box = findControl<QLineEdit>(form, role::answerBox);
    if (scratchpad) {
        findControl<QPushButton>(form, role::scratchpadButton)->click();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* form3 = qobject_cast<windows::Form3*>(window)) {
                box = findControl<QPlainTextEdit>(*form3, windows::form3_design::text.name);
            }
        }
    }
    box->setFocus();
    QCoreApplication::processEvents();
    const double idle = residentMib("VmRSS:");
    resetPeak();
    // Held by the program, as the text is once it has come over from the
    // program that copied it.
    QApplication::clipboard()->setText(pastedText(std::atoll(argv[2]), inLines));

    QElapsedTimer clock;
    clock.start();
    press(box, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::processEvents();
    press(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    box->repaint();
    QCoreApplication::processEvents();
    const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double peak = residentMib("VmHWM:");

    if (scratchpad) {
        box->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        form.clearAnswer();
    }
    QApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    const double after = residentMib("VmRSS:");
    std::printf("%.0f %.1f %.1f %.1f\n", milliseconds, idle, peak - idle, after - idle);
    return 0;
}

int runAll(const char* self) {
    std::puts("| Box | Paste | Time to the next key (ms) | Idle (MiB) | Peak above idle (MiB) | "
              "After clearing, above idle (MiB) |");
    std::puts("|---|---|---|---|---|---|");
    for (const char* box : {"answer", "scratchpad"}) {
        for (const char* characters : {"1000000", "10000000"}) {
            for (const char* shape : {"unbroken", "lines"}) {
                const std::string command =
                    std::string(self) + " " + box + " " + characters + " " + shape;
                std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
                double milliseconds = 0;
                double idle = 0;
                double peak = 0;
                double after = 0;
                if (!child || std::fscanf(child.get(), "%lf %lf %lf %lf", &milliseconds, &idle,
                                          &peak, &after) != 4) {
                    std::fprintf(stderr, "the case %s failed\n", command.c_str());
                    return 1;
                }
                std::printf("| %s | %s MB %s | %.0f | %.1f | %.1f | %.1f |\n",
                            std::string_view(box) == "answer" ? "answer box" : "scratchpad",
                            std::string_view(characters).size() == 8 ? "10" : "1",
                            std::string_view(shape) == "lines" ? "in lines" : "unbroken",
                            milliseconds, idle, peak, after);
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4) {
        return runCase(argc, argv);
    }
    return runAll(argv[0]);
}
