/*
 * Tests the player-entry rules and the player details dialog. ValidatePlayerEntry,
 * DiscoveryRefusals, NormaliseBwcr and NewPlayerRecord are first called directly against a small
 * two-player squad. frmPlayer is then driven through PlayerDialogEnv, which sets the shared league
 * tables and limits, writes a team file holding the season's discovery count, and only then calls
 * Form_Load. Each dialog test calls OfferKinds before touching any field and scripts every
 * expected message box with ScriptedModal. It reads the outcome from Tag (empty when refused, "Ok"
 * or "Cancel") and from the record NewPlayerRecord builds out of Entry().
 */
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "shell/PlayerEntry.h"
#include "shell/SquadGrid.h"
#include "shell/ui/frmPlayer.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A squad of two: 7 SMITH and 3 JONES, in squad order.
std::vector<PlayerRec> TwoPlayers()
{
    // Index 0 holds an empty record and the players sit from index 1 up, the layout gSquad has in
    // these tests. Number 7 (SMITH) is the one the "number taken", "rounds to one taken" and "name
    // taken" cases run into.
    return {PlayerRec{}, TestPlayer::SquadMember(3, QStringLiteral("JONES")),
            TestPlayer::SquadMember(7, QStringLiteral("SMITH"))};
}

// A purchase that passes every check against TwoPlayers with a limit of 25, as the "valid" case
// shows. Its number 12 is free, and its type "----" is none of FUT, APP, SBY or STAR, so the
// apprentice-age and level rules stay out of the way until a case sets them.
PlayerEntry Bought()
{
    PlayerEntry e;
    e.squadNumber = QStringLiteral("12");
    e.name = QStringLiteral("BROWN");
    e.position = QStringLiteral("CF");
    e.type = QStringLiteral("----");
    e.age = QStringLiteral("24");
    e.level = QStringLiteral("8");
    e.category = QStringLiteral("A");
    e.nation = QStringLiteral("eng");
    e.bwcr = QStringLiteral("5/12");
    e.wage = QStringLiteral("12");
    e.wageLength = QStringLiteral("3");
    e.marker = QStringLiteral("Yes");
    e.riser = QStringLiteral("Riser");
    e.choice = QStringLiteral("Purchase Existing Player");
    return e;
}

} // namespace

TEST(PlayerEntryChecks, FirstFailingCheckDecides)
{
    // One check: the change made to a fresh Bought() entry, the message expected and the field
    // focus should go to. The focus is compared only when a message is expected.
    struct Case {
        const char* what;
        std::function<void(PlayerEntry&)> change;
        const char* message;  // "" passes
        PlayerField focus;
    };
    using F = PlayerField;
    // Where a case breaks two fields, the earlier check's message wins: "no number" also clears
    // the name, and "no name" also clears the age. With a limit of 25, both 0 and 26 are refused.
    // "07" is matched to player 7 and reported as typed, "6.6" is taken as 7, and " SMITH " is
    // compared trimmed. FUT at 19 and APP at 17 are refused while APP at 18 passes, and SBY passes
    // at 18 but not 19. Thirteen levels pass only for a STAR.
    const std::vector<Case> cases = {
        {"valid", [](PlayerEntry&) {}, "", F::SquadNumber},
        {"no number", [](PlayerEntry& e) { e.squadNumber.clear(); e.name.clear(); }, "You must enter a squad number", F::SquadNumber},
        {"number 0", [](PlayerEntry& e) { e.squadNumber = "0"; }, "You have entered an invalid squad number", F::SquadNumber},
        {"above the limit", [](PlayerEntry& e) { e.squadNumber = "26"; }, "You have entered an invalid squad number", F::SquadNumber},
        {"number taken", [](PlayerEntry& e) { e.squadNumber = "07"; }, "A player already exists with squad number 07...", F::SquadNumber},
        {"no name", [](PlayerEntry& e) { e.name = " , "; e.age.clear(); }, "You have not told me the player's name", F::Name},
        {"no position", [](PlayerEntry& e) { e.position.clear(); }, "You must select a player position", F::Position},
        {"no type", [](PlayerEntry& e) { e.type.clear(); }, "You must select a player type", F::Type},
        {"no age", [](PlayerEntry& e) { e.age.clear(); }, "You haven't told me how old the player is", F::Age},
        {"age 16", [](PlayerEntry& e) { e.age = "16"; }, "You have entered an invalid age", F::Age},
        {"no level", [](PlayerEntry& e) { e.level.clear(); }, "You haven't told me the player's level", F::Level},
        {"no category", [](PlayerEntry& e) { e.category.clear(); }, "You must tell me the player's category", F::Category},
        {"number rounds to one taken", [](PlayerEntry& e) { e.squadNumber = "6.6"; },
         "You already have a player with squad number 7...", F::SquadNumber},
        {"name taken", [](PlayerEntry& e) { e.name = " SMITH "; }, "You already have a player called 'SMITH' in your squad...", F::Name},
        {"FUT aged 19", [](PlayerEntry& e) { e.type = "FUT"; e.age = "19"; }, "Apprentices must be aged eighteen...", F::Age},
        {"APP aged 17", [](PlayerEntry& e) { e.type = "APP"; e.age = "17"; }, "Apprentices must be aged eighteen...", F::Age},
        {"APP aged 18", [](PlayerEntry& e) { e.type = "APP"; e.age = "18"; }, "", F::SquadNumber},
        {"SBY aged 19", [](PlayerEntry& e) { e.type = "SBY"; e.age = "19"; }, "Apprentices must be aged seventeen or eighteen...", F::Age},
        {"SBY aged 18", [](PlayerEntry& e) { e.type = "SBY"; e.age = "18"; }, "", F::SquadNumber},
        {"level 13", [](PlayerEntry& e) { e.level = "13"; }, "A player must be a star to be have over twelve levels...", F::Level},
        {"star level 13", [](PlayerEntry& e) { e.type = "STAR"; e.level = "13"; }, "", F::SquadNumber},
    };
    const std::vector<PlayerRec> squad = TwoPlayers();
    // Each case starts from its own copy of Bought(), so no change carries into the next case.
    for (const Case& c : cases) {
        PlayerEntry e = Bought();
        c.change(e);
        // The third argument is the highest squad number allowed: 26 is the first number this 25
        // refuses.
        const auto failure = ValidatePlayerEntry(e, squad, 25);
        if (QString::fromLatin1(c.message).isEmpty()) {
            // The streamed message is built only when the expectation fails, which is exactly when
            // a failure exists to read it from.
            EXPECT_FALSE(failure) << c.what << ": " << failure->message.toStdString();
            continue;
        }
        // ASSERT ends the test at a missing failure, so the two lines below never read an empty
        // result.
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->message, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(failure->focus, c.focus) << c.what;
    }
}

TEST(PlayerEntryChecks, DiscoveryLimits)
{
    // Builds an unqualified youth with no levels. A Played count of 0 is how the apprentice rule
    // below counts one as found this session.
    auto youth = [](int no, const char* name, const char* type, int played = 0) {
        PlayerRec p = TestPlayer(no).Name(name).Type(type).Levels(0);
        p.Played = played;
        return p;
    };
    // ADAMS and DEAN are the two unqualified schoolboys. BELL, never played, and COLE, played 3,
    // are the two unqualified apprentices, and of those only BELL counts as found this session.
    std::vector<PlayerRec> squad{PlayerRec{}, youth(20, "ADAMS", "SBY"), youth(21, "BELL", "APP"),
                                 youth(22, "COLE", "APP", 3), youth(23, "DEAN", "SBY")};
    squad[1].BaseLevel = 0;

    // The two numbers after the discovered count are limits. In the apprentice calls below, the
    // first is the number of unqualified apprentices allowed and the second the discoveries
    // allowed per season. For schoolboys, one box is made per unqualified schoolboy, each naming
    // him.
    const auto schoolboy = DiscoveryRefusals(PlayerKind::Schoolboy, squad, "0", 5, 5);
    ASSERT_EQ(schoolboy.size(), 2u);  // one box per unqualified schoolboy
    EXPECT_EQ(schoolboy[0], QStringLiteral("YOU ALREADY A SCHOOLBOY\r\rYou already have an unqualified schoolboy (ADAMS) "
                                           "in your team...\r\rYou are only allowed one unqualified schoolboy..."));
    EXPECT_TRUE(schoolboy[1].contains("(DEAN)"));

    // Two unqualified apprentices, one of them found this session (never played).
    EXPECT_TRUE(DiscoveryRefusals(PlayerKind::Apprentice, squad, "0", 3, 4).empty());
    // With the first limit at 2, BELL and COLE already reach it (2 of 2), while a limit of 3 above
    // leaves room.
    const auto unqualified = DiscoveryRefusals(PlayerKind::Apprentice, squad, "0", 2, 4);
    ASSERT_EQ(unqualified.size(), 1u);
    EXPECT_EQ(unqualified[0], QStringLiteral("TOO MANY UNQUALIFIED APPRENTICES\r\rYou already have 2 unqualified "
                                             "apprentices in your team...\r\rYou are allowed a maximum of 2 unqualified "
                                             "apprentices..."));
    // "3" discovered before plus BELL makes 4, which reaches the season's 4, so the discovery box
    // follows the unqualified one. With "2" below the sum is 3 and nothing is refused.
    const auto both = DiscoveryRefusals(PlayerKind::Apprentice, squad, "3", 2, 4);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0].startsWith("TOO MANY UNQUALIFIED"));
    EXPECT_EQ(both[1], QStringLiteral("TOO MANY APPRENTICES DISCOVERED\r\rYou had discovered 3 apprentices before this "
                                      "session and you have 1 in your squad.\r\rYou are allowed a maximum of 4 "
                                      "discoveries per season..."));
    EXPECT_EQ(DiscoveryRefusals(PlayerKind::Apprentice, squad, "2", 3, 4).size(), 0u);
    // A purchase is refused by neither limit, even with both at zero and 9 discoveries recorded.
    EXPECT_TRUE(DiscoveryRefusals(PlayerKind::Purchase, squad, "9", 0, 0).empty());
}

TEST(PlayerEntryChecks, BwcrForm)
{
    // Each half is padded to two digits, and an empty, zero or non-numeric half becomes "--". Text
    // with no slash, or empty text, has no BW/CR form and gives no value at all.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"7/3", "07/03"},   {"0/7", "--/07"},  {"--/--", "--/--"}, {"5/12", "05/12"}, {"5/", "05/--"},
        {"/3", "--/03"},    {"ab/cd", "--/--"}, {"73", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NormaliseBwcr(text), expected) << text.toStdString();
}

TEST(PlayerEntryChecks, RecordOfABoughtAndADiscoveredPlayer)
{
    ResetSharedState();
    PlayerEntry bought = Bought();
    bought.name = QStringLiteral("O,BRIEN");
    // The entry's squad number 12 becomes PlayerNo, and a bought player's wage and contract length
    // come from the entry's 12 and 3.
    const PlayerRec p = NewPlayerRecord(bought, 3, 12);
    EXPECT_EQ(p.PlayerNo, 12);
    EXPECT_EQ(p.Name, QStringLiteral("OBRIEN"));  // a comma would shift the squad line's columns
    EXPECT_EQ(p.Age, 24);
    EXPECT_EQ(p.Level, 8);
    EXPECT_EQ(p.BaseLevel, 8);
    EXPECT_EQ(p.Wage, 12);
    EXPECT_EQ(p.ContractLength, 3);
    EXPECT_EQ(p.XMarker, QStringLiteral("Yes"));
    // Text fields are cut to their stored codes: "Riser" becomes R, the nation is upper-cased, and
    // match usage starts as three blanks.
    EXPECT_EQ(p.RiseFade, QStringLiteral("R"));
    EXPECT_EQ(p.Discovered, QStringLiteral("No"));
    EXPECT_EQ(p.BWCR, QStringLiteral("05/12"));
    EXPECT_EQ(p.Nation, QStringLiteral("ENG"));
    EXPECT_EQ(p.MatchUsage, QStringLiteral("   "));
    EXPECT_FALSE(p.DisplayText.isEmpty());

    PlayerEntry found = Bought();
    // A discovery takes none of the entry's money or marker: wage 0, XMarker No and RiseFade N,
    // although the entry says 12, Yes and Riser. Its contract length, 24 here, does not come from
    // the entry's 3; the dialog test below gets 20 from a call with 2 and 10.
    found.choice = QStringLiteral("Discover New Schoolboy");
    found.bwcr = QStringLiteral("--/--");
    const PlayerRec s = NewPlayerRecord(found, 3, 12);
    EXPECT_EQ(s.Wage, 0);
    EXPECT_EQ(s.ContractLength, 24);
    EXPECT_EQ(s.XMarker, QStringLiteral("No"));
    EXPECT_EQ(s.RiseFade, QStringLiteral("N"));
    EXPECT_EQ(s.Discovered, QStringLiteral("Yes"));
    EXPECT_EQ(s.BWCR, QStringLiteral("--/--"));
}

namespace {

// The league tables the dialog lists, and a team file with its discoveries so far.
struct PlayerDialogEnv : TestEnv {
    // Members are built before the constructor body runs, so the dialog exists before the globals
    // are set. That is why Form_Load is called last, once the tables and the team file are in
    // place.
    frmPlayer dialog;

    explicit PlayerDialogEnv(const QString& discovered = QStringLiteral("0"))
    {
        // Each table keeps an empty record at index 0. Of the positions, only D and CF carry the
        // true flag, and they are the ones the dialog lists for a discovery.
        gAppTitle = QStringLiteral("Gafferly");
        gNoPlayers = 25;
        gMaxApp = 4;
        gMaxUnqualApp = 2;
        gPositions = {PositionRec{}, PositionRec{"GK"}, PositionRec{"D", 0, 0, 0, true}, PositionRec{"CF", 0, 0, 0, true},
                      PositionRec{"DM"}};
        gPlayerTypes = {PlayerTypeRec{}, PlayerTypeRec{"----"}, PlayerTypeRec{"SBY"}, PlayerTypeRec{"APP"},
                        PlayerTypeRec{"STAR"}};
        gCategories = {CategoryRec{}, CategoryRec{"---"}, CategoryRec{"A"}, CategoryRec{"B"}};
        gSquad = TwoPlayers();
        gTeamFile = Path(QStringLiteral("ROVERS.Vyd"));
        // The count under Discovered in the team file's [Team] section is what the dialog reports
        // as discovered before this session; the limits test passes "3".
        WriteFile(QStringLiteral("ROVERS.Vyd"), QStringLiteral("[Team]\nDiscovered=") + discovered + QStringLiteral("\n"));
        dialog.Form_Load();
    }
    // Puts the pointer back to normal after the dialog, so the next test does not start with
    // whatever pointer it left.
    ~PlayerDialogEnv() { platform::SetNormalPointer(); }

    QStringList Items(QComboBox* combo) const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

// In this order the combo's indexes are 0 schoolboy, 1 apprentice and 2 purchase, which the tests
// set by index.
const QStringList kAllKinds{QStringLiteral("Discover New Schoolboy"), QStringLiteral("Discover New Apprentice"),
                            QStringLiteral("Purchase Existing Player")};

} // namespace

TEST(PlayerDialog, EachKindSetsItsFields)
{
    PlayerDialogEnv env;
    frmPlayer& d = env.dialog;
    EXPECT_EQ(d.cboPos->currentIndex(), -1);  // no position until one is chosen
    d.cboPos->setCurrentIndex(3);  // DM, not a youth position
    // With all three kinds offered, the apprentice is chosen first and its fields are set at once.
    // The chosen DM is dropped because the youth list has no DM.
    d.OfferKinds(kAllKinds);
    EXPECT_EQ(d.cboChoose->currentText(), QStringLiteral("Discover New Apprentice"));
    EXPECT_EQ(d.txtSquadNumber->text(), QStringLiteral("1"));
    EXPECT_FALSE(d.txtSquadNumber->isEnabled());
    EXPECT_EQ(d.txtAge->text(), QStringLiteral("18"));
    EXPECT_EQ(d.cboType->currentText(), QStringLiteral("APP"));
    EXPECT_EQ(d.cboCat->currentText(), QStringLiteral("---"));
    EXPECT_FALSE(d.cboCat->isEnabled());
    EXPECT_EQ(env.Items(d.cboPos), (QStringList{"D", "CF"}));
    EXPECT_EQ(d.cboPos->currentIndex(), -1);  // DM is no youth position
    EXPECT_TRUE(d.fmePurchase->isHidden());

    // Choosing the schoolboy puts age 17 and type SBY in place of 18 and APP.
    d.cboChoose->setCurrentIndex(0);
    EXPECT_EQ(d.txtAge->text(), QStringLiteral("17"));
    EXPECT_EQ(d.cboType->currentText(), QStringLiteral("SBY"));

    // Index 1 of the youth list is CF. On switching to a purchase the full list comes back with CF
    // still selected, the number and category boxes unlock, and wage and riser get their defaults.
    d.cboPos->setCurrentIndex(1);  // CF
    d.cboChoose->setCurrentIndex(2);
    EXPECT_EQ(env.Items(d.cboPos), (QStringList{"GK", "D", "CF", "DM"}));
    EXPECT_EQ(d.cboPos->currentText(), QStringLiteral("CF"));
    EXPECT_TRUE(d.txtSquadNumber->isEnabled());
    EXPECT_TRUE(d.cboCat->isEnabled());
    EXPECT_EQ(d.txtWage->text(), QStringLiteral("0"));
    EXPECT_EQ(d.cboRiser->currentText(), QStringLiteral("No"));
    EXPECT_FALSE(d.fmePurchase->isHidden());

    // A goalkeeper always carries the category "---".
    d.cboCat->setCurrentIndex(2);
    // Index 0 of the full list is GK, and choosing him overrides the category just picked and
    // locks the box.
    d.cboPos->setCurrentIndex(0);
    EXPECT_EQ(d.cboCat->currentText(), QStringLiteral("---"));
    EXPECT_FALSE(d.cboCat->isEnabled());
}

TEST(PlayerDialog, OkChecksTheEntriesAndTheDiscoveryLimits)
{
    // The team file records 3 discoveries, one short of gMaxApp.
    PlayerDialogEnv env(QStringLiteral("3"));
    frmPlayer& d = env.dialog;
    d.OfferKinds(kAllKinds);
    // A lower-case name, to show that Ok upper-cases it even when the entry is refused.
    d.txtPlayer->setText(QStringLiteral("young"));
    {
        ScriptedModal modal;
        modal.MsgBox(QStringLiteral("DATA ENTRY ERROR\r\rYou must select a player position..."));
        // No position is chosen yet, so Ok stops at that check and shows it as an exclamation box.
        d.cmdOK_Click();
        EXPECT_EQ(modal.seen.at(0).style, platform::vbExclamation);
    }
    EXPECT_TRUE(d.Tag.isEmpty());
    EXPECT_EQ(d.txtPlayer->text(), QStringLiteral("YOUNG"));

    // An apprentice found this session and three before make the league's four.
    gSquad.push_back(TestPlayer(30).Name("NEW").Type("APP").Levels(0));
    // D, index 0 of the youth list, clears the position error, so the discovery limit is the check
    // that fails.
    d.cboPos->setCurrentIndex(0);
    {
        ScriptedModal modal;
        modal.MsgBox(QStringLiteral("TOO MANY APPRENTICES DISCOVERED\r\rYou had discovered 3 apprentices"));
        d.cmdOK_Click();
    }
    EXPECT_TRUE(d.Tag.isEmpty());

    // Without him the count is 3 plus 0, under 4, and Ok succeeds.
    gSquad.pop_back();
    d.cmdOK_Click();
    EXPECT_EQ(d.Tag, QStringLiteral("Ok"));
    // The record takes the upper-cased name, the APP type and age 18 the dialog set. The contract
    // length comes from this call's 2 and 10, giving 20 where the call with 3 and 12 gave 24.
    const PlayerRec p = NewPlayerRecord(d.Entry(), 2, 10);
    EXPECT_EQ(p.Name, QStringLiteral("YOUNG"));
    EXPECT_EQ(p.PlayerType, QStringLiteral("APP"));
    EXPECT_EQ(p.Age, 18);
    EXPECT_EQ(p.ContractLength, 20);
}

TEST(PlayerDialog, BwcrBoxOfAPurchase)
{
    PlayerDialogEnv env;
    frmPlayer& d = env.dialog;
    d.OfferKinds(kAllKinds);
    d.cboChoose->setCurrentIndex(2);
    d.txtBWCR->setText(QStringLiteral("7/3"));
    // Validation rewrites the box in the normalised form and returns true.
    EXPECT_TRUE(d.txtBWCR_Validate());
    EXPECT_EQ(d.txtBWCR->text(), QStringLiteral("07/03"));
    d.txtBWCR->setText(QStringLiteral("73"));
    ScriptedModal modal;
    modal.MsgBox(QStringLiteral("USER ERROR\r\rYou should enter a player's BW/CR stats in the format 00/00"));
    // "73" has no slash, so the box is shown and validation returns false.
    EXPECT_FALSE(d.txtBWCR_Validate());
}

// With every squad number taken, the next free number is told once for each choice of kind.
TEST(PlayerDialog, AFullSquadIsToldOncePerChoiceOfKind)
{
    PlayerDialogEnv env;
    frmPlayer& d = env.dialog;
    // Numbers 1 and 2 are both taken and gNoPlayers is 2, so no squad number is left free.
    gSquad = {PlayerRec{}, TestPlayer::SquadMember(1, QStringLiteral("JONES")),
              TestPlayer::SquadMember(2, QStringLiteral("SMITH"))};
    gNoPlayers = 2;
    {
        ScriptedModal modal;
        modal.MsgBox(QStringLiteral("TOO MANY PLAYERS"));
        // The box comes as OfferKinds picks the apprentice, and that choice still stands
        // afterwards.
        d.OfferKinds(kAllKinds);
    }
    EXPECT_EQ(d.cboChoose->currentText(), QStringLiteral("Discover New Apprentice"));
    ScriptedModal modal;
    modal.MsgBox(QStringLiteral("TOO MANY PLAYERS"));
    // Choosing the purchase brings the same box a second time.
    d.cboChoose->setCurrentIndex(2);
}

// Ok runs the entry checks; a purchase's BW/CR may stay blank, and a BW/CR typed in the wrong
// form is refused only once the entries pass.
TEST(PlayerDialog, OkOfAPurchaseAndItsBwcr)
{
    // name and bwcr are typed into the purchase form, box is the one message Ok must show, and
    // stored is the BW/CR the new record gets.
    struct Case {
        const char* name;
        const char* bwcr;
        const char* box;  // nullptr: accepted
        const char* stored;
    };
    const Case cases[] = {
        {"BROWN", "", nullptr, ""},
        {"BROWN", "5/12", nullptr, "05/12"},
        {"", "", "DATA ENTRY ERROR\r\rYou have not told me the player's name...", nullptr},
        {"", "73", "DATA ENTRY ERROR\r\rYou have not told me the player's name...", nullptr},
        {"BROWN", "73", "USER ERROR\r\rYou should enter a player's BW/CR stats in the format 00/00", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh environment and dialog per case, so one case's Tag or fields never reach the
        // next.
        PlayerDialogEnv env;
        frmPlayer& d = env.dialog;
        d.OfferKinds(kAllKinds);
        d.txtBWCR->setText(QStringLiteral("--/--"));  // as the callers do
        d.cboChoose->setCurrentIndex(2);
        d.txtPlayer->setText(QString::fromLatin1(c.name));
        // In the full position list index 2 is CF; age 24 and level 8 pass their checks.
        d.cboPos->setCurrentIndex(2);  // CF
        d.cboType->setCurrentIndex(0);
        d.txtAge->setText(QStringLiteral("24"));
        d.txtLevel->setText(QStringLiteral("8"));
        d.cboCat->setCurrentIndex(1);
        // Typed last, so Ok sees the case's own text. A blank is kept blank in the record rather
        // than turned into "--/--".
        d.txtBWCR->setText(QString::fromLatin1(c.bwcr));
        {
            ScriptedModal modal;
            // The name check runs before the BW/CR one, so an empty name with "73" gets only the
            // name's box.
            if (c.box)
                modal.MsgBox(QString::fromLatin1(c.box));
            d.cmdOK_Click();
            if (c.box)
                EXPECT_EQ(modal.seen.at(0).text, QString::fromLatin1(c.box)) << c.name << "|" << c.bwcr;
        }
        if (c.box) {
            EXPECT_TRUE(d.Tag.isEmpty()) << c.name << "|" << c.bwcr;
            continue;
        }
        EXPECT_EQ(d.Tag, QStringLiteral("Ok")) << c.bwcr;
        EXPECT_EQ(NewPlayerRecord(d.Entry(), 2, 10).BWCR, QString::fromLatin1(c.stored)) << c.bwcr;
    }
}

TEST(PlayerDialog, SharedInstanceComesThroughTheModalService)
{
    PlayerDialogEnv env;
    // PlayerDialog hands out one shared instance: the second call returns the same pointer.
    frmPlayer* d = PlayerDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(PlayerDialog(), d);
    d->OfferKinds(kAllKinds);
    ScriptedModal modal;
    // The scripted handler presses Cancel inside the shown form and closes it as rejected.
    modal.Dialog([](QDialog* shown) {
        auto* p = static_cast<frmPlayer*>(shown);
        p->cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    platform::ShowModal(d, platform::vbKeepRejected);
    EXPECT_EQ(d->Tag, QStringLiteral("Cancel"));
    // The modal service records the form by its object name and its window title.
    EXPECT_EQ(modal.seen.at(0).text, QStringLiteral("frmPlayer"));
    EXPECT_EQ(modal.seen.at(0).title, QStringLiteral("Player Details"));
    // Deleting the shared instance resets gFrmPlayer to null.
    delete d;
    EXPECT_EQ(gFrmPlayer, nullptr);
}

// A goalkeeper's BW/CR is "--/--" and cannot be typed, as his category is "---": the squad
// holds nothing else for him, so the record added is the one the next open reads.
TEST(PlayerDialog, AGoalkeeperHasNoRatingsToType)
{
    PlayerDialogEnv env;
    frmPlayer& d = env.dialog;
    d.OfferKinds(kAllKinds);
    d.txtBWCR->setText(QStringLiteral("--/--"));  // as the callers do
    d.cboChoose->setCurrentIndex(2);
    // With a purchase chosen and no goalkeeper, the box takes typing.
    EXPECT_TRUE(d.txtBWCR->isEnabled());
    d.txtBWCR->setText(QStringLiteral("02/01"));
    // Choosing GK throws away the typed 02/01 and puts "--/--" in the locked box.
    d.cboPos->setCurrentText(QStringLiteral("GK"));
    EXPECT_EQ(d.txtBWCR->text(), QStringLiteral("--/--"));
    EXPECT_FALSE(d.txtBWCR->isEnabled());

    d.txtPlayer->setText(QStringLiteral("SAFEHANDS"));
    d.cboType->setCurrentText(QStringLiteral("----"));
    d.txtAge->setText(QStringLiteral("24"));
    d.txtLevel->setText(QStringLiteral("8"));
    // The goalkeeper rule has already set category "---", so the entries pass without a category
    // being chosen.
    d.cmdOK_Click();
    ASSERT_EQ(d.Tag, QStringLiteral("Ok"));
    const PlayerRec keeper = NewPlayerRecord(d.Entry(), 2, 10);
    EXPECT_EQ(keeper.BWCR, QStringLiteral("--/--"));
    EXPECT_EQ(keeper.Category, QStringLiteral("---"));

    // Another position of a purchase takes ratings again.
    d.cboPos->setCurrentText(QStringLiteral("CF"));
    EXPECT_TRUE(d.txtBWCR->isEnabled());

    // A discovery never takes ratings, whatever the position; the purchase's keeper is locked again.
    d.cboChoose->setCurrentIndex(1);
    // D is a youth position, and the box stays locked for the apprentice all the same.
    d.cboPos->setCurrentText(QStringLiteral("D"));
    EXPECT_FALSE(d.txtBWCR->isEnabled());
    d.cboChoose->setCurrentIndex(2);
    EXPECT_TRUE(d.txtBWCR->isEnabled());
    d.cboPos->setCurrentText(QStringLiteral("GK"));
    EXPECT_EQ(d.txtBWCR->text(), QStringLiteral("--/--"));
    EXPECT_FALSE(d.txtBWCR->isEnabled());
}

// The name box takes what the squad grid's name column takes, however the name comes in.
TEST(PlayerDialog, ANameIsNoLongerThanTheSquadGridTakes)
{
    PlayerDialogEnv env;
    frmPlayer& d = env.dialog;
    d.OfferKinds(kAllKinds);
    const QString longName = QStringLiteral("WOLSTENHOLME-FOTHERINGAY");  // 24 characters

    // Typed in lower case, the name comes out upper-cased and cut at 15 characters.
    QTest::keyClicks(d.txtPlayer, longName.toLower());
    EXPECT_EQ(d.txtPlayer->text(), longName.left(15));

    // A pasted name the box cannot take whole is refused, not shortened to another name.
    d.txtPlayer->clear();
    QApplication::clipboard()->setText(longName);
    // The box stays empty, and the status bar gives the limit.
    d.txtPlayer->paste();
    EXPECT_EQ(d.txtPlayer->text(), QString());
    EXPECT_EQ(platform::StatusText(), QStringLiteral("At most 15 characters can be saved here"));
    // Exactly 15 characters fit, so this paste goes in whole.
    QApplication::clipboard()->setText(longName.left(15));
    d.txtPlayer->paste();
    EXPECT_EQ(d.txtPlayer->text(), longName.left(15));

    // D supplies the missing position while the other fields keep the apprentice defaults. Ok
    // passes, and the hyphen stays in the stored name.
    d.cboPos->setCurrentText(QStringLiteral("D"));
    d.cmdOK_Click();
    ASSERT_EQ(d.Tag, QStringLiteral("Ok"));
    EXPECT_EQ(NewPlayerRecord(d.Entry(), 2, 10).Name, QStringLiteral("WOLSTENHOLME-FO"));
}
