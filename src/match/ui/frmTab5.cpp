#include "match/ui/frmTab5.h"

#include "club/ui/frmScoutingDept.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

#include "core/Deployment.h"
#include "core/Generic.h"
#include "core/ui/GenericControls.h"
#include "core/ui/TabManagement.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureRules.h"
#include "fixtures/ui/frmFixtures.h"
#include "match/TeamTemplates.h"
#include "match/ui/MarkingPanel.h"
#include "match/ui/frmTemplate.h"
#include "shell/PlayerEntry.h"
#include "shell/ui/frmPlayer.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace match;

namespace {

// The opponent box calls its check when the manager leaves it.
class LeaveFilter : public QObject {
public:
    LeaveFilter(QObject* parent, std::function<void()> leave) : QObject(parent), m_leave(std::move(leave)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_leave();
        return false;
    }

private:
    std::function<void()> m_leave;
};

} // namespace

frmTab5::frmTab5(QWidget* parent) : TabForm(QStringLiteral("frmTab5"), parent)
{
    // The match.
    txtOpponent = NewFieldBox(QStringLiteral("txtOpponent"), "Match.Opponent", this);
    cboWhere = NewNamed<QComboBox>(QStringLiteral("cboWhere"), this);
    cboComp = NewNamed<QComboBox>(QStringLiteral("cboComp"), this);
    cboPos = NewNamed<QComboBox>(QStringLiteral("cboPos"), this);
    cmdGetOpponents = NewNamed<QPushButton>(QStringLiteral("cmdGetOpponents"), QStringLiteral("&Get Opponents"), this);
    cmdScoutingDept = NewNamed<QPushButton>(QStringLiteral("cmdScoutingDept"), QStringLiteral("Scouting &Dept..."),
                                            this);
    labWeather = new QLabel(this);
    labWeather->setObjectName(QStringLiteral("labWeather"));
    labWeather->setFrameShape(QFrame::Panel);
    labWeather->setFrameShadow(QFrame::Sunken);
    labWeather->setMinimumWidth(120);
    labPitchMods = new QLabel(this);
    labPitchMods->setObjectName(QStringLiteral("labPitchMods"));
    labMessage = new QLabel(this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    QFont bold = labMessage->font();
    bold.setBold(true);
    labMessage->setFont(bold);

    auto* matchRow = new QGridLayout;
    matchRow->addWidget(new QLabel(QStringLiteral("Opponent"), this), 0, 0);
    matchRow->addWidget(txtOpponent, 1, 0);
    matchRow->addWidget(new QLabel(QStringLiteral("Venue"), this), 0, 1);
    matchRow->addWidget(cboWhere, 1, 1);
    matchRow->addWidget(new QLabel(QStringLiteral("Competition"), this), 0, 2);
    matchRow->addWidget(cboComp, 1, 2);
    matchRow->addWidget(new QLabel(QStringLiteral("Opponent's standing"), this), 0, 3);
    matchRow->addWidget(cboPos, 1, 3);
    matchRow->addWidget(cmdGetOpponents, 1, 4);
    matchRow->addWidget(cmdScoutingDept, 1, 5);
    matchRow->setColumnStretch(0, 3);
    matchRow->setColumnStretch(1, 1);
    matchRow->setColumnStretch(2, 2);
    matchRow->setColumnStretch(3, 2);

    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(NewHelpLabel(QStringLiteral("labWeatherHelp"), QStringLiteral("Weather"),
                                    QStringLiteral("weather_and_pitch_effects:start"), this));
    infoRow->addWidget(labWeather);
    infoRow->addWidget(labPitchMods);
    infoRow->addSpacing(12);
    infoRow->addWidget(labMessage, 1);
    infoRow->addWidget(NewHelpLabel(QStringLiteral("labGafferlyHelp"), QStringLiteral("Help"),
                                    QStringLiteral("gafferlyhelp:start"), this));

    // The board.
    m_view = new SelectionBoardView(m_board, this);

    // Marking, beside the formation.
    m_marking = new MarkingPanel(m_board, [this] { ShowAll(); }, this);
    chkZonal = m_marking->chkZonal;
    labMarker = m_marking->labMarker;
    labMarked = m_marking->labMarked;
    cboMarker = m_marking->cboMarker;
    cboMarkType = m_marking->cboMarkType;
    txtMarked = m_marking->txtMarked;
    m_view->BelowGrid->addWidget(m_marking, 1);

    auto* templates = new QGroupBox(QStringLiteral("Templates"), this);
    auto* tbox = new QVBoxLayout(templates);
    cmdSaveTemplate = NewNamed<QPushButton>(QStringLiteral("cmdSaveTemplate"), QStringLiteral("&Save"), templates);
    cmdLoadTemplate = NewNamed<QPushButton>(QStringLiteral("cmdLoadTemplate"), QStringLiteral("&Load"), templates);
    cmdDeleteTemplate = NewNamed<QPushButton>(QStringLiteral("cmdDeleteTemplate"), QStringLiteral("D&elete"),
                                              templates);
    tbox->addWidget(cmdSaveTemplate);
    tbox->addWidget(cmdLoadTemplate);
    tbox->addWidget(cmdDeleteTemplate);
    tbox->addStretch(1);
    m_view->BelowGrid->addWidget(templates, 0);

    cmdAddPlayer = NewNamed<QPushButton>(QStringLiteral("cmdAddPlayer"), QStringLiteral("Add &Player..."), this);
    m_view->ButtonRow->addWidget(cmdAddPlayer);

    auto* page = new QVBoxLayout(this);
    page->addLayout(matchRow);
    page->addLayout(infoRow);
    page->addWidget(m_view, 1);

    // Handlers.
    connect(m_view, &SelectionBoardView::boardChanged, this, &frmTab5::ShowMatchControls);
    connect(txtOpponent, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typed letters go in as capitals.
        const int at = txtOpponent->cursorPosition();
        const QString upper = platform::ToUpperCp1252(text);
        if (upper != text) {
            txtOpponent->setText(upper);
            txtOpponent->setCursorPosition(at);
        }
        m_board.txtOpponent.Text = upper;
    });
    txtOpponent->installEventFilter(new LeaveFilter(txtOpponent, [this] { txtOpponent_Validate(); }));
    InstallSelectAllOnFocus(txtOpponent);
    connect(cboWhere, &QComboBox::activated, this, [this](int i) { m_board.cboWhere.Index = i; });
    connect(cboComp, &QComboBox::activated, this, [this](int i) { m_board.cboComp.Index = i; });
    connect(cboPos, &QComboBox::activated, this, [this](int i) {
        m_board.cboPos.Index = i;
        m_board.cboPos_Click();
        ShowAll();
    });
    connect(cmdGetOpponents, &QPushButton::clicked, this, &frmTab5::cmdGetOpponents_Click);
    connect(cmdScoutingDept, &QPushButton::clicked, this, &frmTab5::cmdScoutingDept_Click);
    connect(cmdAddPlayer, &QPushButton::clicked, this, &frmTab5::cmdAddPlayer_Click);
    connect(cmdSaveTemplate, &QPushButton::clicked, this, &frmTab5::cmdSaveTemplate_Click);
    connect(cmdLoadTemplate, &QPushButton::clicked, this, &frmTab5::cmdLoadTemplate_Click);
    connect(cmdDeleteTemplate, &QPushButton::clicked, this, &frmTab5::cmdDeleteTemplate_Click);

    ShowAll();
}

frmTab5::~frmTab5()
{
    // The widgets go first, while the board they show still exists; their last focus
    // changes reach no handler.
    m_alive = false;
    m_view->Detach();
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void frmTab5::LoadOrders()
{
    // One load per window: a new match view is a new window.
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    m_board.Load();
    ShowAll();
}

// The board is the form's whole state and loading shows all of it; only what the manager did
// on the widgets themselves is left to undo here.
void frmTab5::ResetForm()
{
    m_board = MatchBoard();
    m_loadedOnce = false;
    ForgetWidgetEdits(this, m_view);
}

void frmTab5::SaveOrders()
{
    m_board.SaveMatchOrders();
    Tag = QStringLiteral("Saved");
    if (gFixturesLoaded)
        SaveFixtureFile(true);
}

void frmTab5::Form_Unload(TabFormKey key)
{
    const bool loaded = Tag == QLatin1String("Loaded");
    TabForm::Form_Unload(key);
    // Left before its load finished: the orders are not saved, but the fixture list is, as at
    // every unload while one is loaded.
    if (!loaded && gFixturesLoaded)
        SaveFixtureFile(true);
}

void frmTab5::Form_Activate()
{
    platform::SetNormalPointer();
    if (gFrmMain)
        gFrmMain->SetStatusText(QString());
}

void frmTab5::txtOpponent_Validate()
{
    // Leaving the box as the tab is left comes after the orders were written.
    if (!m_alive || Tag != QLatin1String("Loaded"))
        return;
    m_board.txtOpponent.Text = txtOpponent->text();
    m_board.txtOpponent_Validate();
    ShowAll();
}

void frmTab5::cmdGetOpponents_Click()
{
    // The button is offered only with a fixture list; the list reloads this tab afterwards.
    if (gFixturesLoaded)
        ShowFixtureList(TabLeave::Unload);
}

// From a Match tab the department reads the scouting orders from the team file and writes them
// back itself; its event log is saved as on the Coaching & Scouting tab's way. It may make the
// fixture list, which moves or clears match orders on disk: this tab's change is written first
// and the tab is loaded again afterwards, so it never writes back orders the files have left.
void frmTab5::cmdScoutingDept_Click()
{
    TabChangeSavedForAction(TabLeave::Unload, [this](const TabSaved& saved) { ShowScoutingDept(saved); });
}

void frmTab5::ShowScoutingDept(const TabSaved&)
{
    const bool hadList = gFixturesLoaded;
    const int session = gSessionNo;
    const std::size_t count = SessionFixtures(gSessionNo).size();
    {
        frmScoutingDept dept(window());
        dept.Form_Load();
        dept.FillFixtures(false);
        dept.Board().InitScoutingDept(nullptr);
        dept.Board().LoadScoutingOrders();
        dept.Board().cmdFixturesEnabled = false;
        dept.ShowBoard();
        platform::ShowModal(&dept, platform::vbKeepItsClose);
        dept.Board().SaveScoutingOrders();
        dept.ScoutSaveSettings();
    }
    if (gFixturesLoaded != hadList || gSessionNo != session || SessionFixtures(gSessionNo).size() != count)
        BuildTabStrip(true);
    ReturnToSelectedTab();
}

void frmTab5::cmdAddPlayer_Click()
{
    platform::SetBusyPointer();
    platform::DoEvents();
    frmPlayer* dialog = PlayerDialog();
    dialog->OfferKinds({PlayerKindText(PlayerKind::Schoolboy), PlayerKindText(PlayerKind::Apprentice)});
    dialog->txtPlayer->clear();
    dialog->txtNation->clear();
    dialog->txtBWCR->setText(QStringLiteral("--/--"));
    dialog->Tag.clear();
    dialog->adjustSize();  // first shown from here, it came up before its layout had sized it
    platform::ShowModal(dialog, platform::vbKeepRejected);
    if (dialog->Tag == QLatin1String("Ok")) {
        PlayerRec p = NewPlayerRecord(dialog->Entry(), gNoMatches, gNoSessions);
        p.BWCR = QStringLiteral("--/--");
        DataPlayerText(p);
        m_board.AddDiscoveredPlayer(p);
        ShowAll();
    }
    platform::SetNormalPointer();
}

void frmTab5::cmdSaveTemplate_Click()
{
    m_board.SaveTemplate();
    ShowAll();
}

void frmTab5::cmdLoadTemplate_Click()
{
    if (LoadChosenTemplate(m_board))
        ShowAll();
}

void frmTab5::cmdDeleteTemplate_Click() { DeleteChosenTemplate(); }

void frmTab5::ShowAll()
{
    m_view->ShowBoard();
    ShowMatchControls();
}

void frmTab5::ShowMatchControls()
{
    const MatchBoard& b = m_board;
    {
        const QSignalBlocker block(txtOpponent);
        if (txtOpponent->text() != b.txtOpponent.Text)
            txtOpponent->setText(b.txtOpponent.Text);
        txtOpponent->setEnabled(b.txtOpponent.Enabled);
    }
    ShowCombo(cboWhere, b.cboWhere);
    ShowCombo(cboComp, b.cboComp);
    ShowCombo(cboPos, b.cboPos);
    cmdGetOpponents->setEnabled(b.cmdGetOpponentsEnabled);
    labWeather->setText(b.labWeather.Text);
    PaintBack(labWeather, b.labWeather.Back);
    labPitchMods->setText(b.labPitchMods.Text);
    labPitchMods->setVisible(b.labPitchMods.Visible);
    labMessage->setText(b.labMessage.Text);
    m_marking->ShowBoard();
}
