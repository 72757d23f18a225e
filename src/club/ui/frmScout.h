#pragma once
// The small dialog that adds or edits one scouting event: team, session, spend, numbers
// obtained and notes. Its result is its Tag, "OK" or "Cancel".
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmScout : public QDialog {
    Q_OBJECT
public:
    explicit frmScout(QWidget* parent = nullptr);

    QComboBox* cboTeam = nullptr;
    QComboBox* cboSession = nullptr;
    QLineEdit* txtSpend = nullptr;
    QCheckBox* chkNumbers = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString Tag;

    void Form_Load();
    void UpdateScoutOKButton();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};
