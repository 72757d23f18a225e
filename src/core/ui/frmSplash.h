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
};
