#pragma once
// The Squad Details tab: the whole squad in a grid, edited in place. Clicking a cell lays the
// column's editor over it (a text box or a list); leaving the editor commits the value to the
// player in gSquad or refuses it with the reason in the status bar. A click on a squad number
// renumbers the player. The team file receives the squad when the tab is left.
#include "core/ui/TabForm.h"

#include <QPoint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmTab3 : public TabForm {
    Q_OBJECT
public:
    explicit frmTab3(QWidget* parent = nullptr);
    ~frmTab3() override;

    QTableWidget* grid = nullptr;
    QLineEdit* txtEdit = nullptr;
    QComboBox* cboCat = nullptr;
    QComboBox* cboPos = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboXMark = nullptr;
    QComboBox* cboRF = nullptr;
    QPushButton* cmdAddPlayer = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* labNote = nullptr;

    int SavedTopRow = 1;
    QString ActiveEditor;
    bool KeyScrolling = false;
    bool FullDataMode = false;

    void Form_Activate() override;
    // One step of the wheel: Rotation of 1 or more scrolls up a row, anything else down one.
    void MouseWheel(int keys, int rotation, int x, int y);

    // The grid as the flex grid it stands for: rows counted with the header row as row 0.
    int Row() const;
    int Rows() const;
    int TopRow() const;
    void SetTopRow(int row);

    void grid_EnterCell();
    void grid_Scroll();
    bool txtEdit_Validate();
    void ComboValidate(QComboBox* combo);
    void cmdAddPlayer_Click();
    void cmdDelete_Click();
    void ChangeSquadNumber(const QString& numberText);

protected:
    void LoadOrders() override;
    void SaveOrders() override;
    void ResetForm() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillEditCombos();
    void FillSquadGrid();
    void ShowSquadRows();
    void SetColumnWidths();
    void SetCellText(int row, int col, const QString& text);
    QComboBox* ComboOf(int column) const;
    QWidget* OpenEditor() const;
    bool CommitOpenEdit();
    void PlaceEditor(QWidget* editor);
    void FocusLater(QWidget* editor);
    void txtEdit_KeyDown(int key);
    bool RowFullyVisible(int row) const;

    int m_editRow = 0;
    int m_editCol = 0;
    QPoint m_pressCell{-1, -1};
    bool m_inScroll = false;
};
