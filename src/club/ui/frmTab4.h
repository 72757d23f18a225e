#pragma once
// The Press tab: the managerial statement, the press messages, the message to the GM, the
// jotter, and the roller (the player offered for auction, with a reserve price). Read once per
// instance when it loads, written back when it unloads.
#include "core/ui/TabForm.h"

#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmTab4 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab4(QWidget* parent = nullptr);

    // Boxes 1..4 (element 0 unused): statement, press messages, message to the GM, jotter.
    std::array<QPlainTextEdit*, 5> txtMessage{};
    QComboBox* cboRoller = nullptr;
    QLabel* labRollerValue = nullptr;
    QLineEdit* txtRollerReserve = nullptr;

    // Set while the saved roller is being selected.
    bool Loading = false;

    void Form_Activate() override;
    void FillRollerList();
    void LoadPressTab();
    void SavePressTab();
    void ShowRollerPlayer();

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_rollerEntries;  // what the roller list was last filled with
    EntriesWatch m_rollerWatch;
};
