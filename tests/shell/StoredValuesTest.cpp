// A value the team file already holds is shown whole, refused by nobody, and goes back byte for
// byte when its box is only shown: the tab is opened through the main window from a file holding
// the field's largest value, or one wider than the box, and left untouched.
#include "StartedProgram.h"
#include "club/ClubTestEnv.h"
#include "core/FileFields.h"
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/ui/GenericControls.h"
#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include "shell/SquadGrid.h"
#include "shell/ui/TabStripBar.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmTab3.h"
#include "platform/Modal.h"
#include "support/Beeps.h"
#include "support/TabKeys.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <span>

namespace {

// Answers every box with the answer that keeps things as they are, and keeps what was asked.
struct KeepingModal : platform::ModalHandler {
    QStringList asked;
    KeepingModal() { platform::SetModalHandler(this); }
    ~KeepingModal() override { platform::SetModalHandler(nullptr); }
    int msgBox(const QString& prompt, int style, const QString&) override
    {
        asked << prompt.left(60);
        const int keep = (style >> platform::kKeepShift) & 0xff;
        return keep ? keep : ((style & 0xf) == platform::vbYesNo ? platform::vbNo : platform::vbOK);
    }
    QString inputBox(const QString& prompt, const QString&, const QString&, bool* ok) override
    {
        asked << prompt.left(60);
        if (ok)
            *ok = false;
        return {};
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog* dialog, platform::FormKeep) override
    {
        asked << dialog->objectName();
        return QDialog::Rejected;
    }
};

struct StoredEnv : StartedProgram {
    // Opens the team through File > Open and shows the tab of that key.
    TabForm* OpenOn(const QString& tabKey)
    {
        gOpenFileRequest = Path("Files/ROVERS.Vyd");
        gFrmMain->mnuFileOpen_Click();
        for (int i = 0; i < gFrmMain->TabStrip->count(); ++i)
            if (gFrmMain->TabStrip->tabData(i).toStringList().value(0) == tabKey) {
                gFrmMain->SelectTab(i);
                return CurrentTabForm();
            }
        ADD_FAILURE() << "no tab " << tabKey.toStdString();
        return nullptr;
    }
    // Puts the team file's bytes as they are.
    void Store(const QByteArray& bytes) const
    {
        QDir().mkpath(Path("Files"));
        QFile file(Path("Files/ROVERS.Vyd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Leaves the tab for the turn sheet, as a click on another tab does.
    void Leave() { gFrmMain->SelectTab(0); }
    KeepingModal modal;
};

// The key line of a section set to Value, added after the header when the section lacks it.
QString WithKey(QString text, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    const qsizetype header = lines.indexOf(QLatin1Char('[') + section + QLatin1Char(']'));
    qsizetype at = header + 1;
    for (; at < lines.size() && !lines[at].startsWith(QLatin1Char('[')); ++at)
        if (lines[at].startsWith(key + QLatin1Char('='))) {
            lines[at] = key + QLatin1Char('=') + value;
            return lines.join(QStringLiteral("\r\n"));
        }
    if (header >= 0) {
        lines.insert(header + 1, key + QLatin1Char('=') + value);
        return lines.join(QStringLiteral("\r\n"));
    }
    const qsizetype squad = lines.indexOf(QStringLiteral("[Squad Details]"));
    lines.insert(squad, QString());
    lines.insert(squad, key + QLatin1Char('=') + value);
    lines.insert(squad, QLatin1Char('[') + section + QLatin1Char(']'));
    return lines.join(QStringLiteral("\r\n"));
}

// The field's largest value and one wider than a box of it takes, both what its reader takes back.
QStringList StoredValues(const FileField& f)
{
    if (f.kind == FieldKind::Whole || f.kind == FieldKind::Decimal) {
        const double digits = f.width > 0 ? std::pow(10.0, f.width) - 1 : f.max;
        const QString largest = QString::number(std::min(f.max, digits), 'f', 0);
        if (f.max <= kIntegerMax)
            return {largest, QStringLiteral("32767")};
        // Seven digits at most: the squad line writes a single-precision number with seven.
        return {largest, f.kind == FieldKind::Decimal ? QStringLiteral("123456.5") : QStringLiteral("1234567")};
    }
    const int width = f.width > 0 ? f.width : 30;
    return {QString(width, QLatin1Char('W')), QString(width + 12, QLatin1Char('W'))};
}

// Where a box's value is stored: a key of a section, or "Squad Details" and "player:column" for
// a column of a player's squad line. Template puts the value into what the key holds; Context is
// what the box needs to show it, as section/key=value.
struct Place {
    const char* tab;
    const char* box;
    const char* section;
    const char* key;
    const char* pattern = "%1";
    const char* context = "";
};

const char* const kBuy = "Transfers/TransferAction1=Buy;Transfers/TransferPlayer1=12 JONES;Transfers/TransferTeam1=CITY";

// The club team's boxes, by tab; the team is SMITH's (player 7) captain, scouting trips 1 (a
// team) and 2 (Europe).
const Place kClubPlaces[] = {
    {"Tab1", "txtTactical", "Financial", "TacticalPloys"},
    {"Tab1", "txtSupporters", "Financial", "SupportersClub"},
    {"Tab1", "txtYouthInvest", "Financial", "YouthInvest"},
    {"Tab1", "txtSeats", "Financial", "NewSeats"},
    {"Tab1", "txtYouthName", "YouthPlayer", "YouthPlayerName"},
    {"Tab1", "txtYouthNat", "YouthPlayer", "YouthPlayerNat"},
    {"Tab1", "txtCaptGame", "Squad Details", "7:27"},
    {"Tab1", "txtScout1", "Scouting", "ScoutName1"},
    {"Tab1", "txtScout2", "Scouting", "ScoutName2"},
    {"Tab1", "txtScoutAt2", "Scouting", "ScoutOppName2"},
    {"Tab1", "txtExtraInfo1", "Scouting", "ScoutInfo1"},
    // The wage orders' section follows the squad's offer.
    {"Tab2", "txtWageOffer3", "Squad Details", "7:18", "%1", "Wages/WageOffer3=%1"},
    {"Tab2", "txtWageSession3", "Squad Details", "7:19", "%1", "Wages/WageSession3=%1"},
    {"Tab2", "txtAuctionNo1", "Auction", "AuctionNo1"},
    {"Tab2", "txtAuctionBid1", "Auction", "AuctionBid1"},
    {"Tab2", "txtAuctionName1", "Auction", "AuctionName1"},
    {"Tab2", "txtTransName1", "Transfers", "TransferPlayer1", "12 %1", kBuy},
    {"Tab2", "txtTransCash1", "Transfers", "TransferCash1", "%1", kBuy},
    {"Tab4", "txtRollerReserve", "Roller", "RollerReserve"},
    {"Match1", "txtOpponent", "Match1", "Opponent"},
    {"Match1", "txtAgg0", "Match1", "Aggression0"},
    {"Match1", "txtMP1", "Match1", "MPs1"},
    {"Match1", "txtHAD2", "Match1", "HAD/PD2"},
    {"Match1", "txtCapt3", "Match1", "Captain3"},
    {"Match1", "txtMarked1", "Match1", "Marking1", "%1", "Match1/Team=073;Match1/Marker1= 7CF SMITH          ;Match1/MarkType1=0"},
};

// The international squad's boxes; FAIRCLOUGH (player 7) is its captain.
const Place kIntPlaces[] = {
    {"IntOrders", "txtCaptGame", "Squad Details", "7:27"},
    {"IntMatch", "txtAgg0", "Match1", "Aggression0"},
    {"IntMatch", "txtMP1", "Match1", "MPs1"},
    {"IntMatch", "txtHAD2", "Match1", "HAD/PD2"},
    {"IntMatch", "txtCapt3", "Match1", "Captain3"},
};

// Fields whose boxes the table leaves out (on every tab, or on the tab named), and why.
const std::map<QString, const char*> kNotByte = {
    // Coaching SPs and cash are written with two decimals whatever was stored.
    {QStringLiteral("Orders.CoachSP"), "written with two decimals"},
    {QStringLiteral("Orders.Cash"), "written with two decimals"},
    // A stored purchase holds the player's number in its first three characters, the field's
    // whole width, so no wider number is stored for the box to cut.
    {QStringLiteral("Orders.TransferNo"), "three characters of the purchase"},
    // The marking rows are the match tab's own, read and written by the same board.
    {QStringLiteral("IntMatch Match.Marked"), "as on the match tab"},
    // The squad grid's one editor takes each column's field in turn: the grid's test below.
    {QStringLiteral("Tab3 Squad.Name"), "the grid's editor"},
};

// The team file with Value stored at the place.
QString StoredAt(QString text, const Place& place, const QString& value)
{
    for (const QString& c : QString::fromLatin1(place.context).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = c.section(QLatin1Char('/'), 1).section(QLatin1Char('='), 0, 0);
        text = WithKey(text, c.section(QLatin1Char('/'), 0, 0), key, c.section(QLatin1Char('='), 1).replace(QStringLiteral("%1"), value));
    }
    const QString stored = QString::fromLatin1(place.pattern).arg(value);
    if (QLatin1String(place.section) != QLatin1String("Squad Details"))
        return WithKey(text, QString::fromLatin1(place.section), QString::fromLatin1(place.key), stored);
    const QString player = QString::fromLatin1(place.key).section(QLatin1Char(':'), 0, 0) + QLatin1Char(',');
    const int column = QString::fromLatin1(place.key).section(QLatin1Char(':'), 1).toInt();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        if (line.startsWith(player)) {
            QStringList cells = line.split(QLatin1Char(','));
            cells[column - 1] = stored;
            line = cells.join(QLatin1Char(','));
        }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Every box of the tab forms shows the field's largest value, and one wider than the box, as the
// team file holds it; leaving the tab without touching it keeps the file byte for byte. Every
// field a tab's boxes take is in the table, so a box added later is found.
TEST(StoredValues, AnUntouchedBoxKeepsTheTeamFileByteForByte)
{
    QFile international(TestDataDir() + QStringLiteral("/international.Vyd"));
    ASSERT_TRUE(international.open(QIODevice::ReadOnly));
    const struct {
        QByteArray team;
        std::span<const Place> places;
    } teams[] = {
        {ClubTeamFile(QString::fromLatin1(kClubOrders)).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1(),
         kClubPlaces},
        {international.readAll(), kIntPlaces},
    };
    for (const auto& [team, places] : teams) {
        std::map<QString, QStringList> covered;  // by form, the fields of the table's boxes
        for (const Place& place : places) {
            const QString tab = QString::fromLatin1(place.tab);
            const std::string name = std::string(place.tab) + "." + place.box;
            auto env = std::make_unique<StoredEnv>();
            // The team as this tab itself writes it, so that only the stored value can differ.
            env->Store(team);
            TabForm* form = env->OpenOn(tab);
            ASSERT_TRUE(form);
            auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(place.box));
            ASSERT_TRUE(box) << name;
            const FileField* field = BoxField(box);
            ASSERT_TRUE(field) << name;
            covered[QString::fromLatin1(form->metaObject()->className())] << QString::fromLatin1(field->id);
            env->Leave();
            const QString base = QString::fromLatin1(env->ReadFile("Files/ROVERS.Vyd"));
            // A squad column holds what its reader takes, whatever the box's field.
            const bool squad = QLatin1String(place.section) == QLatin1String("Squad Details");
            const FileField& stored =
                squad ? SquadColumnField(QString::fromLatin1(place.key).section(':', 1).toInt()) : *field;
            for (const QString& value : StoredValues(stored)) {
                const std::string where = name + " holding " + value.toStdString();
                const QByteArray read = StoredAt(base, place, value).toLatin1();
                // A new start: the team's squad is read at its open.
                env.reset();
                env = std::make_unique<StoredEnv>();
                env->Store(read);
                const Beeps beeps;  // after the window, which takes the status line as it starts
                env->OpenOn(tab);
                box = CurrentTabForm()->findChild<QLineEdit*>(QString::fromLatin1(place.box));
                EXPECT_EQ(box->text(), value) << where << ": shown otherwise";
                // Showing it judges nothing: a refusal beeps.
                EXPECT_EQ(beeps.count, 0) << where << "; said " << beeps.said.join(" / ").toStdString();
                env->Leave();
                EXPECT_EQ(env->ReadFile("Files/ROVERS.Vyd"), read)
                    << where << "; asked " << env->modal.asked.join(" / ").toStdString();
            }
        }
        // Every field of the boxes of every tab the team has is in the table or left out with its
        // reason.
        StoredEnv env;
        env.Store(team);
        env.OpenOn(QStringLiteral("TurnSheet"));
        for (int i = 0; i < gFrmMain->TabStrip->count(); ++i) {
            gFrmMain->SelectTab(i);
            const TabForm* form = CurrentTabForm();
            if (!form)
                continue;
            const QString kind = QString::fromLatin1(form->metaObject()->className());
            const QString tab = gFrmMain->TabStrip->tabData(i).toStringList().value(0);
            for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
                const FileField* field = BoxField(box);
                if (!field || covered[kind].contains(QString::fromLatin1(field->id)))
                    continue;
                EXPECT_TRUE(kNotByte.count(QString::fromLatin1(field->id)) ||
                            kNotByte.count(tab + QLatin1Char(' ') + QString::fromLatin1(field->id)))
                    << tab.toStdString() << "." << box->objectName().toStdString() << " (" << field->id
                    << ") is in no row";
            }
        }
    }
}

// The Squad Details grid: entering a cell of a stored value and leaving it for another, then the
// tab, keeps the squad line byte for byte, for every column edited in a box.
TEST(StoredValues, ACellEnteredAndLeftKeepsTheSquadLine)
{
    QString base;
    {
        StoredEnv env;
        env.WriteFile("Files/ROVERS.Vyd", ClubTeamFile(QString::fromLatin1(kClubOrders)));
        ASSERT_TRUE(env.OpenOn(QStringLiteral("Tab3")));
        env.Leave();
        base = QString::fromLatin1(env.ReadFile("Files/ROVERS.Vyd"));
    }
    int columns = 0;
    for (int col = 0; col < kSquadGridColumns; ++col) {
        if (SquadColumnEditor(col) != SquadEditor::Text)
            continue;
        const FileField& field = SquadColumnFileField(col);
        int lineColumn = 1;
        while (&SquadColumnField(lineColumn) != &field)
            ++lineColumn;
        ++columns;
        const QString key = QStringLiteral("7:%1").arg(lineColumn);
        const QByteArray keyBytes = key.toLatin1();
        const Place place{"Tab3", "grid", "Squad Details", keyBytes.constData()};
        for (const QString& value : StoredValues(field)) {
            const std::string where = "column " + std::to_string(col) + " (" + field.id + ") holding " + value.toStdString();
            const QByteArray read = StoredAt(base, place, value).toLatin1();
            StoredEnv env;
            env.Store(read);
            auto* squad = static_cast<frmTab3*>(env.OpenOn(QStringLiteral("Tab3")));
            ASSERT_TRUE(squad);
            int row = 0;
            while (row < squad->grid->rowCount() && squad->grid->item(row, 0)->text() != QLatin1String("7"))
                ++row;
            ASSERT_LT(row, squad->grid->rowCount());
            squad->grid->setCurrentCell(row, col);
            QCoreApplication::processEvents();
            EXPECT_FALSE(squad->txtEdit->isHidden()) << where;
            EXPECT_EQ(squad->txtEdit->text(), squad->grid->item(row, col)->text()) << where << ": shown cut";
            squad->grid->setCurrentCell(row == 0 ? 1 : 0, col == 1 ? 2 : 1);
            QCoreApplication::processEvents();
            env.Leave();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), read) << where << "; asked " << env.modal.asked.join(" / ").toStdString();
        }
    }
    EXPECT_GE(columns, 8);
}

// Tools > Options shows what the team file and the program hold, the field's largest value or one
// wider than the box takes now, whole and without a word: opening it and showing each page judges
// nothing. Closed without Ok, it leaves the team file as it was. Every box of the dialog with a
// field is in the table.
TEST(StoredValues, TheOptionsShowStoredValuesWithoutAWord)
{
    struct Held {
        const char* box;      // nullptr for the league limit of that number
        const char* section;  // of the team file; "" for a value the program holds
        const char* key;
        int limit = -1;
    };
    std::vector<Held> held = {
        {"txtTeamNo", "Team", "TeamNo"},     {"txtTeam", "Team", "TeamName"},     {"txtSP", "Team", "SPs"},
        {"txtMP", "Team", "MPs"},            {"txtPP", "Team", "PPs"},            {"txtDiscovered", "Team", "Discovered"},
        {"txtDerby1", "Team", "Derby1"},     {"txtDerby2", "Team", "Derby2"},     {"txtLeagueName", "League", "LeagueName"},
        {"txtUser", "", "gUserName"},        {"txtEmail", "", "gRelayMailCC"},    {"txtMRU", "", "gMRUCount"},
    };
    std::vector<QByteArray> limitKeys;
    for (int i = 0; i < kLeagueLimitCount; ++i)
        limitKeys.push_back(LeagueLimitKey(i).toLatin1());
    for (int index = 0; index < 2; ++index) {
        StoredEnv env;
        env.Store(ClubTeamFile(QString::fromLatin1(kClubOrders)).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1());
        ASSERT_TRUE(env.OpenOn(QStringLiteral("TurnSheet")));
        const int mruCount = gMRUCount;
        frmSettings dialog(gFrmMain);
        dialog.Form_Load(TabSavedForTests());
        std::vector<Held> places = held;
        for (int i = 0; i < kLeagueLimitCount; ++i)
            places.push_back({nullptr, "League", limitKeys[i].constData(), i});
        std::map<QLineEdit*, QString> shown;
        for (const Held& h : places) {
            QLineEdit* box = h.box ? dialog.findChild<QLineEdit*>(QString::fromLatin1(h.box)) : dialog.txtLimit[h.limit];
            ASSERT_TRUE(box) << h.box;
            const FileField* field = BoxField(box);
            ASSERT_TRUE(field) << box->objectName().toStdString();
            const QString value = StoredValues(*field)[index];
            shown[box] = value;
            if (*h.section)
                IniWrite(gTeamFile, QString::fromLatin1(h.section), QString::fromLatin1(h.key), value);
            else if (box == dialog.txtUser)
                gUserName = value;
            else if (box == dialog.txtEmail)
                gRelayMailCC = value;
            else
                gMRUCount = value.toInt();
        }
        for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
            EXPECT_TRUE(!BoxField(box) || shown.count(box)) << box->objectName().toStdString() << " is in no row";
        IniFlushCache();
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");

        const Beeps beeps;
        dialog.show();
        for (const char* page : {"Team", "League", "Program", "Email"})
            dialog.ShowSettingsTab(QString::fromLatin1(page), false);
        for (const auto& [box, value] : shown)
            EXPECT_EQ(box->text(), value) << box->objectName().toStdString() << ": shown otherwise";
        EXPECT_EQ(beeps.count, 0) << index;
        EXPECT_EQ(beeps.said, QStringList()) << index;
        for (const QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("refusal") && w->isVisible()) << w->property("text").toString().toStdString();
        dialog.close();
        gMRUCount = mruCount;
        IniFlushCache();
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before) << index;
    }
}
