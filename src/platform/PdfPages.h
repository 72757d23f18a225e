#pragma once
// PDF pages painted onto a device the caller gives (the staged file under the checked writer):
// the one place the program makes a PDF writer.
#include <QString>
#include <functional>

class QIODevice;
class QPainter;

namespace platform {

struct PdfPageSetup {
    int dotsPerInch = 1200;
    double marginMm = 0;   // on each side of an A4 portrait page
    QString creator;
};

// Paints pages pages in turn with paint(painter, page); false when the painter cannot start.
// The device keeps any failed write: the PDF writer tells of none.
bool PaintPdfPages(QIODevice& out, const PdfPageSetup& setup, int pages,
                   const std::function<void(QPainter& painter, int page)>& paint);

} // namespace platform
