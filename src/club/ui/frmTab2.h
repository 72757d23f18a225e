#pragma once
// The Contracts, Auctions & Transfers tab: wage offers for the contracts that run out, the
// auction bids and the transfer orders. The rules are in club/TransferRules; the form reads its
// controls, calls them and shows the result. Its lists and orders are read once per instance,
// when it loads, and written back when it unloads.
#include "core/ui/TabForm.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTab2 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab2(QWidget* parent = nullptr);

    static constexpr int kWageRows = 9;
    static constexpr int kAuctionRows = 8;
    static constexpr int kTransferRows = 6;

    // Contract rows 1..9, auction rows 1..8, transfer rows 1..6 (element 0 unused).
    std::array<QLabel*, kWageRows + 1> labWagePlayer{};
    std::array<QLabel*, kWageRows + 1> labCurrentWage{};
    std::array<QLabel*, kWageRows + 1> labWageBase{};
    std::array<QLineEdit*, kWageRows + 1> txtWageOffer{};
    std::array<QLineEdit*, kWageRows + 1> txtWageSession{};
    std::array<QLabel*, kWageRows + 1> labChance{};

    std::array<QLineEdit*, kAuctionRows + 1> txtAuctionNo{};
    std::array<QLineEdit*, kAuctionRows + 1> txtAuctionBid{};
    std::array<QLineEdit*, kAuctionRows + 1> txtAuctionName{};
    std::array<QComboBox*, kAuctionRows + 1> cboUnconditional{};

    std::array<QComboBox*, kTransferRows + 1> cboTransAction{};
    std::array<QLineEdit*, kTransferRows + 1> txtTransNo{};
    std::array<QLineEdit*, kTransferRows + 1> txtTransName{};
    std::array<QComboBox*, kTransferRows + 1> cboTransPlayer{};
    std::array<QComboBox*, kTransferRows + 1> cboTransTeam{};
    std::array<QLineEdit*, kTransferRows + 1> txtTransCash{};
    std::array<QLabel*, kTransferRows + 1> labTransValue{};
    std::array<QComboBox*, kTransferRows + 1> cboStar{};
    QLabel* labDeadLine = nullptr;
    QPushButton* cmdNonLeague = nullptr;

    // The transfer deadline is in force (worked out by the load).
    bool DeadlinePassed = false;
    // Set while the orders go into the controls.
    bool LoadingTransfers = false;

    void Form_Activate() override;

    void FillTransferTeams();
    void FillContractList();
    void LoadAuctionsAndTransfers();
    void SaveContractsAuctionsTransfers();
    void CheckWageOffer(int squadIndex, int row);
    void ShowTransferPlayer(int row, bool setStar);
    void cboTransAction_Click(int row);
    void cmdNonLeague_Click();

    void txtWageOffer_Validate(int row);
    void txtWageSession_Validate(int row);
    void txtTransNo_Validate(int row);
    void cboTransPlayer_Click(int row);

    // The gSquad position of the player a contract row holds; 0 for an empty row.
    int WageRowPlayer(int row) const { return m_wagePlayer[static_cast<std::size_t>(row)]; }

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void GotFocus(QLineEdit* box);
    void Validate(QLineEdit* box);
    // Runs the leaving check of the box that has the focus, as leaving it would.
    void FinishEditing();
    void ValidateWageRow(int row, QLineEdit* box);
    // Shows a row's stored team, also one the league list lacks.
    void ShowStoredTeam(int row, const QString& team);

    std::array<int, kWageRows + 1> m_wagePlayer{};
    // The action each transfer row showed before its latest change.
    std::array<QString, kTransferRows + 1> m_actionTag;
    // A purchase loaded whole into the name box, and what the box showed: written back unchanged
    // while the boxes still show it so.
    struct KeptPurchase {
        QString stored, shown;
    };
    std::array<KeptPurchase, kTransferRows + 1> m_keptPurchase;
};
