// Orders entered on the Contracts, Auctions & Transfers tab and on the Press tab reach the orders
// file and the orders document.
#include "club/ui/frmTab2.h"
#include "club/ui/frmTab4.h"
#include "core/ui/GenericControls.h"
#include "export/ExportEnv.h"
#include "export/ExportFiles.h"
#include "support/TabKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The trimmed value lines of the fields with this key.
QStringList Fields(const QByteArray& vyi, const QString& key)
{
    const QStringList lines = QString::fromLatin1(vyi).split("\r\n");
    QStringList values;
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == key)
            values << lines[++i].trimmed();
    return values;
}

int Entry(QComboBox* combo, int no)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2).trimmed().toInt() == no)
            return i;
    return -1;
}

} // namespace

TEST(TabOrdersExport, ContractsBidsTransfersAndPressTexts)
{
    ExportEnv env;
    gTransferDeadline = 13;

    frmTab2 tab2;
    tab2.Form_Load();
    ASSERT_EQ(tab2.WageRowPlayer(1), DataGetPlayerDim(2));  // BACKA, three sessions left
    tab2.txtWageOffer[1]->setText("20");
    tab2.txtWageSession[1]->setText("5");
    tab2.txtAuctionNo[3]->setText("5");
    tab2.txtAuctionBid[3]->setText("60");
    tab2.txtAuctionName[3]->setText("OLD BOOTS");
    tab2.cboUnconditional[3]->setCurrentIndex(1);
    tab2.cboTransAction[3]->setCurrentIndex(1);
    tab2.txtTransNo[3]->setText("123");
    tab2.txtTransName[3]->setText("WHITE");
    ComboSelectByText("CITY", tab2.cboTransTeam[3]);
    tab2.txtTransCash[3]->setText("75");
    tab2.cboTransAction[4]->setCurrentIndex(2);
    tab2.cboTransPlayer[4]->setCurrentIndex(Entry(tab2.cboTransPlayer[4], 3));
    ComboSelectByText("NON-LEAGUE", tab2.cboTransTeam[4]);
    tab2.txtTransCash[4]->setText("90");
    tab2.Form_Unload(TabFormKeyForTests());
    DataSaveTeam();

    frmTab4 tab4;
    tab4.Form_Load();
    tab4.txtMessage[2]->setPlainText("Fear us.\n[Brackets] stay.");
    tab4.txtMessage[4]->setPlainText("Ring the bank.");
    tab4.cboRoller->setCurrentIndex(Entry(tab4.cboRoller, 7));
    tab4.txtRollerReserve->setText("150");
    tab4.Form_Unload(TabFormKeyForTests());

    env.modal.MsgBox("VIEW CREATED FILES?", platform::vbNo);
    CreateExportFiles(TabSavedForTests(), false);
    const QByteArray vyi = env.Export("NOR7.Vyi");
    EXPECT_EQ(Fields(vyi, "WAGEPLAYER").mid(0, 3), QStringList({"02BACKA", "05BACKD", ""}));
    EXPECT_EQ(Fields(vyi, "WAGEOFFER").mid(0, 2), QStringList({"20", "12"}));
    EXPECT_EQ(Fields(vyi, "WAGELENGTH").mid(0, 2), QStringList({"5", "3"}));
    EXPECT_EQ(Fields(vyi, "AUCTIONNO3"), QStringList({"5"}));
    EXPECT_EQ(Fields(vyi, "AUCTIONNAME3"), QStringList({"OLD BOOTS"}));
    EXPECT_EQ(Fields(vyi, "AUCTIONUNCONDITIONL3"), QStringList({"NO"}));
    const QStringList transfer3{"BUY", "123WHITE", "CITY", "75", "NO"};
    const QStringList transfer4{"SELL", "3", "NON-LEAGUE", "90", "N/A"};
    const char* keys[] = {"TRANSFERACTION", "TRANSFERPLAYER", "TRANSFERTEAM", "TRANSFERCASH", "SELLIFSTAR"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Fields(vyi, keys[k] + QString("3")), QStringList(transfer3[k])) << keys[k];
        EXPECT_TRUE(Fields(vyi, keys[k] + QString("4")).value(0).startsWith(transfer4[k])) << keys[k];
    }
    // The roller with the details the Press tab wrote beside him.
    const char* roller[][2] = {{"ROLLERPLAYER", "07J.SMITH"}, {"ROLLERRESERVE", "150"}, {"ROLLERLEVEL", "13"},
                               {"ROLLERCAT", "S"},           {"ROLLERTYPE", "STAR"},   {"ROLLERPOS", "MF"}};
    for (const auto& [key, value] : roller)
        EXPECT_EQ(Fields(vyi, key), QStringList(value)) << key;
    // A row left at None goes as NONE with no cash.
    EXPECT_EQ(Fields(vyi, "TRANSFERACTION5"), QStringList({"NONE"}));
    EXPECT_EQ(Fields(vyi, "TRANSFERCASH5"), QStringList({"0"}));

    const QString text = env.RtfText("ROVERS.Rtf");
    for (const char* expected : {"BACKA 20 5", "5 60 OLD BOOTS", "CITY ROVERS 123WHITE 75", "ROVERS NON-LEAGUE BACKB 90",
                                 "[Press Messages] Fear us. [Brackets] stay.", "J.SMITH", "Reserve = 150 K"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Ring the bank."));
}
