#include "resources/embedded_typeface.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QResource>
#include <QStringList>

#include "design/control_factory.h"
#include "design/control_spec.h"
#include "design/window_setup.h"
#include "platform/read_ahead.h"

namespace windows {
namespace {

// The face where the program is mapped: the faces are stored uncompressed
// (windows/CMakeLists.txt), and the font database and FreeType read the bytes
// they are given in place.
QByteArray inPlace(const QResource& face) {
    if (face.compressionAlgorithm() != QResource::NoCompression) {
        return face.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()),
                                   static_cast<qsizetype>(face.size()));
}

QStringList addCarriedFaces() {
    QStringList families;
    QDirIterator faces(QStringLiteral(":/typeface"), QDir::Files);
    while (faces.hasNext()) {
        const QResource face(faces.next());
        // FreeType and HarfBuzz read a face's tables from all over it as the
        // first texts are laid out: from a cold hard disk, asked for whole at
        // once, it comes in a few long reads instead of a dozen seeks.
        readAhead(face.data(), static_cast<qsizetype>(face.size()));
        const int id = QFontDatabase::addApplicationFontFromData(inPlace(face));
        families += QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

// The family the system draws for the typeface, asked in the font most of the
// main window's controls have (with fontconfig's standard metric aliases,
// Liberation Sans for Arial). Qt keeps what it finds for that font: the
// fallback families it reads for a missing family, and the face at that size,
// so the controls find both ready instead of having them looked up again.
QString familyTheSystemDrawsFor() {
    return QFontInfo(designFont({12, true})).family();
}

} // namespace

void useEmbeddedTypeface() {
    const QStringList families = addCarriedFaces();
    const QString typeface = fromUtf8(controlTypeface);
    // Where the system already draws the typeface with a carried face, a
    // substitute would only have every font looked up twice. Elsewhere it is
    // taken only when no face has the name itself: a system with Arial keeps
    // drawing with it, any other takes this face before fontconfig's nearest guess.
    if (families.isEmpty() || families.contains(familyTheSystemDrawsFor())) {
        return;
    }
    QFont::insertSubstitutions(typeface, families);
}

} // namespace windows
