// Lettering of the rules picture: small pieces of rich text (bold Arial, colours from
// <font color>, bases in <sub>, powers in <sup>) centred in the cells of a table.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace lettering {

// The height the text takes when wrapped to a cell of the given width.
qreal heightInCell(const QString& html, qreal cellWidth, int pixelSize);

// Draws the text centred both ways in the cell.
void drawInCell(QPainter& painter, const QString& html, const QRectF& cell, int pixelSize);

} // namespace lettering
