#pragma once
// "What will my team look like next season?": the squad aged for next season on the Match tab's
// selection board, with the three special players of the season's end. It changes nothing.
#include "match/NextSeasonBoard.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace match {
class SelectionBoardView;
}

class frmNextSeason : public QDialog {
    Q_OBJECT
public:
    explicit frmNextSeason(QWidget* parent = nullptr);
    ~frmNextSeason() override;

    match::NextSeasonBoard& Board() { return m_board; }
    match::SelectionBoardView* BoardView() const { return m_view; }

    QGroupBox* Frame1 = nullptr;
    QComboBox* cboGoldenBoot = nullptr;
    QComboBox* cboBestDefence = nullptr;
    QComboBox* cboRejuve = nullptr;
    QPushButton* cmdUnpick = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* labDisclaimer = nullptr;
    QLabel* labAgeingHelp = nullptr;

    void Form_Load();
    void ShowAll();
    void cmdClose_Click();

private:
    void ShowSpecial();

    match::NextSeasonBoard m_board;
    match::SelectionBoardView* m_view = nullptr;
};

// Opens the preview modally from the Coaching & Scouting tab and drops it when it closes.
void ShowNextSeasonPreview();
