#pragma once
// "Player Details": the manager describes a player who joins the squad, bought or discovered.
// One shared instance (PlayerDialog()), shown and hidden, never unloaded. The caller offers the
// kinds (OfferKinds), sets its own defaults, shows it through the modal service, reads Tag
// ("Ok" or "Cancel") and, for "Ok", the fields (Entry(), NewPlayerRecord).
#include "shell/PlayerEntry.h"

#include <QDialog>
#include <array>

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QWidget;

class frmPlayer : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayer(QWidget* parent = nullptr);

    QString Tag;  // "Ok" or "Cancel" once hidden

    QComboBox* cboChoose = nullptr;
    QLineEdit* txtSquadNumber = nullptr;
    QLineEdit* txtPlayer = nullptr;
    QComboBox* cboPos = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtLevel = nullptr;
    QComboBox* cboCat = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* txtNation = nullptr;
    QLineEdit* txtBWCR = nullptr;
    QLineEdit* txtWage = nullptr;
    QLineEdit* txtWaglen = nullptr;
    QComboBox* cboRiser = nullptr;
    QComboBox* cboMarker = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QLabel*, 13> lab{};  // the fields' labels, squad number to exceptional mark
    QWidget* fmePurchase = nullptr;  // the fields only a purchase fills in

    void Form_Load();
    void Form_Activate();
    void cboChoose_Click();
    bool cboChoose_Validate();  // false refuses the kind
    void cboPos_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool ValidatePlayer();
    bool txtBWCR_Validate();
    void txtPlayer_Validate();

    // The caller's protocol: the kinds offered, item 1 selected (which sets the fields up).
    void OfferKinds(const QStringList& kinds);
    PlayerKind Kind() const;
    PlayerEntry Entry() const;

    // Closing the window or Escape is a Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* FieldWidget(PlayerField field) const;
    void FocusLater(QWidget* widget);
};

// The shared instance, made and loaded at its first use.
frmPlayer* PlayerDialog();
