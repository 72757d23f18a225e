#pragma once
// The orders tab of an international or representative squad: the league served, the match's
// opponent, venue and position, the physio point, the captain (with a suggestion of the best
// one) and the penalty taker, and the squad's statistics.
#include "core/ui/TabForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmIntOrders : public TabForm {
    Q_OBJECT
public:
    explicit frmIntOrders(QWidget* parent = nullptr);

    void Form_Activate() override;

    QLabel* labSession = nullptr;
    QLabel* labTeamName = nullptr;
    QComboBox* cboLeague = nullptr;
    QComboBox* cboOpponent = nullptr;
    QComboBox* cboWhere = nullptr;
    QComboBox* cboPos = nullptr;
    QGroupBox* fmePP = nullptr;
    QCheckBox* chkPhysio = nullptr;
    QComboBox* cboPenalties = nullptr;
    QComboBox* cboCaptain = nullptr;
    QPushButton* cmdCaptain = nullptr;
    QLineEdit* txtCaptGame = nullptr;
    QLabel* labCaptBonus = nullptr;
    std::array<QLabel*, 8> labStat{};

    void cboCaptain_Click();
    void cboPenalties_Click();
    void cmdCaptain_Click();
    void txtCaptGame_Validate();

protected:
    void LoadOrders() override;
    void SaveOrders() override;

private:
    void FillOrderLists();
    void LoadTheOrders();
    void ShowSquadStats();
    void ShowCaptainBonus();
    void SetPhysioState();
    void SetPenaltyTaker();

    bool m_loading = false;
    int m_physioPoints = 0;
};
