/*
 * Builds the widgets of one scouting slot, lays them out, binds them to a slot's control states
 * and shows those states on them. The constructor names every widget with the slot's index as a
 * suffix. It stacks the type button, team box and combo, versus label, versus box and opponents
 * combo in a four-column grid, and puts the extra-info box, K label and venue combo on the last
 * row. Show passes each combo its own ShownEntries, so a repeated show compares the state's
 * entries with those last shown on that combo, not with another combo's.
 */
#include "club/ui/ScoutSlotView.h"

#include "club/ui/ClubWidgets.h"
#include "core/ui/GenericControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace club {

namespace {

// The box comes from NewFieldBox for the given field; only the tooltip is added here.
QLineEdit* NewSlotBox(const QString& name, platform::FieldId field, const QString& tip, QWidget* parent)
{
    auto* box = NewFieldBox(name, field, parent);
    box->setToolTip(tip);
    return box;
}

} // namespace

ScoutSlotView::ScoutSlotView(int index, bool digitsOnlyExtraInfo, QWidget* parent) : QWidget(parent)
{
    // For example, index 2 gives the names ScoutSlot2, txtScout2 and cboScoutTeam2.
    const QString n = QString::number(index);
    setObjectName(QStringLiteral("ScoutSlot") + n);
    cmdScout = NewNamed<QPushButton>(QStringLiteral("cmdScout") + n, QStringLiteral("Scouting (Team)"), this);
    cmdScout->setToolTip(QStringLiteral("Click button to move between scouting options"));
    txtScout = NewSlotBox(QStringLiteral("txtScout") + n, "Orders.ScoutTeam", QStringLiteral("Team to scout..."), this);
    cboScoutTeam = NewNamed<QComboBox>(QStringLiteral("cboScoutTeam") + n, this);
    cboScoutTeam->setToolTip(QStringLiteral("Team to scout..."));
    labScoutDesc = NewNamed<QLabel>(QStringLiteral("labScoutDesc") + n, QStringLiteral("Versus :"), this);
    txtScoutAt = NewSlotBox(QStringLiteral("txtScoutAt") + n, "Orders.ScoutAt",
                            QStringLiteral("Opponents or player name ?"), this);
    cboScoutOpp = NewNamed<QComboBox>(QStringLiteral("cboScoutOpp") + n, this);
    cboScoutOpp->setToolTip(QStringLiteral("Playing which opponents?"));
    // The digits-only choice selects the field Orders.ScoutInfo; otherwise the field is
    // Orders.ScoutExtra.
    txtExtraInfo = NewSlotBox(QStringLiteral("txtExtraInfo") + n,
                              digitsOnlyExtraInfo ? platform::FieldId("Orders.ScoutInfo")
                                                  : platform::FieldId("Orders.ScoutExtra"),
                              QStringLiteral("Extra cash used for info..."), this);
    txtExtraInfo->setMaximumWidth(50);
    labScoutK = NewNamed<QLabel>(QStringLiteral("labScoutK") + n, QStringLiteral("K"), this);
    cboScoutVenue = NewNamed<QComboBox>(QStringLiteral("cboScoutVenue") + n, this);
    cboScoutVenue->setToolTip(QStringLiteral("Venue..."));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Rows 0 to 5 each span all four columns; row 6 holds four cells, one per column.
    grid->addWidget(cmdScout, 0, 0, 1, 4);
    grid->addWidget(txtScout, 1, 0, 1, 4);
    grid->addWidget(cboScoutTeam, 2, 0, 1, 4);
    grid->addWidget(labScoutDesc, 3, 0, 1, 4);
    grid->addWidget(txtScoutAt, 4, 0, 1, 4);
    grid->addWidget(cboScoutOpp, 5, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Extra Info / Venue :"), this), 6, 0);
    grid->addWidget(txtExtraInfo, 6, 1);
    grid->addWidget(labScoutK, 6, 2);
    grid->addWidget(cboScoutVenue, 6, 3);

    // Only the team box and the versus box type in upper case; the extra-info box keeps what is
    // typed.
    InstallUpperCaseKeys(txtScout);
    InstallUpperCaseKeys(txtScoutAt);
}

void ScoutSlotView::Bind(ScoutSlotRef s, std::function<void()> typeClick)
{
    // The button and the two labels get no state binding: the button only runs TypeClick, and the
    // labels are shown, never edited.
    club::Bind(txtScout, s.txtScout);
    club::Bind(txtScoutAt, s.txtScoutAt);
    club::Bind(txtExtraInfo, s.txtExtraInfo);
    club::Bind(cboScoutTeam, s.cboScoutTeam);
    club::Bind(cboScoutOpp, s.cboScoutOpp);
    club::Bind(cboScoutVenue, s.cboScoutVenue);
    connect(cmdScout, &QPushButton::clicked, this, std::move(typeClick));
}

void ScoutSlotView::Show(ScoutSlotRef s)
{
    // labScoutK is never updated, so its "K" caption stays as the constructor set it.
    ShowButton(cmdScout, s.cmdScout);
    ShowBox(txtScout, s.txtScout);
    ShowBox(txtScoutAt, s.txtScoutAt);
    ShowBox(txtExtraInfo, s.txtExtraInfo);
    ShowCombo(cboScoutTeam, s.cboScoutTeam, &m_teamShown);
    ShowCombo(cboScoutOpp, s.cboScoutOpp, &m_oppShown);
    ShowCombo(cboScoutVenue, s.cboScoutVenue, &m_venueShown);
    ShowLabel(labScoutDesc, s.labScoutDesc);
}

} // namespace club
