// Force-included (CMakeLists.txt) before every source outside
// src/platform/. Qt's classes whose job is to write a file, print or ask the manager something
// are named only in src/platform/; the rest of the program reaches them through its functions:
// platform::MsgBox and Ask (Modal.h), InputBox with its field, FileDialog, ShowModal; the
// checked writers (AtomicFile.h) and the settings store (Settings.h); PaintPdfPages
// (PdfPages.h); the printers and their set-up dialog (ui/Printers.h).
// Naming one of them elsewhere fails the build: "attempt to use poisoned ...".
#pragma once

// Qt's own headers that name some of them (friends, forward declarations) come first.
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QValidator>

#pragma GCC poison QMessageBox QInputDialog QFileDialog QColorDialog QFontDialog QErrorMessage QProgressDialog
#pragma GCC poison QPrinter QPrinterInfo QPrintDialog QAbstractPrintDialog QPrintPreviewDialog QPrintPreviewWidget
#pragma GCC poison QPageSetupDialog QPrintEngine QPdfWriter
#pragma GCC poison QSaveFile QTemporaryFile QTemporaryDir QLockFile QSettings QTextDocumentWriter QImageWriter

// A box takes its width and range only from its file field (core/FileFields.h), through
// InstallFieldRule (core/ui/GenericControls.cpp) and its own validator: no other validator or
// spin box is made. A limit set on a box by hand is refused by the test
// InputBoxes.NoBoxIsGivenALimitButByItsField (tests/shell/InputBoxesTest.cpp).
#pragma GCC poison QIntValidator QDoubleValidator QRegularExpressionValidator QSpinBox QDoubleSpinBox

// A result the program must not drop is an error, not a warning: a result marked [[nodiscard]]
// is one a caller that drops it has misread.
#pragma GCC diagnostic error "-Wunused-result"
