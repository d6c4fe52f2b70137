#include "failure_lines.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace app {
namespace {

struct Failure {
    const char* told;
    bool namesDisplay;
};

// The failures Qt reports only by a message, known by the words it starts
// with (the same since Qt 5). After a lost display Qt ends the program with
// exit(), running destructors against the broken connection; after a thread
// that failed to start it goes on, and Qt 6.4's D-Bus connection then waits
// for that thread for ever. Both end here at once.
struct ReportedFailure {
    const char* qtWords;
    Failure failure;
};

constexpr const char* connectionLost = "связь с графическим дисплеем прервалась";
constexpr Failure tooLittleMemory{
    "не хватает памяти для служебных потоков, программа не может работать", false};
constexpr ReportedFailure reportedFailures[] = {
    {"QThread::start: Thread creation error", tooLittleMemory},
    {"The X11 connection broke", {connectionLost, true}},
    {"The Wayland connection", {connectionLost, true}},
};

// Qt's fatal error while the application object is being built: no platform
// could be started, for a display that cannot be opened or a missing plugin
// or library, which Qt's own words tell apart.
constexpr Failure noDisplay{"не удалось открыть графический дисплей", true};

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
    QString formatted;
};

std::mutex heldMutex;
bool building = true;
std::vector<HeldMessage> held;
QtMessageHandler qtOwnHandler = nullptr;

QString namedDisplays() {
    QStringList named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        const QLatin1StringView name(variable);
        named << (value.isEmpty() ? QStringLiteral("%1 не задана").arg(name)
                                  : QStringLiteral("%1 «%2»").arg(name, value));
    }
    return QStringLiteral(" (%1)").arg(named.join(QStringLiteral(", ")));
}

// The display's event thread and the main thread may both report a lost
// connection at once: the first tells it and ends the program, the other
// waits for that end.
std::mutex ending;

// The line in the failure's words and the given ones alone, allocating
// nothing: for when memory has run out.
[[noreturn]] void endWithPlainLine(const Failure& failure, const char* words) {
    std::fprintf(stderr, "kronthal: %s. %s\n", failure.told, words);
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void endWithLine(const Failure& failure, const QStringList& qtWords) {
    ending.lock();
    try {
        const QString line = QStringLiteral("kronthal: %1%2. Qt: %3\n")
                                 .arg(QString::fromUtf8(failure.told),
                                      failure.namesDisplay ? namedDisplays() : QString(),
                                      qtWords.join(QStringLiteral("; ")).simplified());
        std::fputs(line.toLocal8Bit().constData(), stderr);
    } catch (const std::bad_alloc& error) {
        endWithPlainLine(failure, error.what());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

std::terminate_handler runtimeTerminate = nullptr;

// An allocation that fails where nothing catches it, in any thread: where an
// address-space limit runs out after all, Qt 6.8's D-Bus thread throws
// std::bad_alloc (Qt 6.4 fails to start its helper threads instead, which it
// reports by a message). Told as too little memory, with nothing more
// allocated, not as an abort; whatever else ends the program this way is the
// runtime's own to report.
[[noreturn]] void endWhenMemoryRanOut() {
    if (const std::exception_ptr uncaught = std::current_exception()) {
        try {
            std::rethrow_exception(uncaught);
        } catch (const std::bad_alloc& error) {
            ending.lock();
            endWithPlainLine(tooLittleMemory, error.what());
        } catch (...) {
        }
    }
    if (runtimeTerminate != nullptr) {
        runtimeTerminate();
    }
    std::abort();
}

void tellFailures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QString formatted = qFormatLogMessage(type, context, text);
    for (const ReportedFailure& reported : reportedFailures) {
        if (text.startsWith(QLatin1StringView(reported.qtWords))) {
            endWithLine(reported.failure, {formatted});
        }
    }
    std::unique_lock lock(heldMutex);
    if (building) {
        if (type == QtFatalMsg) {
            QStringList words;
            for (const HeldMessage& message : held) {
                words << message.formatted;
            }
            endWithLine(noDisplay, words << formatted);
        }
        // Qt's reasons for a fatal error come before it; on one line with it,
        // or passed on once the application stands.
        held.push_back({type, context.file, context.line, context.function, context.category, text,
                        formatted});
        return;
    }
    lock.unlock();
    qtOwnHandler(type, context, text);
}

} // namespace

void tellFailuresInOneLine() {
    qtOwnHandler = qInstallMessageHandler(tellFailures);
    runtimeTerminate = std::set_terminate(endWhenMemoryRanOut);
}

void applicationBuilt() {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        building = false;
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qtOwnHandler(message.type, context, message.text);
    }
}

} // namespace app
