// Draws the program's icon: white "01" over "8·16" on a rounded green square, the binary
// number above the two systems it is converted to.
//
// Usage: draw_icon <output-dir>
// Writes <output-dir>/icon.png (48 x 48, 256 colours, for the window) and the freedesktop set
// <output-dir>/hicolor/<N>x<N>/apps/kronthal.png. Every size is drawn afresh from outlines,
// so small sizes stay sharp instead of being shrunk from a large bitmap.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::array hicolorSizes{16, 22, 24, 32, 48, 64, 128, 256};
constexpr int windowIconSize = 48;
// Below this size the second line would be too small to read, so the icon shows "01" alone.
constexpr int smallestTwoLineSize = 32;

const QColor lightGreen(0, 192, 0);
const QColor darkGreen(0, 128, 0);
const QColor edgeGreen(0, 90, 0);

// Even the bold face has stems too thin for an icon, so the outline is thickened by the given
// width, in hundredths of the font size.
QPainterPath textOutline(const QString& text, qreal thickening) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    QPainterPathStroker stroker;
    stroker.setWidth(thickening);
    stroker.setJoinStyle(Qt::RoundJoin);
    return path.united(stroker.createStroke(path)).simplified();
}

// Scales the text to fill the box as far as its proportions allow and centres it there.
// The text's edges are put on whole pixels: the flat tops and bottoms of the digits and the
// outer stems then come out crisp instead of smeared over two pixels, which matters at 16 px.
QPainterPath fitted(const QString& text, const QRectF& box, qreal thickening) {
    const QPainterPath outline = textOutline(text, thickening);
    const QRectF bounds = outline.boundingRect();
    const qreal wanted = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    const qreal height = std::max(1.0, std::floor(bounds.height() * wanted));
    const qreal scale = height / bounds.height();
    const qreal top = std::round(box.center().y() - height / 2);
    const qreal left = std::round(box.center().x() - bounds.width() * scale / 2);

    QTransform transform;
    transform.translate(left, top);
    transform.scale(scale, scale);
    transform.translate(-bounds.left(), -bounds.top());
    return transform.map(outline);
}

void drawBadge(QPainter& painter, int size) {
    const qreal edge = std::max(1.0, size / 32.0);
    const QRectF square(edge / 2, edge / 2, size - edge, size - edge);
    const qreal radius = size * 0.2;

    QLinearGradient shade(square.topLeft(), square.bottomLeft());
    shade.setColorAt(0, lightGreen);
    shade.setColorAt(1, darkGreen);
    painter.setBrush(shade);
    painter.setPen(QPen(edgeGreen, edge));
    painter.drawRoundedRect(square, radius, radius);
}

void drawLettering(QPainter& painter, int size) {
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (size < smallestTwoLineSize) {
        // Thinner here: at this size heavier strokes would close the hole of the 0.
        painter.drawPath(
            fitted(QStringLiteral("01"), QRectF(0.1 * s, 0.2 * s, 0.8 * s, 0.6 * s), 3));
        return;
    }
    painter.drawPath(fitted(QStringLiteral("01"), QRectF(0.2 * s, 0.12 * s, 0.6 * s, 0.4 * s), 7));
    painter.drawPath(
        fitted(QStringLiteral("8·16"), QRectF(0.12 * s, 0.6 * s, 0.76 * s, 0.26 * s), 5));
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBadge(painter, size);
    drawLettering(painter, size);
    return image;
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(path));
    return false;
}

// Qt's own reduction to 256 colours uses a fixed colour cube and keeps only on/off
// transparency, which bands the green and roughens the corners. The icon has few colours
// beyond its edge blends, so the most frequent ones make a palette that loses next to nothing;
// the rare blends go to their nearest neighbour in it.
QList<QRgb> mostFrequentColours(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QList<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({-it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end()); // ties broken by colour, so runs agree
    QList<QRgb> palette;
    for (qsizetype i = 0; i < std::min<qsizetype>(byCount.size(), 256); ++i)
        palette.append(byCount[i].second);
    return palette;
}

QImage toPalette(const QImage& icon) {
    const QImage straight = icon.convertToFormat(QImage::Format_ARGB32);
    return straight.convertToFormat(QImage::Format_Indexed8, mostFrequentColours(straight));
}

// The window icon is kept small on disk as a palette image; a reload proves the palette and
// the size survived the trip through the PNG writer.
bool saveWindowIcon(const QDir& directory) {
    const QString path = directory.filePath(QStringLiteral("icon.png"));
    const QImage paletted = toPalette(drawIcon(windowIconSize));
    if (!save(paletted, path))
        return false;
    const QImage reloaded(path);
    if (reloaded.size() != QSize(windowIconSize, windowIconSize) ||
        reloaded.format() != QImage::Format_Indexed8 || reloaded.colorCount() > 256) {
        std::fprintf(stderr, "draw_icon: %s did not come back as a 48 x 48 palette image\n",
                     qPrintable(path));
        return false;
    }
    // The same pixels raw, for the program to read without an image decoder.
    const QImage raw = paletted.convertToFormat(QImage::Format_RGBA8888);
    QFile rawFile(directory.filePath(QStringLiteral("icon.rgba")));
    const auto bytes = static_cast<qint64>(raw.sizeInBytes());
    if (!rawFile.open(QIODevice::WriteOnly) ||
        rawFile.write(reinterpret_cast<const char*>(raw.constBits()), bytes) != bytes) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(rawFile.fileName()));
        return false;
    }
    return true;
}

bool saveHicolorSet(const QDir& directory) {
    for (const int size : hicolorSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!directory.mkpath(folder)) {
            std::fprintf(stderr, "draw_icon: cannot create %s\n",
                         qPrintable(directory.filePath(folder)));
            return false;
        }
        if (!save(drawIcon(size), directory.filePath(folder + QStringLiteral("/kronthal.png"))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // The tool never opens a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: draw_icon <output-dir>\n");
        return 2;
    }
    const QDir directory(arguments[1]);
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_icon: cannot create %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return saveWindowIcon(directory) && saveHicolorSet(directory) ? 0 : 1;
}
