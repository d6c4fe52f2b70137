#include "embedded_typeface.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "control_spec.h"
#include "window_setup.h"

namespace windows {

void useEmbeddedTypeface() {
    QStringList families;
    QDirIterator faces(QStringLiteral(":/typeface"), QDir::Files);
    while (faces.hasNext()) {
        const int face = QFontDatabase::addApplicationFont(faces.next());
        families += QFontDatabase::applicationFontFamilies(face);
    }
    families.removeDuplicates();
    // A substitute is taken only when no face has the name itself: a system
    // with Arial keeps drawing with it, any other takes this face before
    // fontconfig's nearest guess.
    QFont::insertSubstitutions(fromUtf8(controlTypeface), families);
}

} // namespace windows
