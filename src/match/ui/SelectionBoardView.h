#pragma once
// The widgets of the selection board: the squad filter and list, the line slots with the line
// figures and entry boxes beside them, the formation and the bonus texts. They show a
// SelectionBoard and hand the manager's actions to it; drag and drop uses Qt's own drag, with
// the squad number and the source control in the drag's data.
#include "match/SelectionBoard.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMimeData;
class QPushButton;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QHBoxLayout;
class QVBoxLayout;

namespace match {

class SelectionBoardView;

// Paints a widget's background; an invalid colour gives the system's own back.
void PaintBack(QWidget* widget, const QColor& colour);
QColor PaintedBack(const QWidget* widget);

// One slot of a line: shows its player, starts a drag from him, takes drops.
class SlotLabel : public QLabel {
    Q_OBJECT
public:
    SlotLabel(SelectionBoardView* view, const BoardPlace& place, const QString& name, QWidget* parent);
    BoardPlace Place() const { return m_place; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    SelectionBoardView* m_view;
    BoardPlace m_place;
    QPoint m_pressAt;
    bool m_pressed = false;
};

// The squad list: unpicked players, fixed-width, a drag source and a drop target.
class SquadListWidget : public QListWidget {
    Q_OBJECT
public:
    SquadListWidget(SelectionBoardView* view, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    SelectionBoardView* m_view;
    QPoint m_pressAt;
    bool m_pressed = false;
};

class SelectionBoardView : public QWidget {
    Q_OBJECT
public:
    SelectionBoardView(SelectionBoard& board, QWidget* parent = nullptr);
    ~SelectionBoardView() override;

    // From now on the widgets no longer reach the board (its owner is going).
    void Detach() { m_alive = false; }

    SelectionBoard& Board() { return m_board; }

    QComboBox* cboTypes = nullptr;
    SquadListWidget* lstSquad = nullptr;
    SlotLabel* labGK = nullptr;
    SlotLabel* labSW = nullptr;
    SlotLabel* labSub = nullptr;
    std::array<SlotLabel*, kLineSlots - 1> labSubMore{};  // bench places 1-4 of a bench of five
    std::array<SlotLabel*, kLineSlots> labDF{}, labMF{}, labFW{};
    QLabel* labPicked = nullptr;
    QPushButton* cmdAutoSelect = nullptr;
    QPushButton* cmdZap = nullptr;
    std::array<QLabel*, 5> labST1{}, labST2{}, labTotal{}, labAdjust{}, labBWCR{};  // adjust, BW/CR: 2-4
    QLabel* labBonus = nullptr;
    QLabel* labFormation = nullptr;
    QCheckBox* chkOffSide = nullptr;
    QCheckBox* chkPositive = nullptr;
    std::array<QLineEdit*, 5> txtAgg{}, txtMP{}, txtHAD{}, txtCapt{};  // HAD and captain: 2-4
    QLabel* labAggAvail = nullptr;
    QLabel* labMpAvail = nullptr;
    QLabel* labCaptainAvail = nullptr;
    QLabel* labHadAvail = nullptr;
    QLabel* imgGood = nullptr;
    QLabel* imgBad = nullptr;
    // Where an owner adds its own widgets: beside the formation, under the lines, and beside
    // the two buttons under the squad list.
    QVBoxLayout* SideColumn = nullptr;
    QHBoxLayout* BelowGrid = nullptr;
    QHBoxLayout* ButtonRow = nullptr;

    // Puts the board's state on the widgets (no handler runs meanwhile).
    void ShowBoard();
    SlotLabel* SlotWidget(const BoardPlace& place) const;

    // Drag and drop, called by the slots and the list.
    void BeginDrag(const BoardPlace& place, const QString& text, QWidget* from);
    bool EnterDrag(const BoardPlace& target, QDropEvent* event);
    void MoveDrag(QDropEvent* event);
    void LeaveDrag(const BoardPlace& target);
    void Drop(const BoardPlace& target, QDropEvent* event);

    // The drag's data: source control and squad number.
    static QString MimeType();
    static QMimeData* EncodeDrag(const BoardPlace& source, int playerNo);
    static bool DecodeDrag(const QMimeData* data, BoardPlace& source, int& playerNo);

    // Runs QDrag; tests replace it, since the drag's own event loop needs a real pointer.
    std::function<void(QMimeData*, QWidget*)> RunDrag;

signals:
    // After every change that the manager made on the board.
    void boardChanged();

private:
    void Changed();
    void BuildEntries();
    void WireEntry(QLineEdit* box, std::function<void()> leave, std::function<QColor&()> back,
                   std::function<QString&()> text);
    void DefaultRunDrag(QMimeData* data, QWidget* from);
    bool FromThisBoard(const QDropEvent* event) const;
    void SetDropAction(QDropEvent* event);
    void Paint(QWidget* widget, const QColor& colour);

    SelectionBoard& m_board;
    bool m_alive = true;
    // The colour each of the board's widgets was last given by PaintBack, which nothing else
    // calls on them: looking its property up by name costs more than all else a show does.
    QHash<const QWidget*, QColor> m_painted;
};

// Puts a combo's state on its widget (no handler runs meanwhile).
void ShowCombo(QComboBox* widget, const ComboState& state);

// The fixed-width font of the squad list and the slots.
QFont BoardFont();

} // namespace match
