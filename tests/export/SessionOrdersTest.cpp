#include "export/ExportEnv.h"
#include "export/ExportFiles.h"
#include "export/SessionOrders.h"
#include "support/TabKeys.h"

namespace {

// The value lines of every field with this key, in file order.
QStringList FieldValues(const QByteArray& vyi, const QString& key)
{
    const QStringList lines = QString::fromLatin1(vyi).split("\r\n");
    QStringList values;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] == key)
            values << lines[i + 1];
    }
    return values;
}

} // namespace

TEST(SessionOrders, MissingEmptyAndStoredValues)
{
    QString file = FullTeamFile(1);
    file.remove("CashSent=12.50\n");
    file.remove("PlayingStyle=Positive\n");
    file.replace("SupportersClub=5\n", "SupportersClub=\n");
    file.replace("CaptainPlayerNo=7  J.SMITH\n", "CaptainPlayerNo=13 GONE\n");
    ExportEnv env(1, file);
    const SessionOrders o = ReadSessionOrders(1);
    EXPECT_FALSE(o.team.cashSent.has_value());
    EXPECT_EQ(o.supportersClub, QString(""));
    EXPECT_EQ(o.team.captain.stored, QString("13 GONE"));
    EXPECT_FALSE(o.team.captain.player.has_value());
    EXPECT_EQ(o.team.penaltyTaker.player->Name, "FORA");
    ASSERT_EQ(o.matches.size(), 1u);
    EXPECT_FALSE(o.matches[0].playingStyle.has_value());

    // Each output applies its own default to a missing key; an empty value stays empty.
    env.modal.MsgBox("VIEW CREATED FILES?", platform::vbNo);
    CreateExportFiles(TabSavedForTests(), false);
    const QByteArray rtf = env.Export("ROVERS.Rtf");
    const QByteArray vyi = env.Export("NOR7.Vyi");
    EXPECT_TRUE(rtf.contains("Cash enclosed:\\b0\\tab 0.00\\par"));
    EXPECT_EQ(FieldValues(vyi, "CASHSENT"), QStringList({"  0.00"}));
    EXPECT_TRUE(rtf.contains("Playing style:\\b0\\tab None...\\par"));
    EXPECT_EQ(FieldValues(vyi, "MATCHSTYLE"), QStringList({"     0"}));
    EXPECT_TRUE(rtf.contains("Supporters club:\\b0\\tab  k\\par"));
    EXPECT_EQ(FieldValues(vyi, "SUPPORTERSCLUB"), QStringList({"      "}));
}

TEST(SessionOrders, ContractsDueTheFirstSlotsInSquadOrder)
{
    QString squad;
    for (int no = 1; no <= 12; ++no)
        squad += SquadPlayer(no, qPrintable(QString("P%1").arg(no)), 10, "P", "MF", "----", no == 3 ? 8 : 2, 10 + no, 2);
    QString file = FullTeamFile(0);
    file.replace(FullSquad(), squad);
    ExportEnv env(0, file);
    const SessionOrders o = ReadSessionOrders(0);
    QList<int> listed;
    for (const PlayerRec& p : o.contractsDue)
        listed << p.PlayerNo;
    EXPECT_EQ(listed, QList<int>({1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(o.contractSlots, 9);
}

TEST(SessionOrders, MatchesOfClubAndInternationalSquads)
{
    {
        ExportEnv env(3);
        const SessionOrders o = ReadSessionOrders(3);
        ASSERT_EQ(o.matches.size(), 3u);
        // Matches 2 and 3 field the same players in the same lines.
        EXPECT_EQ(o.matches[1].sameTeam, false);
        EXPECT_EQ(o.matches[2].sameTeam, true);
        EXPECT_FALSE(o.matches[0].sheet.has_value());
        // Keeper 12, aggression 5 and MPs 3 count half: 12 + 2 + 1 either way.
        EXPECT_EQ(o.matches[0].picked.lineUp.totals[0], 12);
        EXPECT_EQ(o.matches[0].picked.totalsAddingEachEntry[0], 15);
        EXPECT_EQ(o.matches[0].picked.totalsAddingEntriesSent[0], 15);
    }
    {
        // Five substitutes: the team sheet has sixteen places, the orders file twelve.
        QString file = "[League]\nLeagueName=INTERNATIONAL\n\n[International]\nLeagueName=England\n\n"
                       "[Team]\nTeamName=LIONS\nTeamNo=12\n\n[Squad Details]\n" + FullSquad() + "\n" +
                       MatchSection(1, "SCOTLAND", "Friendly", "HOME", "010022032042052063073083093104114125144");
        ExportEnv env(3, file);
        gIsInternational = true;
        const SessionOrders o = ReadSessionOrders(3);
        ASSERT_EQ(o.matches.size(), 1u);
        ASSERT_TRUE(o.matches[0].sheet.has_value());
        EXPECT_EQ(o.matches[0].sheet->lineUp.places.size(), 17u);
        EXPECT_EQ(o.matches[0].picked.lineUp.places.size(), 13u);
        EXPECT_TRUE(o.matches[0].sheet->lineUp.places[13].found);
    }
}
