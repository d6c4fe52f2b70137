#include "resources/russian_translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace windows {

void installRussianTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm"))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace windows
