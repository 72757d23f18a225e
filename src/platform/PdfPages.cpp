/*
 * Makes a PDF of A4 portrait pages on the caller's device: one writer with the setup's resolution,
 * equal margins and creator, one painter over it, and the callback drawing each page by its
 * zero-based number.
 */
#include "platform/PdfPages.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace platform {

bool PaintPdfPages(QIODevice& out, const PdfPageSetup& setup, int pages,
                   const std::function<void(QPainter& painter, int page)>& paint)
{
    QPdfWriter writer(&out);
    writer.setResolution(setup.dotsPerInch);
    const double m = setup.marginMm;
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                                     QPageLayout::Millimeter));
    writer.setCreator(setup.creator);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < pages; ++p) {
        // Beginning the painter opens page 0, so only later pages need newPage.
        if (p > 0)
            writer.newPage();
        paint(painter, p);
    }
    painter.end();
    return true;
}

} // namespace platform
