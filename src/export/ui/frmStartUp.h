#pragma once
// The new-season start-up form: the manager's answers for the operator, kept between openings.
#include "export/StartUp.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmStartUp : public QDialog {
    Q_OBJECT
public:
    explicit frmStartUp(QWidget* parent = nullptr);

    QLineEdit *txtName, *txtPhone, *txtEmail, *txtTeam, *txtNickname, *txtMotto, *txtColours, *txtGround;
    QComboBox *cboAspiration, *cboDerby1, *cboDerby2, *cboManager, *cboImproved, *cboPerformance;
    QLineEdit *txtManager, *txtImproved, *txtPerformance, *txtPayment;
    QPlainTextEdit* txtComments;
    QCheckBox *chkJoinPool, *chkRunPool, *chkMoveUp, *chkRedo;
    QLabel* labCurrent;
    QPushButton *cmdCreate, *cmdClose;

    // Fills the form from the saved answers (Today decides which are still recent).
    void Fill(const StartUpForm& form);
    // What the controls hold now.
    StartUpAnswers Answers() const;

    void cmdCreate_Click();
    void cmdClose_Click();
    void txtPayment_Validate();

    void reject() override;  // closing the window is Close

private:
    double m_balance = 0.0;
};

// Fills the form from the saved answers and shows it modal; returns when it is closed.
void LoadStartUpForm(QWidget* parent = nullptr);
