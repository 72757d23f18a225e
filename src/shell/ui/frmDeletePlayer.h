#pragma once
// "Select Player to Delete from Squad": the manager picks the player to delete. One shared
// instance (DeletePlayerDialog()); the caller fills cboDelete, shows it through the modal
// service and reads Tag ("Ok" or "Cancel").
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;

class frmDeletePlayer : public QDialog {
    Q_OBJECT
public:
    explicit frmDeletePlayer(QWidget* parent = nullptr);

    QString Tag;

    QComboBox* cboDelete = nullptr;
    QLabel* labPrompt = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

frmDeletePlayer* DeletePlayerDialog();
