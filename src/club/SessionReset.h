#pragma once
// Moving the club on to the next session once the operator's results are back: coaching,
// injuries, wages, qualification, cup results and sales made permanent after asking, the
// captain's games counted, ageing at the start of a season, and the team file rebuilt.
#include "core/NewTeamFile.h"

#include <QString>
#include <functional>
#include <optional>

namespace club {

// What the new-session dialog starts from.
struct NewSessionDefaults {
    int session = 1;  // the session that follows
    int division = 1, leaguePos = 1;
    QString teamNo, teamName, leagueName;
    int mps = 0, pps = 0, discovered = 0;
    QString derby1, derby2;
};

struct SessionResetServices {
    // Writes the tab's change; false when it could not be written (the manager was told).
    std::function<bool()> saveTabOrders;
    // The new session's details as confirmed, or nothing when the manager cancels.
    std::function<std::optional<NewTeamValues>(const NewSessionDefaults&)> askNewSession;
};

enum class ResetOutcome { NotConfirmed, Cancelled, Failed, Done };

// The whole reset. Until the team file is replaced nothing on disk changes but the tab's saved
// orders; a failure puts the squad, the fixtures and the session back as they were. Every
// question is asked before the write: Escape on one stops the reset (Cancelled), with nothing
// changed and the status line saying so. SessionCaption is the session button's caption.
ResetOutcome SessionReset(const QString& sessionCaption, const SessionResetServices& services);

// Where the team file of the finished session is kept: "ROVERS.Vyd" -> "ROVERS.Vyd.bak".
QString SessionBackupPath(const QString& teamFile);

} // namespace club
