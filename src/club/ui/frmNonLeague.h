#pragma once
// The non-league value calculator: what a player of a chosen age and level fetches when sold to
// the non-league. One long-lived dialog: closing it hides it, so the last choice is shown again.
#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmNonLeague : public QDialog {
    Q_OBJECT
public:
    explicit frmNonLeague(QWidget* parent = nullptr);
    ~frmNonLeague() override;

    // Shows the calculator modally, made and loaded on its first showing.
    static void ShowCalculator();

    QComboBox* cboAge = nullptr;
    QComboBox* cboLevel = nullptr;
    std::array<QRadioButton*, 2> optType{};
    QLabel* labValue = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load();
    void CalcNonLeagueValue();
    void cmdOK_Click();
};
