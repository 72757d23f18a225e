#pragma once
// The details of a team the program does not know yet, copied from its team-sheet. The caller
// fills the lists, shows the dialog modal, reads Tag ("OK" or "Cancel") and the boxes, and then
// deletes it, so every use starts from a fresh dialog.
#include "core/NewTeamFile.h"

#include <QDialog>
#include <array>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class frmNewTeam : public QDialog {
    Q_OBJECT
public:
    explicit frmNewTeam(QWidget* parent = nullptr);

    QString Tag;  // "OK" or "Cancel" once hidden

    QLineEdit* txtTeamName = nullptr;
    QLineEdit* txtLeagueName = nullptr;
    QComboBox* cboSession = nullptr;
    QComboBox* cboDivision = nullptr;
    QComboBox* cboPosition = nullptr;
    QLineEdit* txtSP = nullptr;
    QLineEdit* txtMP = nullptr;
    QLineEdit* txtPP = nullptr;
    QLineEdit* txtAPP = nullptr;
    QLineEdit* txtTeamNo = nullptr;
    QComboBox* cboTemp = nullptr;
    QComboBox* cboWind = nullptr;
    QLineEdit* txtDerby1 = nullptr;
    QLineEdit* txtDerby2 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    std::array<QLabel*, 14> lab{};  // the labels of the fourteen boxes above, in their order
    QLabel* labHelp = nullptr;

    void Form_Load();
    void Form_Activate();  // runs whenever the dialog is shown
    void cmdOK_Click();
    void cmdCancel_Click();

    // What the boxes and lists hold now.
    NewTeamValues Values() const;

    // The set-up of File > New: caption, numbered lists from the league limits, first items
    // selected, the starting points and the help text.
    void SetUpForNewFile();

    // Closing the window or Escape is a Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool IsNameBox(const QObject* box) const;
    bool TextBox_KeyPress(QLineEdit* box, QKeyEvent* key);
    void TextBox_GotFocus(QLineEdit* box, bool byMouse);
    void TextBox_LostFocus(QLineEdit* box);

    std::array<QLineEdit*, 9> m_textBoxes{};
};

// The new team file from the dialog's boxes (gFrmNewTeam when null); false without a dialog.
// Waiting and Refused as the model's DataNewFile sets them.
bool DataNewFile(const TabSaved& saved, const QString& filePath, frmNewTeam* dialog = nullptr, bool* waiting = nullptr,
                 QString* refused = nullptr);

// The help text File > New shows in the dialog, lines separated by CR LF.
QString NewTeamHelpText();

// Fills a list with "1" to count and selects the first item (none when count is below 1).
void FillNumberCombo(QComboBox* combo, int count);
