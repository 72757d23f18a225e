/*
 * Runs the scouting department window's state. Each trip slot is a bundle of references into
 * parallel arrays indexed from 1 to kTrips, and the shared slot rules of ScoutSlot work on it.
 * Trips move between the department and the Coaching & Scouting tab by copying slots, which
 * matches teams by their text. They move between the department and the team file through
 * LoadScoutingTrips and SaveScoutingTrips. The super-scout notice reads the team file again each
 * time it is shown, and the .asc label and both view buttons follow whether gAscFile names an
 * existing file.
 */
#include "club/ScoutingDept.h"

#include "club/ClubSignals.h"
#include "club/CoachingBoard.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "platform/Cp1252.h"

#include <QFileInfo>

namespace club {

ScoutingDeptBoard::ScoutingDeptBoard()
{
    // Element 0 of each array stays unused, because slots are numbered from 1.
    for (int i = 1; i <= kTrips; ++i)
        InitScoutSlot(Slot(i));
    labSuperScout.Text = QStringLiteral("You have a super-scout !!");
    labASC.Text = QStringLiteral("Asc file located and available");
    labASC.Paint = LightYellow();
}

ScoutSlotRef ScoutingDeptBoard::Slot(int index)
{
    // Index must be 1 to kTrips for a live slot. The references point into this board, so the
    // result stays valid only while the board exists.
    return {cmdScout[index],    txtScout[index],      cboScoutTeam[index], txtScoutAt[index],
            cboScoutOpp[index], cboScoutVenue[index], txtExtraInfo[index], labScoutDesc[index]};
}

void ScoutingDeptBoard::InitScoutingDept(CoachingBoard* fromTab)
{
    for (int i = 1; i <= kTrips; ++i) {
        // The lists are filled before the copy because CopyScoutSlot matches teams by text, and it
        // can only find a team that this board's lists already hold.
        FillScoutTeamList(cboScoutTeam[i]);
        FillScoutTeamList(cboScoutOpp[i]);
    }
    if (fromTab) {
        CoachingBoard& tab = *fromTab;
        txtTactical.Set(tab.txtTactical.Text);
        for (int i = 1; i <= kTrips; ++i) {
            CopyScoutSlot(tab.Slot(i), Slot(i));
            // The tab's venue state is its own; the department lays the slot out itself.
            if (ScoutTeamListMode())
                setScoutControls(i);
            else
                SetFreeTextScoutControls(Slot(i));
        }
    }
    // These run with or without a tab, so a board prepared for a Match tab also shows the current
    // .asc and super-scout state.
    ShowAscFound();
    ShowSuperScout();
}

void ScoutingDeptBoard::CopyScoutingToTab1(CoachingBoard& tab)
{
    tab.txtTactical.Set(txtTactical.Text);
    for (int i = 1; i <= kTrips; ++i) {
        CopyScoutSlot(Slot(i), tab.Slot(i));
        // In free-text mode the tab keeps its own layout, which its save relies on.
        if (ScoutTeamListMode())
            tab.setScoutControls(i);
    }
}

void ScoutingDeptBoard::LoadScoutingOrders()
{
    // TacticalPloys is kept in the Financial section, and a missing key reads as "0".
    txtTactical.Set(IniRead(gTeamFile, QStringLiteral("Financial"), QStringLiteral("TacticalPloys"), QStringLiteral("0")));
    ShowSuperScout();
    LoadScoutingTrips([this](int i) { return Slot(i); });
}

void ScoutingDeptBoard::SaveScoutingOrders()
{
    IniWrite(gTeamFile, QStringLiteral("Financial"), QStringLiteral("TacticalPloys"), txtTactical.Text);
    SaveScoutingTrips([this](int i) { return Slot(i); });
}

void ScoutingDeptBoard::setScoutControls(int index) { SetScoutControls(Slot(index), index); }
QString ScoutingDeptBoard::cmdScout_Click(int index) { return CycleScoutType(Slot(index), index); }
void ScoutingDeptBoard::txtScout_Validate(int index)
{
    txtScout[index].Set(platform::ToUpperCp1252(txtScout[index].Text));
}

void ScoutingDeptBoard::txtScoutAt_Validate(int index)
{
    txtScoutAt[index].Set(platform::ToUpperCp1252(txtScoutAt[index].Text));
}
void ScoutingDeptBoard::txtScout_GotFocus(int index) { txtScout[index].Paint = WindowBack(); }
void ScoutingDeptBoard::txtScoutAt_GotFocus(int index) { txtScoutAt[index].Paint = WindowBack(); }

void ScoutingDeptBoard::ShowSuperScout()
{
    // The comparison ignores case, so "Yes" shows the notice. A missing key reads as "No" and
    // hides it.
    labSuperScout.Visible =
        platform::ToUpperCp1252(IniRead(gTeamFile, QStringLiteral("ThisSession"), QStringLiteral("SuperScout"),
                                        QStringLiteral("No"))) == QLatin1String("YES");
}

// An empty path names no file, so it is not located.
void ScoutingDeptBoard::ShowAscFound()
{
    // QFileInfo::isFile is false for a directory or a missing path, so only an existing regular
    // file counts as located.
    const bool found = !gAscFile.isEmpty() && QFileInfo(gAscFile).isFile();
    labASC.Text = found ? QStringLiteral("ASC file located and available") : QStringLiteral("ASC file - not located");
    labASC.Paint = found ? LightYellow() : Orange();
    cmdViewAscEnabled = cmdViewTruncatedEnabled = found;
}

void ScoutingDeptBoard::ShowStoredAscState()
{
    // Unlike ShowAscFound, this tells an empty path and a path with no file apart with two
    // different lines. Both are painted orange, with the view buttons off.
    bool found = false;
    if (gAscFile.isEmpty()) {
        labASC.Text = QStringLiteral("ASC file has not been saved");
    } else if (!QFileInfo(gAscFile).isFile()) {
        labASC.Text = QStringLiteral("ASC file is not located");
    } else {
        labASC.Text = QStringLiteral("ASC file located and available");
        found = true;
    }
    labASC.Paint = found ? LightYellow() : Orange();
    cmdViewAscEnabled = cmdViewTruncatedEnabled = found;
}

void ScoutingDeptBoard::ScoutSaveSettings() const { Log.SaveWhenChanged(gAuxFile); }

QString TruncatedAscText(const QStringList& lines, int session)
{
    // A line starts the text only if, after trimming, it equals the whole marker, so session 1
    // does not match "SESSION 12".
    const QString wanted = QStringLiteral("SESSION ") + QString::number(session);
    QString kept;
    bool found = false;
    for (const QString& line : lines) {
        // Once found is true it stays true, so every later line is kept, later session markers
        // included, and the marker line is kept untrimmed. For example, session 3 with the lines
        // "A", " SESSION 3" and "B" gives " SESSION 3\r\nB\r\n\r\n".
        if (!found && line.trimmed() == wanted)
            found = true;
        if (found)
            kept += line + QStringLiteral("\r\n");
    }
    return found ? kept + QStringLiteral("\r\n") : QString();
}

} // namespace club
