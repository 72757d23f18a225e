#pragma once
// What the counting drivers share: the boxes answered, the team and fixture list they count on,
// and a program folder of their own.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/Settings.h"
#include "platform/System.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

// What a driver counts lies between these; without callgrind's header they do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace count {

// Every box is answered with its keeping answer (or Ok), but those of the operation counted:
// the change of session is agreed to, the reset confirmed with each fact of the session it asks
// (coaching, a match played) answered Yes. The boxes are noted and printed after the count: a
// case that asks what it should not is no measure of the plain operation.
class Answer : public platform::ModalHandler {
public:
    std::map<QString, int> asked;  // the first line of each box, and how often

    void Print() const
    {
        for (const auto& [heading, times] : asked)
            std::fprintf(stderr, "box x%d: %s\n", times, qPrintable(heading));
    }

private:
    int msgBox(const QString& prompt, int style, const QString&) override
    {
        ++asked[prompt.section(QLatin1Char('\r'), 0, 0)];
        if (prompt.startsWith(QLatin1String("CHANGE SESSION")) || prompt.startsWith(QLatin1String("ARE YOU SURE ?")))
            return platform::vbYes;
        const int keep = platform::KeepingAnswerOf(style);
        if (keep == platform::vbStop)
            return platform::vbYes;
        return keep ? keep : platform::vbOK;
    }
    QString inputBox(const QString& prompt, const QString&, const QString& text, bool* ok) override
    {
        ++asked[prompt.section(QLatin1Char('\r'), 0, 0)];
        if (ok)
            *ok = true;
        return text;
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog*, platform::FormKeep) override { return 0; }
};

// A team of the league with Players players, the session's seven matches filled, and 150 keys
// of a section the keys case changes. Every CoachedEvery-th player has a level above his base
// level, which the session reset asks about.
inline QByteArray Team(int players, int sessions, int coachedEvery = 1)
{
    QByteArray t = "[League]\r\nLeagueName=NORTHERN\r\nNoSessions=" + QByteArray::number(sessions) +
                   "\r\nNoMatches=7\r\nNoDivisions=4\r\nNoTeams=12\r\nNoPlayers=" + QByteArray::number(players) +
                   "\r\nMaxAggression=10\r\nMinAggression=4\r\nMaxMP=10\r\nMaxApp=8\r\nMaxUnqualApp=5\r\n"
                   "TransferDeadLine=13\r\n\r\n[Team]\r\nTeamName=ROVERS\r\nTeamNo=7\r\nDivision=2\r\nSessionNo=4\r\n"
                   "CaptainPlayerNo=7 PLAYER7\r\nPenaltyPlayerNo=9 PLAYER9\r\n\r\n[Squad Details]\r\n";
    for (int p = 1; p <= players; ++p)
        t += QByteArray::number(p) + ",PLAYER" + QByteArray::number(p) + ",24," + (p % coachedEvery ? "11" : "12") +
             ",11,P/S,MF,----,0,,12,1,4,0,1.5,20,6,0,0,88,3,0,0,ENG,1,0,7,12/07,No,No,N,No\r\n";
    t += "\r\n[Managerial Statement]\r\nWe go again.\r\n\r\n[Press Messages]\r\nNone.\r\n\r\n";
    for (int m = 1; m <= 7; ++m) {
        t += "[Match" + QByteArray::number(m) + "]\r\nOpponent=UNITED" + QByteArray::number(m) +
             "\r\nCompetition=LEAGUE\r\nVenue=HOME\r\nLeaguePos=3\r\nOffside=No\r\nZonalMarking=No\r\n";
        for (int k = 0; k <= 4; ++k)
            t += "Aggression" + QByteArray::number(k) + "=2\r\nMPs" + QByteArray::number(k) + "=1\r\n";
        t += "Team=010022032042052063073083093104114125\r\nPlayingStyle=Normal\r\nMarker1=2 PLAYER2\r\nMarking1=9\r\n\r\n";
    }
    t += "[Notes]\r\n";
    for (int k = 1; k <= 150; ++k)
        t += "Note" + QByteArray::number(k) + "=before\r\n";
    t += "\r\n[ThisSession]\r\nWages=120\r\n[LastSession]\r\nLastSessionInfo=No\r\n";
    return t;
}

// Seven league matches in each session from the team's session on, up to Last.
inline QByteArray FixtureList(int last)
{
    QByteArray fxt = "[Default List]\r\nDefaultList=Fixtures.Csv\r\n\r\n[Comp Status]\r\n\r\n[Fixtures]\r\n";
    for (int s = 1; s <= last; ++s)
        for (int m = 1; m <= 7; ++m)
            fxt += QByteArray::number(s) + "," + QByteArray::number(m) + ",UNITED" + QByteArray::number(m) +
                   ",LEAGUE,,HOME,False,False," + QByteArray::number(m) + "\r\n";
    return fxt;
}

// A scratch home, so that the per-user settings of whoever runs it are not touched. Before the
// application object.
inline void UseScratchHome(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
}

// The program folder in Dir with its league settings and page definitions, the program started
// on it, and the team ROVERS with its fixture list in its data folder; the team's path.
inline QString SetUpProgram(const QTemporaryDir& dir, const QByteArray& team, const QByteArray& list)
{
    platform::SetProgramDir(dir.path());
    for (const char* name : {"Gafferly.Ini", "Gafferly.Dat"})
        QFile::copy(QStringLiteral(GAFFERLY_COUNT_DATA "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
    platform::SaveSetting(QStringLiteral("Gafferly"), QStringLiteral("Settings"), QStringLiteral("UserName"),
                          QStringLiteral("Count"));
    InitSettings();
    InitDirectories();
    DataOpenTables();
    const QString path = gDataDir + QStringLiteral("/ROVERS.Vyd");
    platform::WriteFileAtomic(path, team);
    platform::WriteFileAtomic(gDataDir + QStringLiteral("/ROVERS.Fxt"), list);
    return path;
}

} // namespace count
