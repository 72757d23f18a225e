#pragma once
// The Match tab: the orders of one match of the session. Its state lives in a MatchBoard; the
// widgets show that board and hand every action of the manager to it.
#include "core/TabSaved.h"
#include "core/ui/TabForm.h"
#include "match/MatchBoard.h"
#include "match/ui/SelectionBoardView.h"

#include <array>

class QCheckBox;
namespace match {
class MarkingPanel;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTab5 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab5(QWidget* parent = nullptr);
    ~frmTab5() override;

    match::MatchBoard& Board() { return m_board; }
    match::SelectionBoardView* BoardView() const { return m_view; }

    void Form_Activate() override;
    void Form_Unload(TabFormKey key) override;

    QLineEdit* txtOpponent = nullptr;
    QComboBox* cboWhere = nullptr;
    QComboBox* cboComp = nullptr;
    QComboBox* cboPos = nullptr;
    QPushButton* cmdGetOpponents = nullptr;
    QPushButton* cmdScoutingDept = nullptr;
    QLabel* labWeather = nullptr;
    QLabel* labPitchMods = nullptr;
    QLabel* labMessage = nullptr;
    QCheckBox* chkZonal = nullptr;
    std::array<QLabel*, 3> labMarker{}, labMarked{};  // rows 1 and 2
    std::array<QComboBox*, 3> cboMarker{}, cboMarkType{};
    std::array<QLineEdit*, 3> txtMarked{};
    QPushButton* cmdSaveTemplate = nullptr;
    QPushButton* cmdLoadTemplate = nullptr;
    QPushButton* cmdDeleteTemplate = nullptr;
    QPushButton* cmdAddPlayer = nullptr;

    // Puts the whole board on the widgets.
    void ShowAll();

    void txtOpponent_Validate();
    void cmdGetOpponents_Click();
    void cmdScoutingDept_Click();
    void cmdAddPlayer_Click();
    void cmdSaveTemplate_Click();
    void cmdLoadTemplate_Click();
    void cmdDeleteTemplate_Click();

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;

private:
    // The department itself, reached only through the door once the tab's change is saved.
    void ShowScoutingDept(const TabSaved& saved);
    void ShowMatchControls();

    match::MatchBoard m_board;
    match::SelectionBoardView* m_view = nullptr;
    match::MarkingPanel* m_marking = nullptr;
    bool m_loadedOnce = false;
    bool m_alive = true;
};
