#pragma once
// The export's club team with every order filled in, and its documents printed to a PDF file
// and read back as text.
#include "export/ExportEnv.h"
#include "print/Documents.h"

#include <QFile>
#include <QProcess>

struct PrintEnv : ExportEnv {
    using ExportEnv::ExportEnv;

    // Prints one document to a PDF file; the file's path.
    QString PrintToPdf(bool (*document)(PageEngine&, std::optional<double>), bool simple = false,
                       bool askForPage = false, const QString& name = QStringLiteral("out.pdf"))
    {
        const QString path = Path(name);
        PdfFileDestination pdf(path);
        DeviceCanvas canvas(pdf);
        PageEngine engine(canvas, simple, askForPage);
        EXPECT_TRUE(document(engine, 1.25));
        EXPECT_TRUE(pdf.Finish());
        lastDrawn = canvas.drawn;
        return path;
    }

    // The text of a PDF laid out as on the page; pages end in a form feed.
    static QString PdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static int PdfPages(const QString& path) { return static_cast<int>(PdfText(path).count(QChar('\f'))); }

    std::vector<std::vector<PageItem>> lastDrawn;
};
