#pragma once
// The shared widgets and commands of the match tabs. The marking frame of a match tab: zonal marking and the two man-marking rows, shown from a
// selection board and handing the manager's choices to it.
#include "match/SelectionBoard.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace match {

class MarkingPanel : public QGroupBox {
    Q_OBJECT
public:
    // Changed runs after every choice the manager made here.
    MarkingPanel(SelectionBoard& board, std::function<void()> changed, QWidget* parent);

    QCheckBox* chkZonal = nullptr;
    std::array<QLabel*, 3> labMarker{}, labMarked{};  // rows 1 and 2
    std::array<QComboBox*, 3> cboMarker{}, cboMarkType{};
    std::array<QLineEdit*, 3> txtMarked{};

    void ShowBoard();

private:
    SelectionBoard& m_board;
};

class SelectionBoardView;
// What a match tab's reset must undo beyond its board: the boxes' undo steps and the squad
// list's choice and scrolling.
void ForgetWidgetEdits(QWidget* form, SelectionBoardView* view);
// The template buttons of a match tab: the chooser for the team's templates, then the load of
// the chosen one onto the board (true when one was chosen) or its deletion.
bool LoadChosenTemplate(SelectionBoard& board);
void DeleteChosenTemplate();

} // namespace match
