#pragma once
// The Coaching & Scouting tab: coaching, physio, financial outlays, youth player, captain and
// penalty taker, cash sent, scouting trips and the squad statistics. Its state and rules live in
// a CoachingBoard; the widgets show that board and hand every action of the manager to it. Its
// orders are read from the team file once per instance, when it loads, and written back when it
// unloads.
#include "club/CoachingBoard.h"
#include "club/ui/ClubWidgets.h"
#include "core/ui/TabForm.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace club {
class ScoutSlotView;
}

class frmTab1 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab1(QWidget* parent = nullptr);
    ~frmTab1() override;

    static constexpr int kCoachingRows = club::CoachingBoard::kCoachingRows;

    club::CoachingBoard& Board() { return m_board; }

    // Coaching rows 1..6 (element 0 unused).
    std::array<QComboBox*, kCoachingRows + 1> cboCoach{};
    std::array<QLineEdit*, kCoachingRows + 1> txtCoachSP{};
    std::array<QComboBox*, kCoachingRows + 1> cboCoachPS{};
    std::array<QLabel*, kCoachingRows + 1> labCoachResult{};
    QLabel* labSpAvail = nullptr;
    QLabel* labSpUsed = nullptr;
    QLabel* labSP2Cash = nullptr;
    QCheckBox* chkConvertToCash = nullptr;

    QGroupBox* fmePP = nullptr;
    QCheckBox* chkPhysio = nullptr;
    QComboBox* cboPhysio = nullptr;

    QLineEdit* txtTactical = nullptr;
    QLineEdit* txtSupporters = nullptr;
    QLineEdit* txtYouthInvest = nullptr;
    QCheckBox* chkPitch = nullptr;
    QLineEdit* txtSeats = nullptr;

    QLineEdit* txtYouthName = nullptr;
    QComboBox* cboYouthPos = nullptr;
    QLineEdit* txtYouthNat = nullptr;
    QComboBox* cboCaptain = nullptr;
    QLineEdit* txtCaptGame = nullptr;
    QLabel* labCaptBonus = nullptr;
    QComboBox* cboPenalties = nullptr;

    QLineEdit* txtCash = nullptr;

    // Scouting trip slots 1 and 2 (element 0 unused).
    std::array<QPushButton*, 3> cmdScout{};
    std::array<QLineEdit*, 3> txtScout{};
    std::array<QComboBox*, 3> cboScoutTeam{};
    std::array<QLineEdit*, 3> txtScoutAt{};
    std::array<QComboBox*, 3> cboScoutOpp{};
    std::array<QComboBox*, 3> cboScoutVenue{};
    std::array<QLineEdit*, 3> txtExtraInfo{};
    std::array<QLabel*, 3> labScoutDesc{};
    std::array<QLabel*, 3> labScoutK{};
    QPushButton* cmdNextSeason = nullptr;
    QPushButton* cmdScoutingDept = nullptr;
    QPushButton* cmdSession = nullptr;

    std::array<QLabel*, 8> labStat{};

    void Form_Activate() override;

    // Puts the whole board on the widgets; no handler runs meanwhile.
    void ShowBoard();
    // Writes the orders: the box being edited is left first, as leaving the tab leaves it.
    void Tab1SaveOrders();
    void RefreshCaptainDetails();
    void setScoutControls(int index);
    void cmdScout_Click(int index);

    void cboCoach_Click(int index);
    void cboCoachPS_Click(int index);
    void txtCoachSP_GotFocus(int index);
    void txtCoachSP_Validate(int index);
    void chkPhysio_Click();
    void cboPhysio_Click();
    void cboCaptain_Click();
    void cboPenalties_Click();
    void txtCaptGame_GotFocus();
    void txtCaptGame_Validate();
    void txtCash_Validate();
    void txtYouthName_Validate();
    void txtYouthNat_Validate();
    void txtScout_Validate(int index);
    void txtScoutAt_Validate(int index);
    void txtExtraInfo_GotFocus(int index);
    void txtExtraInfo_Validate(int index);
    void cmdNextSeason_Click();
    void cmdScoutingDept_Click();
    void cmdSession_Click();

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void PairControls();
    void ConnectControls();
    // Runs a rule of the board and shows the board.
    void Act(const std::function<void()>& rule);
    void HookBoard();
    void GotFocus(QLineEdit* box);
    // Runs the leaving check of the box that has the focus, as leaving it would.
    void FinishEditing();
    void Validate(QLineEdit* box);

    club::CoachingBoard m_board;
    std::array<club::ScoutSlotView*, 3> m_scoutViews{};
    std::vector<std::pair<QLineEdit*, club::BoxState*>> m_boxes;
    struct ComboPair {
        QComboBox* widget;
        club::ComboState* state;
        club::ShownEntries shown{};
    };
    std::vector<ComboPair> m_combos;
    std::vector<std::pair<QLabel*, club::LabelState*>> m_labels;
    // The widgets whose background the board paints, beside the board's paint; a reset leaves
    // their look to the load that follows it (m_lookLeftToLoad).
    std::vector<std::pair<QWidget*, const club::Back*>> m_painted;
    bool m_lookLeftToLoad = false;
    std::vector<std::pair<QCheckBox*, club::CheckState*>> m_checks;
};
