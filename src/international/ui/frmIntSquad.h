#pragma once
// The match tab of an international or representative squad: the team sheet of eleven and a
// bench of five, picked by dragging from the squad list, with the entries, tactics, templates
// and the figures of the club's Match tab. Its state lives in an IntSquadBoard.
#include "core/ui/TabForm.h"
#include "international/IntSquadBoard.h"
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

class frmIntSquad : public TabForm {
    Q_OBJECT
public:
    explicit frmIntSquad(QWidget* parent = nullptr);
    ~frmIntSquad() override;

    intl::IntSquadBoard& Board() { return m_board; }
    match::SelectionBoardView* BoardView() const { return m_view; }

    void Form_Activate() override;

    QLabel* labOpponent = nullptr;
    QLabel* labWeather = nullptr;
    QLabel* labMessage = nullptr;
    QPushButton* cmdUnpick = nullptr;
    QCheckBox* chkZonal = nullptr;
    std::array<QLabel*, 3> labMarker{}, labMarked{};  // rows 1 and 2
    std::array<QComboBox*, 3> cboMarker{}, cboMarkType{};
    std::array<QLineEdit*, 3> txtMarked{};
    QPushButton* cmdSaveTemplate = nullptr;
    QPushButton* cmdLoadTemplate = nullptr;
    QPushButton* cmdDeleteTemplate = nullptr;

    void ShowAll();
    void cmdSaveTemplate_Click();
    void cmdLoadTemplate_Click();
    void cmdDeleteTemplate_Click();

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;

private:
    void ShowMatchControls();

    intl::IntSquadBoard m_board;
    match::SelectionBoardView* m_view = nullptr;
    match::MarkingPanel* m_marking = nullptr;
    bool m_loadedOnce = false;
};
