#pragma once
// The club's log of scouting events, kept in the auxiliary file's "[ScoutingEvents]": one line
// per event, "Team|Session|Spend|TRUE|Notes", in order of team (by character code) and session.
#include <QString>
#include <QVariant>
#include <vector>

namespace club {

struct ScoutEventRec {
    QString Team;
    int Session = 0;
    bool GotNumbers = false;
    int Spend = 0;
    QString Notes;

    bool operator==(const ScoutEventRec&) const = default;
};

// Fields of a "|"-delimited line, each typed; a field the line does not reach keeps its value.
struct DelimitedField {
    enum Type { Text, Integer, Boolean } type;
    QVariant value;
};
// False when the line holds more fields than given.
bool ParseDelimitedLine(QString line, std::vector<DelimitedField>& fields);

// The log, 1-based (element 0 stays empty).
using ScoutLog = std::vector<ScoutEventRec>;

// Where a new event goes: after every event of a lower team, or of the same team and a session
// not above its own.
int ScoutEventInsertPoint(const ScoutLog& log, const QString& team, int session);

// One event's line, CR LF ended. A note or team that would not read back as typed ("|", a line
// break, a text that reads as a number or TRUE/FALSE) is written in a marked, escaped form that
// older readers skip; every other line has the plain form.
QString ScoutEventLine(const ScoutEventRec& event);
QString ScoutEventsBody(const ScoutLog& log);
// The events of a section body in their file order; lines that do not parse, or name no team,
// are left out.
std::vector<ScoutEventRec> ParseScoutEvents(const QString& body);

// The largest spend the event dialog accepts.
constexpr int kMaxScoutSpend = 999999;

// The log with its selection and changed flag, as the department window holds it.
class ScoutingLog {
public:
    ScoutingLog() : m_events(1) {}
    const ScoutLog& Events() const { return m_events; }
    int Count() const { return static_cast<int>(m_events.size()) - 1; }
    const ScoutEventRec& At(int row) const { return m_events[static_cast<std::size_t>(row)]; }
    int Selected = 0;
    bool Changed = false;

    // Inserts in order; returns the new event's row.
    int Add(const ScoutEventRec& event);
    // Removes the selected event; clears the selection.
    void DeleteSelected();
    void Clear();
    // Replaces the selected event by Event: in place when team and session stay, else moved to
    // its new place. Returns its row.
    int ReplaceSelected(const ScoutEventRec& event);

    // The auxiliary file's section into an empty log; the changed flag stays clear.
    void Load(const QString& auxFile);
    // Writes the section, only when the log changed; over another program's change to the file,
    // only on the manager's word.
    void SaveWhenChanged(const QString& auxFile) const;

private:
    ScoutLog m_events;
};

} // namespace club
