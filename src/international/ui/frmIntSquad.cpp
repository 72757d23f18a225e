/*
 * Builds the international squad's match tab around an intl::IntSquadBoard model. The constructor
 * lays out an info row (opponent, weather, message), a SelectionBoardView over the board with an
 * added Unpick All button, a marking panel and a template group, then wires their signals.
 * Handlers that change the board call ShowAll afterwards, which repaints the view and then copies
 * the board's label texts and colours into the widgets. LoadOrders reads the board once until
 * ResetForm replaces it and clears the flag. SaveOrders writes the match section, plus the fixture
 * file when fixtures are loaded.
 */
#include "international/ui/frmIntSquad.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/ui/GenericControls.h"
#include "fixtures/FixtureFile.h"
#include "match/TeamTemplates.h"
#include "match/ui/MarkingPanel.h"
#include "match/ui/frmTemplate.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace match;

frmIntSquad::frmIntSquad(QWidget* parent) : TabForm(QStringLiteral("frmIntSquad"), parent)
{
    labOpponent = NewNamed<QLabel>(QStringLiteral("labOpponent"), this);
    // The bold copy of labOpponent's default font is reused for labMessage below.
    QFont bold = labOpponent->font();
    bold.setBold(true);
    labOpponent->setFont(bold);
    labWeather = NewNamed<QLabel>(QStringLiteral("labWeather"), this);
    labWeather->setFrameShape(QFrame::Panel);
    labWeather->setFrameShadow(QFrame::Sunken);
    labWeather->setMinimumWidth(120);
    labMessage = NewNamed<QLabel>(QStringLiteral("labMessage"), this);
    labMessage->setFont(bold);

    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(new QLabel(QStringLiteral("Opponents :"), this));
    infoRow->addWidget(labOpponent);
    infoRow->addSpacing(12);
    infoRow->addWidget(NewHelpLabel(QStringLiteral("labWeatherHelp"), QStringLiteral("Weather"),
                                    QStringLiteral("weather_and_pitch_effects:start"), this));
    infoRow->addWidget(labWeather);
    infoRow->addSpacing(12);
    infoRow->addWidget(labMessage, 1);
    infoRow->addWidget(NewHelpLabel(QStringLiteral("labGafferlyHelp"), QStringLiteral("Help"),
                                    QStringLiteral("gafferlyhelp:start"), this));

    // The view is built over m_board, so m_board must outlive every widget that shows it; the
    // destructor relies on this.
    m_view = new SelectionBoardView(m_board, this);
    cmdUnpick = NewNamed<QPushButton>(QStringLiteral("cmdUnpick"), QStringLiteral("&Unpick All"), this);
    // Index 1 places Unpick All second in the view's button row.
    m_view->ButtonRow->insertWidget(1, cmdUnpick);

    // The panel is handed ShowAll so that a marking change repaints the whole tab, not just the
    // panel.
    auto* marking = new MarkingPanel(m_board, [this] { ShowAll(); }, this);
    // These public pointers alias widgets owned by the marking panel; the form does not create or
    // delete them.
    chkZonal = marking->chkZonal;
    labMarker = marking->labMarker;
    labMarked = marking->labMarked;
    cboMarker = marking->cboMarker;
    cboMarkType = marking->cboMarkType;
    txtMarked = marking->txtMarked;
    m_view->BelowGrid->addWidget(marking, 1);

    auto* templates = new QGroupBox(QStringLiteral("Templates"), this);
    auto* tbox = new QVBoxLayout(templates);
    cmdSaveTemplate = NewNamed<QPushButton>(QStringLiteral("cmdSaveTemplate"), QStringLiteral("&Save"), templates);
    cmdLoadTemplate = NewNamed<QPushButton>(QStringLiteral("cmdLoadTemplate"), QStringLiteral("&Load"), templates);
    cmdDeleteTemplate = NewNamed<QPushButton>(QStringLiteral("cmdDeleteTemplate"), QStringLiteral("D&elete"), templates);
    tbox->addWidget(cmdSaveTemplate);
    tbox->addWidget(cmdLoadTemplate);
    tbox->addWidget(cmdDeleteTemplate);
    tbox->addStretch(1);
    m_view->BelowGrid->addWidget(templates, 0);

    auto* page = new QVBoxLayout(this);
    page->addLayout(infoRow);
    page->addWidget(m_view, 1);

    // A change made inside the view refreshes only the match labels and the marking panel; the
    // view is not re-shown here.
    connect(m_view, &SelectionBoardView::boardChanged, this, &frmIntSquad::ShowMatchControls);
    connect(cmdUnpick, &QPushButton::clicked, this, [this] {
        m_board.cmdUnpick_Click();
        ShowAll();
    });
    connect(cmdSaveTemplate, &QPushButton::clicked, this, &frmIntSquad::cmdSaveTemplate_Click);
    connect(cmdLoadTemplate, &QPushButton::clicked, this, &frmIntSquad::cmdLoadTemplate_Click);
    connect(cmdDeleteTemplate, &QPushButton::clicked, this, &frmIntSquad::cmdDeleteTemplate_Click);
    // m_marking must be set before the ShowAll below, because ShowMatchControls dereferences it.
    m_marking = marking;
    ShowAll();
}

frmIntSquad::~frmIntSquad()
{
    // The widgets go first, while the board they show still exists.
    m_view->Detach();
    // The direct child widgets are deleted here because members such as m_board are destroyed as
    // soon as this body returns, before ~QWidget would delete the children itself.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void frmIntSquad::LoadOrders()
{
    // One load per visit: the tab is a new window each time.
    if (m_loadedOnce)
        return;
    // The flag is set before loading, so a second call returns at once even while the first is
    // still loading.
    m_loadedOnce = true;
    m_board.Load();
    ShowAll();
}

void frmIntSquad::ResetForm()
{
    // A default board replaces the loaded one, and clearing the flag lets the next LoadOrders read
    // the team file again.
    m_board = intl::IntSquadBoard();
    m_loadedOnce = false;
    ForgetWidgetEdits(this, m_view);
}

void frmIntSquad::SaveOrders()
{
    m_board.SaveMatchOrders();
    // The fixture file is written only when a fixture list is loaded.
    if (gFixturesLoaded)
        SaveFixtureFile(true);
}

void frmIntSquad::Form_Activate()
{
    platform::SetNormalPointer();
    platform::SetStatusText(QString());
}

void frmIntSquad::cmdSaveTemplate_Click()
{
    m_board.SaveTemplate();
    ShowAll();
}

void frmIntSquad::cmdLoadTemplate_Click()
{
    // Nothing is repainted when no template was loaded.
    if (LoadChosenTemplate(m_board))
        ShowAll();
}

// The board is not passed to the delete, so nothing on the tab is repainted.
void frmIntSquad::cmdDeleteTemplate_Click() { DeleteChosenTemplate(); }

void frmIntSquad::ShowAll()
{
    // The board view is shown first, then the labels and marking panel that sit beside it.
    m_view->ShowBoard();
    ShowMatchControls();
}

void frmIntSquad::ShowMatchControls()
{
    const intl::IntSquadBoard& b = m_board;
    labOpponent->setText(b.labOpponent.Text);
    labWeather->setText(b.labWeather.Text);
    // The weather label's background comes from the board as well as its text.
    PaintBack(labWeather, b.labWeather.Back);
    labMessage->setText(b.labMessage.Text);
    m_marking->ShowBoard();
}
