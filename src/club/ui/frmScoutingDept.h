#pragma once
// The scouting department: the club's log of scouting events (add, edit, delete, clear through
// frmScout), the session's fixtures, the tools for the operator's ".asc" print-out, and the two
// scouting trips with the tactical ploys. Its state and rules are a ScoutingDeptBoard; the
// opener prepares it, shows it modally, then carries the trips back and has the log saved.
#include "club/ScoutingDept.h"

#include <QDialog>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTreeWidget;
class QWidget;
class QGridLayout;
class frmScout;

namespace club {
class ScoutSlotView;
}

class frmScoutingDept : public QDialog {
    Q_OBJECT
public:
    explicit frmScoutingDept(QWidget* parent = nullptr);
    ~frmScoutingDept() override;

    club::ScoutingDeptBoard& Board() { return m_board; }
    frmScout* Scout() const { return m_scout; }

    // The log's rows, 1-based (element 0 unused).
    std::vector<QLabel*> labTeam{nullptr}, labSession{nullptr}, labGotNumbers{nullptr}, labSpend{nullptr},
        labNotes{nullptr};
    QScrollArea* fmeDisplay = nullptr;
    QWidget* fmeScout = nullptr;
    QScrollBar* vScroll = nullptr;
    QLabel* labScouted = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdZap = nullptr;
    QPushButton* cmdOK = nullptr;
    QTreeWidget* treeFixture = nullptr;
    QPushButton* cmdFixtures = nullptr;
    QPushButton* cmdUpdateAsc = nullptr;
    QPushButton* cmdViewAsc = nullptr;
    QPushButton* cmdViewTruncated = nullptr;
    QLabel* labASC = nullptr;

    std::array<QPushButton*, 3> cmdScout{};
    std::array<QLineEdit*, 3> txtScout{}, txtScoutAt{}, txtExtraInfo{};
    QLineEdit* txtTactical = nullptr;
    QLabel* labSuperScout = nullptr;

    // Empties the log and reads it from the auxiliary file.
    void Form_Load();
    // The session's fixtures into the tree; Refill empties it first.
    void FillFixtures(bool refill);
    // The board onto the widgets.
    void ShowBoard();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdZap_Click();
    void cmdOK_Click();
    void cmdFixtures_Click();
    void cmdUpdateAsc_Click();
    void cmdViewAsc_Click();
    void cmdViewTruncated_Click();
    void cmdScout_Click(int index);
    // A click on any label of row Index.
    void Row_Click(int index);
    // Towards the user (Rotation below 1) scrolls down a page, else up.
    void MouseWheel(int keys, int rotation, int x, int y);
    void ScoutSaveSettings();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowRows();
    void ScrollToRow(int row);
    void SelectScoutingEvent(int index);
    void ClearScoutingSelection();
    // The dialog's values as an event.
    club::ScoutEventRec DialogEvent() const;

    club::ScoutingDeptBoard m_board;
    frmScout* m_scout = nullptr;
    std::array<club::ScoutSlotView*, 3> m_slots{};
    QGridLayout* m_rows = nullptr;
};
