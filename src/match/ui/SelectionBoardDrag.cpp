// The slots and the squad list of the selection board, and the drag and drop between them.
#include "match/ui/SelectionBoardView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace match {

namespace {
// The single format name under which EncodeDrag stores the drag's text and DecodeDrag looks for
// it; a drag without this format is refused everywhere on the board.
const char* const kMimeType = "application/x-gafferly-board-player";
} // namespace

// ---------------------------------------------------------------- slot

SlotLabel::SlotLabel(SelectionBoardView* view, const BoardPlace& place, const QString& name, QWidget* parent)
    : QLabel(parent), m_view(view), m_place(place)
{
    setObjectName(name);
    setFont(BoardFont());
    setAcceptDrops(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    const QFontMetrics fm(font());
    // Room for 38 characters of the fixed-pitch board font, and one text line plus 4 pixels for
    // the sunken frame.
    setMinimumWidth(fm.horizontalAdvance(QString(38, QLatin1Char('M'))));
    setMinimumHeight(fm.height() + 4);
}

void SlotLabel::mousePressEvent(QMouseEvent* event)
{
    // The press point is remembered so that mouseMoveEvent can tell a drag from a click; the base
    // handler still runs.
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void SlotLabel::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only once the pointer has moved the platform's drag distance, measured as a
    // Manhattan length, with a button still held. m_pressed is cleared first, so one press starts
    // at most one drag. An empty slot starts none, but the move is still consumed.
    if (m_pressed && event->buttons() != Qt::NoButton &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        if (!text().isEmpty())
            m_view->BeginDrag(m_place, text(), this);
        return;
    }
    QLabel::mouseMoveEvent(event);
}

// Every drag event is passed to the view with this slot's place, so all drag logic stays in
// SelectionBoardView.
void SlotLabel::dragEnterEvent(QDragEnterEvent* event) { m_view->EnterDrag(m_place, event); }
void SlotLabel::dragMoveEvent(QDragMoveEvent* event) { m_view->MoveDrag(event); }
void SlotLabel::dragLeaveEvent(QDragLeaveEvent*) { m_view->LeaveDrag(m_place); }
void SlotLabel::dropEvent(QDropEvent* event) { m_view->Drop(m_place, event); }

// ---------------------------------------------------------------- squad list

SquadListWidget::SquadListWidget(SelectionBoardView* view, QWidget* parent) : QListWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("lstSquad"));
    setFont(BoardFont());
    setToolTip(QStringLiteral("Players available for this match..."));
    setAcceptDrops(true);
    // An item view receives drops on its viewport, so both the list and its viewport must accept
    // them.
    viewport()->setAcceptDrops(true);
    setDragEnabled(false);  // our own drag, not the list's item move
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line of fixed-pitch text per player: the first row gives every row's size, instead of
    // each row's text being measured at every layout.
    setUniformItemSizes(true);
    const QFontMetrics fm(font());
    // Room for 51 characters of the board font beside the vertical scroll bar, plus a 6-pixel
    // margin.
    setMinimumWidth(fm.horizontalAdvance(QString(51, QLatin1Char('M'))) +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
}

void SquadListWidget::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first so the pressed item becomes current, and currentItem() is what
    // mouseMoveEvent then drags. A press on empty space arms no drag.
    QListWidget::mousePressEvent(event);
    m_pressed = itemAt(event->position().toPoint()) != nullptr;
    m_pressAt = event->position().toPoint();
}

void SquadListWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed && event->buttons() != Qt::NoButton &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        if (QListWidgetItem* item = currentItem())
            m_view->BeginDrag(BoardPlace{kSquadList, 0}, item->text(), this);
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

// Whichever row a drag is over, the list reports the same single place to the view.
void SquadListWidget::dragEnterEvent(QDragEnterEvent* event) { m_view->EnterDrag(BoardPlace{kSquadList, 0}, event); }
void SquadListWidget::dragMoveEvent(QDragMoveEvent* event) { m_view->MoveDrag(event); }
void SquadListWidget::dragLeaveEvent(QDragLeaveEvent*) { m_view->LeaveDrag(BoardPlace{kSquadList, 0}); }
void SquadListWidget::dropEvent(QDropEvent* event) { m_view->Drop(BoardPlace{kSquadList, 0}, event); }

// ---------------------------------------------------------------- drag and drop

QString SelectionBoardView::MimeType() { return QString::fromLatin1(kMimeType); }

QMimeData* SelectionBoardView::EncodeDrag(const BoardPlace& source, int playerNo)
{
    auto* data = new QMimeData;
    data->setData(MimeType(), QStringLiteral("%1,%2,%3").arg(source.Line).arg(source.Slot).arg(playerNo).toLatin1());
    return data;
}

bool SelectionBoardView::DecodeDrag(const QMimeData* data, BoardPlace& source, int& playerNo)
{
    // Null data, or data without the board's format, is not a board drag.
    if (!data || !data->hasFormat(MimeType()))
        return false;
    const QStringList parts = QString::fromLatin1(data->data(MimeType())).split(QLatin1Char(','));
    // Exactly three fields are required, so "3,2" and "3,2,17,1" both fail.
    if (parts.size() != 3)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    source.Line = parts[0].toInt(&ok1);
    source.Slot = parts[1].toInt(&ok2);
    playerNo = parts[2].toInt(&ok3);
    // All three fields must parse as integers, the line must lie from kSquadList to kSub, and the
    // slot from 0 to below kLineSlots. A false return may leave source and playerNo partly
    // written.
    return ok1 && ok2 && ok3 && source.Line >= kSquadList && source.Line <= kSub && source.Slot >= 0 &&
           source.Slot < kLineSlots;
}

// Besides decoding, this requires that the board's own drag is in progress (DraggedPlayer set by
// StartDrag) with the same player number.
bool SelectionBoardView::FromThisBoard(const QDropEvent* event) const
{
    BoardPlace source;
    int no = 0;
    // Only a drag that this board started: another window's board has its own squad copy.
    return DecodeDrag(event->mimeData(), source, no) && m_board.DraggedPlayer.PlayerNo != 0 &&
           m_board.DraggedPlayer.PlayerNo == no;
}

void SelectionBoardView::SetDropAction(QDropEvent* event)
{
    // The bad drop still arrives (the board refuses it with its beep); only the pointer differs.
    event->setDropAction(m_board.DragIconShown == DragIcon::Bad ? Qt::LinkAction : Qt::MoveAction);
    // Every drag from this board is accepted, so drop events keep arriving even over a place the
    // board marks bad.
    event->accept();
}

void SelectionBoardView::BeginDrag(const BoardPlace& place, const QString& text, QWidget* from)
{
    // StartDrag decides from the text whether a player can be dragged; a zero DraggedPlayer
    // afterwards means no drag starts and nothing is shown or signalled.
    m_board.StartDrag(place, text);
    if (m_board.DraggedPlayer.PlayerNo == 0)
        return;
    ShowBoard();
    QMimeData* data = EncodeDrag(place, m_board.DraggedPlayer.PlayerNo);
    // exec inside DefaultRunDrag blocks until the drop or the cancel, so the lines below run after
    // the whole drag, including any Drop call.
    if (RunDrag)
        RunDrag(data, from);
    else
        DefaultRunDrag(data, from);
    // Clearing the dragged player ends the drag for FromThisBoard and LeaveDrag, whether it was
    // dropped or cancelled; Changed then shows the result and notifies the owner.
    m_board.DraggedPlayer.PlayerNo = 0;
    m_board.DragIconShown = DragIcon::None;
    Changed();
}

void SelectionBoardView::DefaultRunDrag(QMimeData* data, QWidget* from)
{
    auto* drag = new QDrag(from);
    drag->setMimeData(data);
    // The good picture is the cursor for a move, and the bad picture for a link (the board's
    // refusal) and for an ignored drop.
    const QPixmap good = imgGood->pixmap();
    const QPixmap bad = imgBad->pixmap();
    drag->setDragCursor(good, Qt::MoveAction);
    drag->setDragCursor(bad, Qt::LinkAction);
    drag->setDragCursor(bad, Qt::IgnoreAction);
    // Moves and links are offered, with a move as the default action.
    drag->exec(Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

bool SelectionBoardView::EnterDrag(const BoardPlace& target, QDropEvent* event)
{
    // A drag this board didn't start is ignored, so Qt shows no drop over this place.
    if (!FromThisBoard(event)) {
        event->ignore();
        return false;
    }
    BoardPlace source;
    int no = 0;
    // Decoding can't fail here, because FromThisBoard has just decoded the same data.
    DecodeDrag(event->mimeData(), source, no);
    // DragEnter sets the board's icon state, which SetDropAction reads next, so the two calls must
    // stay in this order.
    m_board.DragEnter(source, target);
    SetDropAction(event);
    ShowBoard();
    return true;
}

void SelectionBoardView::MoveDrag(QDropEvent* event)
{
    if (!FromThisBoard(event)) {
        event->ignore();
        return;
    }
    SetDropAction(event);
}

void SelectionBoardView::LeaveDrag(const BoardPlace& target)
{
    // A leave after the drag has ended, or for a drag that was never this board's, has nothing to
    // undo.
    if (m_board.DraggedPlayer.PlayerNo == 0)
        return;
    // An empty source place is passed; only the left target matters to the board here.
    m_board.DragLeave(BoardPlace{}, target);
    ShowBoard();
}

void SelectionBoardView::Drop(const BoardPlace& target, QDropEvent* event)
{
    if (!FromThisBoard(event)) {
        event->ignore();
        return;
    }
    BoardPlace source;
    int no = 0;
    DecodeDrag(event->mimeData(), source, no);
    // The action is taken from the icon state set at the last enter, before the board handles the
    // drop.
    SetDropAction(event);
    // DropPlayer places or refuses the player; Changed then reshows the board and emits
    // boardChanged.
    m_board.DropPlayer(source, target);
    Changed();
}

} // namespace match
