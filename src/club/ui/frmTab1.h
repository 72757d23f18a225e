#pragma once
// The Coaching & Scouting tab: coaching, physio, financial outlays, youth player, captain and
// penalty taker, cash sent, scouting trips and the squad statistics. Its orders are read from
// the team file once per instance, when it loads, and written back when it unloads.
#include "core/ui/TabForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTab1 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab1(QWidget* parent = nullptr);

    static constexpr int kCoachingRows = 6;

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

    // Set while the orders go into the controls; the change handlers then do nothing.
    bool IsLoading = false;
    int PhysioPoints = 0;

    void Form_Activate() override;

    void FillPlayerCombos();
    void Tab1LoadOrders();
    void Tab1SaveOrders();
    void ShowSquadStats();
    bool CheckCoachingOrder(int index, bool apply);
    void CheckPhysioOrder();
    void RefreshCoachCombos(int squadIndex);
    void SetPhysioControls();
    void RefreshCaptainDetails();
    void SetPenaltyTakerNo();
    // Shows slot Index laid out for its trip type (the Tag of its button).
    void setScoutControls(int index);
    // The player a coaching row holds, as his index in gSquad (0 for nobody).
    int CoachRowPlayer(int index) const { return m_coachHeld[index]; }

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
    int Slots() const;
    bool TeamListMode() const;
    // A squad player's level changed: new texts and value, and his entries in the lists.
    void SetPlayerLevel(int squadIndex, int level);
    void PlayerTextChanged(int squadIndex, const QString& oldText);
    void GotFocus(QLineEdit* box);
    // Runs the leaving check of the box that has the focus, as leaving it would.
    void FinishEditing();
    void Validate(QLineEdit* box);
    void LoadScouting();
    void SetPhysioCaptionLook(const QString& sheet);
    void LoadSelectTeam(QComboBox* combo, const QString& name);

    std::array<int, kCoachingRows + 1> m_coachHeld{};
};
