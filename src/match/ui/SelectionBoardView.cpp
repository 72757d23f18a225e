/*
 * Builds the selection board's widgets and keeps them in step with a SelectionBoard. The
 * constructor lays out the squad list, the line grid and the side column, and connects each
 * control to a board call. ShowBoard then copies the board's state back onto every widget. Each
 * manager action follows the same path: the handler writes into the board or calls its handler,
 * then Changed reshows the board and emits boardChanged. Entry boxes are wired through an event
 * filter: typing writes the board's text, focus-in paints the box and focus-out validates it.
 * Background colours go through a per-widget cache, and m_alive stops the focus handlers once the
 * view is detached or being destroyed.
 */
#include "match/ui/SelectionBoardView.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/ui/GenericControls.h"
#include "platform/System.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace match {

namespace {

// The dynamic property in which PaintBack records each widget's last background, so that
// PaintedBack can read it back and PaintBack can skip a colour already set.
const char* const kPaintProperty = "gafferlyBack";

QPixmap DragPicture(bool good)
{
    // A 32 by 32 transparent pixmap; the constructor puts both pictures on the hidden imgGood and
    // imgBad labels, and DefaultRunDrag takes its drag cursors from there.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (good) {
        // A shirt: the player goes where the pointer is.
        p.setBrush(QColor(40, 140, 60));
        p.setPen(QPen(Qt::black, 1));
        const QPointF shirt[] = {{8, 4}, {13, 4}, {16, 8}, {19, 4}, {24, 4}, {30, 10}, {26, 14},
                                 {24, 12}, {24, 29}, {8, 29}, {8, 12}, {6, 14}, {2, 10}};
        // The count of 13 must match the points in the shirt array above.
        p.drawPolygon(shirt, 13);
    } else {
        // The other picture is a red ring with a diagonal bar on white, used as the pointer for a
        // link or ignored drop.
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(200, 0, 0), 4));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
    }
    return pm;
}

// Focus and leaving of an entry box.
class EntryFilter : public QObject {
public:
    // Parented to the box, so the filter is deleted together with the box it watches.
    EntryFilter(QLineEdit* box, std::function<void()> enter, std::function<void()> leave)
        : QObject(box), m_box(box), m_enter(std::move(enter)), m_leave(std::move(leave))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box) {
            if (event->type() == QEvent::FocusIn) {
                m_enter();
                m_box->selectAll();
                // A click that gave the focus places the cursor afterwards: select once more.
                QTimer::singleShot(0, m_box, [box = m_box] { box->selectAll(); });
            } else if (event->type() == QEvent::FocusOut) {
                m_leave();
            }
        }
        // Never consumes the event, so the box still gets its own focus handling after the
        // callbacks run.
        return false;
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_enter, m_leave;
};

// A sunken, centred figure label at least 30 pixels wide, used for the line figures, the
// availability figures and the formation.
QLabel* Figure(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(30);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Clicking the link opens HelpPageAddress(pageId) through ShellOpen; the page id is captured by
// value in the handler.
QLabel* HelpLabel(const QString& name, const QString& caption, const QString& pageId, QWidget* parent)
{
    QLabel* l = NewLinkLabel(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(QStringLiteral("Help"));
    QObject::connect(l, &QLabel::linkActivated, l, [pageId] { ShellOpen(HelpPageAddress(pageId)); });
    return l;
}

} // namespace

QFont BoardFont()
{
    // Courier New is requested, and the typewriter hint and fixed pitch make Qt fall back to
    // another fixed-pitch font where it is missing, keeping the slot and list widths in the
    // constructors right.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(9);
    return f;
}

void PaintBack(QWidget* widget, const QColor& colour)
{
    // Returns early when the stored colour already matches, because setting a style sheet
    // repolishes the widget and is far more costly than the comparison.
    const QVariant old = widget->property(kPaintProperty);
    if (old.isValid() && old.value<QColor>() == colour)
        return;
    widget->setProperty(kPaintProperty, colour);
    // An invalid colour removes the style sheet, which gives the widget back its system
    // background.
    if (!colour.isValid()) {
        widget->setStyleSheet(QString());
        return;
    }
    // Only a line edit gets a QLineEdit rule; every other widget gets a QLabel rule, which affects
    // only widgets of class QLabel.
    const QString selector = qobject_cast<QLineEdit*>(widget) ? QStringLiteral("QLineEdit") : QStringLiteral("QLabel");
    widget->setStyleSheet(selector + QStringLiteral(" { background-color: ") + colour.name() + QStringLiteral("; }"));
}

void ShowCombo(QComboBox* w, const ComboState& s)
{
    // No combo signal handler runs while the items and index are applied.
    const QSignalBlocker block(w);
    QStringList shown;
    for (int i = 0; i < w->count(); ++i)
        shown << w->itemText(i);
    // Items are rebuilt only when the texts differ, so an unchanged combo keeps its items
    // untouched and only its index and enabled state are set.
    if (shown != s.Items) {
        w->clear();
        w->addItems(s.Items);
    }
    w->setCurrentIndex(s.Index);
    w->setEnabled(s.Enabled);
}

// Gives an invalid QColor for a widget that PaintBack has never painted.
QColor PaintedBack(const QWidget* widget) { return widget->property(kPaintProperty).value<QColor>(); }

// ---------------------------------------------------------------- the board

SelectionBoardView::SelectionBoardView(SelectionBoard& board, QWidget* parent) : QWidget(parent), m_board(board)
{
    setObjectName(QStringLiteral("SelectionBoard"));

    // The filter's items are filled once from the board; ShowBoard afterwards sets only the
    // current index.
    cboTypes = new QComboBox(this);
    cboTypes->setObjectName(QStringLiteral("cboTypes"));
    cboTypes->addItems(m_board.cboTypes.Items);
    // activated fires only on the manager's choice, not on the index ShowBoard sets, so showing
    // never calls SelectFilter.
    connect(cboTypes, &QComboBox::activated, this, [this](int index) {
        m_board.SelectFilter(index);
        Changed();
    });
    lstSquad = new SquadListWidget(this, this);

    cmdAutoSelect = new QPushButton(QStringLiteral("&Auto-select"), this);
    cmdAutoSelect->setObjectName(QStringLiteral("cmdAutoSelect"));
    connect(cmdAutoSelect, &QPushButton::clicked, this, [this] {
        // The busy pointer covers the whole auto-select, and Changed runs only after the normal
        // pointer is back.
        platform::SetBusyPointer();
        m_board.cmdAutoSelect_Click();
        platform::SetNormalPointer();
        Changed();
    });
    cmdZap = new QPushButton(QStringLiteral("&Clear entries"), this);
    cmdZap->setObjectName(QStringLiteral("cmdZap"));
    cmdZap->setToolTip(QStringLiteral("Set every aggression, MP, HAD/PD and captain's bonus entry to 0"));
    connect(cmdZap, &QPushButton::clicked, this, [this] {
        m_board.cmdZap_Click();
        Changed();
    });

    // These labels stay hidden; they only carry the two cursor pictures for DefaultRunDrag.
    imgGood = new QLabel(this);
    imgGood->setObjectName(QStringLiteral("imgGood"));
    imgGood->setPixmap(DragPicture(true));
    imgGood->hide();
    imgBad = new QLabel(this);
    imgBad->setObjectName(QStringLiteral("imgBad"));
    imgBad->setPixmap(DragPicture(false));
    imgBad->hide();

    // Left: the squad.
    auto* left = new QVBoxLayout;
    left->addWidget(cboTypes);
    left->addWidget(lstSquad, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAutoSelect);
    buttons->addWidget(cmdZap);
    left->addLayout(buttons);

    // Middle: the lines, their figures and entries.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    // Grid column indices; row 0 holds the headers, and each line's figures and entries sit on the
    // first row of that line.
    enum { cLine, cSlot, cBWCR, cHAD, cCapt, cAgg, cMP, cST1, cST2, cAdj, cTotal };
    grid->addWidget(new QLabel(QStringLiteral("Team"), this), 0, cSlot);
    grid->addWidget(new QLabel(QStringLiteral("BW/CR"), this), 0, cBWCR, Qt::AlignCenter);
    auto* hadHeader = new QHBoxLayout;
    hadHeader->setSpacing(0);
    hadHeader->addWidget(HelpLabel(QStringLiteral("labHADhelp"), QStringLiteral("HAD"), QStringLiteral("home_advantage_had:start"), this));
    hadHeader->addWidget(new QLabel(QStringLiteral("/"), this));
    hadHeader->addWidget(HelpLabel(QStringLiteral("labPDhelp"), QStringLiteral("PD"), QStringLiteral("play_defensively:start"), this));
    grid->addLayout(hadHeader, 0, cHAD, Qt::AlignCenter);
    grid->addWidget(HelpLabel(QStringLiteral("labCaptainHelp"), QStringLiteral("Capt"), QStringLiteral("club_captains:start"), this), 0, cCapt);
    grid->addWidget(HelpLabel(QStringLiteral("labAggressionHelp"), QStringLiteral("Agg"),
                              QStringLiteral("aggression_agg_and_disciplinary_points_dp_s:start"), this),
                    0, cAgg);
    grid->addWidget(HelpLabel(QStringLiteral("labMPShelp"), QStringLiteral("MPs"), QStringLiteral("motivation_points:start"), this), 0, cMP);
    grid->addWidget(HelpLabel(QStringLiteral("labTeamBalanaceHelp"), QStringLiteral("ST1"), QStringLiteral("team_balance:start"), this), 0, cST1);
    grid->addWidget(new QLabel(QStringLiteral("ST2"), this), 0, cST2, Qt::AlignCenter);
    grid->addWidget(HelpLabel(QStringLiteral("labAdjustmentsHelp"), QStringLiteral("Adj"), QStringLiteral("application_of_additions:start"), this), 0, cAdj);
    grid->addWidget(new QLabel(QStringLiteral("Total"), this), 0, cTotal, Qt::AlignCenter);

    static const char* const lineNames[] = {"GK", "SW", "DF", "MF", "FW"};
    int row = 1;
    for (int line = 0; line < 5; ++line) {
        const int first = row;
        const int places = line >= kDF ? kLineSlots : 1;
        auto* name = new QLabel(QString::fromLatin1(lineNames[line]), this);
        name->setAlignment(Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(name, first, cLine);
        for (int s = 0; s < places; ++s) {
            SlotLabel* slot = nullptr;
            if (line == kGK)
                slot = labGK = new SlotLabel(this, {kGK, 0}, QStringLiteral("labGK"), this);
            else if (line == kSW)
                slot = labSW = new SlotLabel(this, {kSW, 0}, QStringLiteral("labSW"), this);
            else {
                // The slot names follow the line, as in labDF0 to labDF4, and are stored by index
                // in the matching array.
                const QString n = QStringLiteral("lab") + QLatin1String(lineNames[line]) + QString::number(s);
                slot = new SlotLabel(this, {line, s}, n, this);
                (line == kDF ? labDF : line == kMF ? labMF : labFW)[s] = slot;
            }
            grid->addWidget(slot, row++, cSlot);
        }
        const QString n = QString::number(line);
        labST1[line] = Figure(QStringLiteral("labST1") + n, this);
        labST2[line] = Figure(QStringLiteral("labST2") + n, this);
        labTotal[line] = Figure(QStringLiteral("labTotal") + n, this);
        grid->addWidget(labST1[line], first, cST1);
        grid->addWidget(labST2[line], first, cST2);
        grid->addWidget(labTotal[line], first, cTotal);
        // Adjustment and BW/CR figures exist only from kDF upward; for GK and SW the array entries
        // stay null and ShowBoard's label helper skips them.
        if (line >= kDF) {
            labAdjust[line] = Figure(QStringLiteral("labAdjust") + n, this);
            labBWCR[line] = Figure(QStringLiteral("labBWCR") + n, this);
            grid->addWidget(labAdjust[line], first, cAdj);
            grid->addWidget(labBWCR[line], first, cBWCR);
        }
        // Each entry box is 30 pixels wide and centred in its column on the line's first row.
        auto entry = [this, grid, first](const QString& name, int column) {
            auto* box = NewFieldBox(name, "Match.Entry", this);
            box->setAlignment(Qt::AlignCenter);
            box->setFixedWidth(30);
            grid->addWidget(box, first, column, Qt::AlignCenter);
            return box;
        };
        // HAD and captain boxes exist only from kDF upward; BuildEntries applies the same test,
        // and ShowBoard's box helper skips the null GK and SW entries.
        if (line >= kDF) {
            txtHAD[line] = entry(QStringLiteral("txtHAD") + n, cHAD);
            txtCapt[line] = entry(QStringLiteral("txtCapt") + n, cCapt);
        }
        txtAgg[line] = entry(QStringLiteral("txtAgg") + n, cAgg);
        txtMP[line] = entry(QStringLiteral("txtMP") + n, cMP);
    }
    // The caption is plural when the board has more than one bench place.
    auto* subName = new QLabel(m_board.SubSlots > 1 ? QStringLiteral("Subs") : QStringLiteral("Sub"), this);
    subName->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(subName, row, cLine);
    // At most kLineSlots bench places are built even if SubSlots is larger; place 0 goes to labSub
    // and places 1 onward to labSubMore[s - 1].
    for (int s = 0; s < m_board.SubSlots && s < kLineSlots; ++s) {
        // One bench place keeps the plain name; a bench of five is a control array.
        const QString n = m_board.SubSlots > 1 ? QStringLiteral("labSub") + QString::number(s) : QStringLiteral("labSub");
        auto* slot = new SlotLabel(this, {kSub, s}, n, this);
        (s == 0 ? labSub : labSubMore[s - 1]) = slot;
        grid->addWidget(slot, row++, cSlot);
    }

    // The picked count and the four availability figures share the row after the last bench place.
    labPicked = new QLabel(this);
    labPicked->setObjectName(QStringLiteral("labPicked"));
    grid->addWidget(labPicked, row, cSlot);
    auto* availableCaption = new QLabel(QStringLiteral("Available"), this);
    availableCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(availableCaption, row, cBWCR);
    labHadAvail = Figure(QStringLiteral("labHadAvail"), this);
    labCaptainAvail = Figure(QStringLiteral("labCaptainAvail"), this);
    labAggAvail = Figure(QStringLiteral("labAggAvail"), this);
    labMpAvail = Figure(QStringLiteral("labMpAvail"), this);
    grid->addWidget(labHadAvail, row, cHAD);
    grid->addWidget(labCaptainAvail, row, cCapt);
    grid->addWidget(labAggAvail, row, cAgg);
    grid->addWidget(labMpAvail, row, cMP);

    // Right: formation and the bonuses.
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Formation"), this));
    labFormation = Figure(QStringLiteral("labFormation"), this);
    right->addWidget(labFormation);
    chkOffSide = new QCheckBox(QStringLiteral("Offside trap"), this);
    chkOffSide->setObjectName(QStringLiteral("chkOffSide"));
    connect(chkOffSide, &QCheckBox::clicked, this, [this](bool checked) {
        m_board.chkOffSide.Checked = checked;
        m_board.chkOffSide_Click();
        Changed();
    });
    chkPositive = new QCheckBox(QStringLiteral("Positive style"), this);
    chkPositive->setObjectName(QStringLiteral("chkPositive"));
    connect(chkPositive, &QCheckBox::clicked, this, [this](bool checked) {
        m_board.chkPositive.Checked = checked;
        m_board.chkPositive_Click();
        Changed();
    });
    right->addWidget(chkOffSide);
    right->addWidget(chkPositive);
    right->addWidget(new QLabel(QStringLiteral("Bonuses"), this));
    labBonus = new MeasuredLabel(this);
    labBonus->setObjectName(QStringLiteral("labBonus"));
    labBonus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labBonus->setMinimumSize(190, 100);
    labBonus->setWordWrap(true);
    labBonus->setFrameShape(QFrame::Panel);
    labBonus->setFrameShadow(QFrame::Sunken);
    right->addWidget(labBonus);
    right->addStretch(1);
    // SideColumn, BelowGrid and ButtonRow are kept so that an owner can add its own widgets to
    // these layouts after construction.
    SideColumn = right;

    auto* middle = new QVBoxLayout;
    middle->addLayout(grid);
    BelowGrid = new QHBoxLayout;
    middle->addLayout(BelowGrid);
    middle->addStretch(1);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(left, 0);
    top->addLayout(middle, 1);
    top->addLayout(right, 0);
    ButtonRow = buttons;

    // The entries are wired before the first show, so the initial ShowBoard fills every widget
    // from the board's state.
    BuildEntries();
    ShowBoard();
}

SelectionBoardView::~SelectionBoardView()
{
    // Deleting a focused box moves the focus: no handler may reach the half-gone board then.
    m_alive = false;
    // The children are deleted here, after m_alive is cleared and while m_board is still
    // reachable, rather than later in the QWidget base destructor.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void SelectionBoardView::BuildEntries()
{
    for (int line = 0; line < 5; ++line) {
        if (line >= kDF) {
            // Each field is reached through a lambda that returns a reference, so the handlers
            // always read and write the board's current state for that line rather than a copy.
            WireEntry(txtHAD[line], [this, line] { m_board.txtHAD_Validate(line); },
                      [this, line]() -> QColor& { return m_board.txtHAD[line].Back; },
                      [this, line]() -> QString& { return m_board.txtHAD[line].Text; });
            WireEntry(txtCapt[line], [this, line] { m_board.txtCapt_Validate(line); },
                      [this, line]() -> QColor& { return m_board.txtCapt[line].Back; },
                      [this, line]() -> QString& { return m_board.txtCapt[line].Text; });
        }
        WireEntry(txtAgg[line], [this, line] { m_board.ValidateAggression(line, true); },
                  [this, line]() -> QColor& { return m_board.txtAgg[line].Back; },
                  [this, line]() -> QString& { return m_board.txtAgg[line].Text; });
        WireEntry(txtMP[line], [this, line] { m_board.ValidateMPs(line, true); },
                  [this, line]() -> QColor& { return m_board.txtMP[line].Back; },
                  [this, line]() -> QString& { return m_board.txtMP[line].Text; });
    }
}

void SelectionBoardView::WireEntry(QLineEdit* box, std::function<void()> leave, std::function<QColor&()> back,
                                   std::function<QString&()> text)
{
    // textEdited fires only on the manager's typing, not on ShowBoard's setText, so each keystroke
    // goes straight into the board's text without any validation.
    connect(box, &QLineEdit::textEdited, this, [text](const QString& t) { text() = t; });
    // The filter is parented to the box, so it is owned and deleted by the box.
    box->installEventFilter(new EntryFilter(
        box,
        [this, back] {
            // m_alive is false after Detach or once the destructor has started, so neither
            // callback touches the board then.
            if (!m_alive)
                return;
            // On focus-in the box's background in the board becomes SystemWindow(), and only the
            // widgets are reshown; boardChanged is not emitted.
            back() = SystemWindow();
            ShowBoard();
        },
        [this, box, leave, text] {
            if (!m_alive)
                return;
            // The box's final text is copied into the board before the validator runs, so
            // validation works on exactly what the box shows. Changed then shows any correction
            // and tells the owner.
            text() = box->text();
            leave();
            Changed();
        }));
}

void SelectionBoardView::Changed()
{
    // The widgets are updated before the signal, so any slot on boardChanged sees them already
    // matching the board.
    ShowBoard();
    emit boardChanged();
}

SlotLabel* SelectionBoardView::SlotWidget(const BoardPlace& place) const
{
    // The slot is clamped to the range 0 to kLineSlots - 1, so GK and SW ignore it. Any line
    // without a slot widget, including kSquadList, gives null.
    const int s = std::clamp(place.Slot, 0, kLineSlots - 1);
    switch (place.Line) {
    case kGK: return labGK;
    case kSW: return labSW;
    case kDF: return labDF[s];
    case kMF: return labMF[s];
    case kFW: return labFW[s];
    case kSub: return s == 0 ? labSub : labSubMore[s - 1];
    default: return nullptr;
    }
}

void SelectionBoardView::Paint(QWidget* widget, const QColor& colour)
{
    // Paint skips a widget whose cached colour already matches, so PaintBack runs and the property
    // is touched only when the colour changes.
    const auto at = m_painted.constFind(widget);
    if (at != m_painted.cend() && *at == colour)
        return;
    PaintBack(widget, colour);
    m_painted.insert(widget, colour);
}

void SelectionBoardView::ShowBoard()
{
    const SelectionBoard& b = m_board;
    // Text is set only when it differs, which avoids a relayout on every show; null labels, the
    // rows that have no such figure, are skipped.
    auto label = [this](QLabel* w, const LabelState& s) {
        if (!w)
            return;
        if (w->text() != s.Text)
            w->setText(s.Text);
        Paint(w, s.Back);
        w->setVisible(s.Visible);
    };
    auto box = [this](QLineEdit* w, const BoxState& s) {
        if (!w)
            return;
        const QSignalBlocker block(w);
        if (w->text() != s.Text)
            w->setText(s.Text);
        Paint(w, s.Back);
        w->setEnabled(s.Enabled);
    };
    // Unlike the other helpers this one has no null test; it is called only with the two check
    // boxes that the constructor always creates.
    auto check = [](QCheckBox* w, const CheckState& s) {
        const QSignalBlocker block(w);
        w->setChecked(s.Checked);
        w->setEnabled(s.Enabled);
        w->setVisible(s.Visible);
    };

    {
        const QSignalBlocker block(cboTypes);
        cboTypes->setCurrentIndex(b.cboTypes.Index);
    }
    {
        const QSignalBlocker block(lstSquad);
        QStringList shown;
        for (int i = 0; i < lstSquad->count(); ++i)
            shown << lstSquad->item(i)->text();
        // The list is rebuilt only when its texts change, and the current row is restored by text.
        // A player who has left the list, for example one dropped into a slot, leaves no row
        // selected.
        if (shown != b.lstSquad) {
            const QString current = lstSquad->currentItem() ? lstSquad->currentItem()->text() : QString();
            lstSquad->clear();
            lstSquad->addItems(b.lstSquad);
            const int keep = b.lstSquad.indexOf(current);
            if (keep >= 0)
                lstSquad->setCurrentRow(keep);
        }
    }
    // Each place the board reports gets its caption and background copied onto its slot label.
    for (const BoardPlace& place : m_board.Slots()) {
        SlotLabel* w = SlotWidget(place);
        const SlotState& s = b.SlotAt(place);
        if (w->text() != s.Caption)
            w->setText(s.Caption);
        Paint(w, s.Back);
    }
    // The picked count is always visible and keeps the system background.
    label(labPicked, {b.labPicked.Text, QColor(), true});
    cmdAutoSelect->setText(b.cmdAutoSelectCaption);
    for (int line = 0; line < 5; ++line) {
        label(labST1[line], b.labST1[line]);
        label(labST2[line], b.labST2[line]);
        label(labTotal[line], b.labTotal[line]);
        label(labAdjust[line], b.labAdjust[line]);
        label(labBWCR[line], b.labBWCR[line]);
        box(txtAgg[line], b.txtAgg[line]);
        box(txtMP[line], b.txtMP[line]);
        box(txtHAD[line], b.txtHAD[line]);
        box(txtCapt[line], b.txtCapt[line]);
    }
    // CR LF between the texts; the last one ends the label.
    LabelState bonus = b.labBonus;
    // For example, "A\r\nB\r\n" becomes "A\nB", so no empty last line shows in the label.
    bonus.Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (bonus.Text.endsWith(QLatin1Char('\n')))
        bonus.Text.chop(1);
    label(labBonus, bonus);
    label(labFormation, b.labFormation);
    check(chkOffSide, b.chkOffSide);
    check(chkPositive, b.chkPositive);
    label(labAggAvail, b.labAggAvail);
    label(labMpAvail, b.labMpAvail);
    label(labCaptainAvail, b.labCaptainAvail);
    label(labHadAvail, b.labHadAvail);
}

} // namespace match
