#pragma once
// The splash window while the program starts, and the About box.
#include <QDialog>

class QLabel;
class QPushButton;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QString Tag;  // "About" for the About box, "" for the splash window

    QLabel* picLogo = nullptr;
    QLabel* labCopy = nullptr;
    QLabel* labName = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmdOK_Click();

    // The text the box shows for its Tag.
    static QString SplashText();
    static QString AboutText();
};

// The program's version and legal notice.
QString ProgramVersionShort();  // "1.0"
QString ProgramVersionFull();   // "1.0.0"
QString LegalNotice();
