#pragma once
// "Print Reports": which of the four reports to print, on which printer, how many copies. The
// print command loads it, shows it modal and reads Tag ("Ok", "Cancel", or "" when there is no
// printer at all).
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    QString Tag;

    void Form_Load();
    void Form_Activate();

    std::array<QCheckBox*, 4> chkReport{};
    QComboBox* cboPrinter = nullptr;
    QPushButton* cmdSetup = nullptr;
    QLineEdit* txtCopy = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The copies asked for, at least 1.
    int Copies() const;

    void cboPrinter_Click();
    void cmdSetup_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtCopy_Validate();

private:
    void EnableOkButton();
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The entry of the printer list that prints into a PDF file, present on every system.
QString PdfPrinterName();
// The printers the program can print on: the system's, then the PDF file.
QStringList InstalledPrinters();
// The program's current printer; the system's default at first (the PDF file when there is none).
QString CurrentPrinter();
void SetCurrentPrinter(const QString& name);

// File > Print: the dialog, then each ticked report as many times as asked.
void RunPrintCommand();
