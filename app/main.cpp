#include <cstdio>

#include <QApplication>

#include "address_space.h"
#include "desktop_session.h"
#include "failure_lines.h"
#include "forms/form1.h"
#include "resources/embedded_typeface.h"
#include "resources/russian_translation.h"
#include "single_instance.h"
#include "start_environment.h"

int main(int argc, char* argv[]) {
    if (!app::fitIntoAddressSpace()) {
        return 1;
    }
    app::prepareForDesktop();
    app::keepSessionBusFromAutolaunching();
    app::tellFailuresInOneLine();
    QApplication application(argc, argv);
    app::applicationBuilt();
    app::useUtf8CharacterType();
    app::readXResourcesOnce();
    windows::useEmbeddedTypeface();
    app::warnIfNoFontForTexts();
    // Lets the desktop match the windows with the installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRONTHAL_DESKTOP_ID));
    windows::installRussianTranslation(application);

    app::SingleInstance instance;
    switch (instance.claim()) {
    case app::Claim::held:
        break;
    case app::Claim::broughtForward:
        return 0;
    case app::Claim::unanswered:
        std::fputs(app::unansweredClaim, stderr);
        return 1;
    }
    // The window deletes itself when it closes.
    auto* form1 = new windows::Form1();
    instance.bringToFrontOnLaterStarts(form1);
    form1->show();
    const int status = QApplication::exec();
    // Windows closed by the end of the program are deleted before it returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
