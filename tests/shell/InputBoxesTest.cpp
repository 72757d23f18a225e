// Every input box of every form and dialog takes only what the file field it feeds holds: the
// boxes are found on the forms themselves, so a box added later is judged as well.
#include "club/ui/frmNonLeague.h"
#include "club/ui/frmScout.h"
#include "club/ui/frmScoutingDept.h"
#include "club/ui/frmTab1.h"
#include "club/ui/frmTab2.h"
#include "club/ui/frmTab4.h"
#include "core/FileFields.h"
#include "core/Globals.h"
#include "core/ui/GenericControls.h"
#include "core/ui/frmCoaching.h"
#include "core/ui/frmSplash.h"
#include "core/VbConv.h"
#include "export/ui/frmStartUp.h"
#include "fixtures/ui/frmChangeSession.h"
#include "fixtures/ui/frmFixtureDecision.h"
#include "fixtures/ui/frmFixtureEdit.h"
#include "fixtures/ui/frmFixtureTemplate.h"
#include "fixtures/ui/frmFixtures.h"
#include "international/ui/frmIntOrders.h"
#include "international/ui/frmIntSquad.h"
#include "match/ui/frmNextSeason.h"
#include "match/ui/frmTab5.h"
#include "match/ui/frmTemplate.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/WindowServices.h"
#include "print/ui/frmPrint.h"
#include "print/ui/frmView.h"
#include "shell/ui/FormServices.h"
#include "shell/ui/frmDeletePlayer.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/ui/frmPlayer.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmTab3.h"
#include "support/Beeps.h"
#include "support/ScriptedModal.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLabel>
#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using FormFactory = std::function<std::unique_ptr<QWidget>()>;

template <typename F>
FormFactory Make()
{
    return [] { return std::unique_ptr<QWidget>(new F(nullptr)); };
}

// Every form and dialog of the program.
std::vector<std::pair<const char*, FormFactory>> AllForms()
{
    return {
        {"frmMain", Make<frmMain>()},
        {"frmNewTeam", Make<frmNewTeam>()},
        {"frmPlayer", Make<frmPlayer>()},
        {"frmSettings", Make<frmSettings>()},
        {"frmTab3", Make<frmTab3>()},
        {"frmDeletePlayer", Make<frmDeletePlayer>()},
        {"frmTab1", Make<frmTab1>()},
        {"frmTab2", Make<frmTab2>()},
        {"frmTab4", Make<frmTab4>()},
        {"frmNonLeague", Make<frmNonLeague>()},
        {"frmScout", Make<frmScout>()},
        {"frmScoutingDept", Make<frmScoutingDept>()},
        {"frmCoaching", Make<frmCoaching>()},
        {"frmSplash", Make<frmSplash>()},
        {"frmStartUp", Make<frmStartUp>()},
        {"frmChangeSession", Make<frmChangeSession>()},
        {"frmFixtureDecision", Make<frmFixtureDecision>()},
        {"frmFixtureEdit", Make<frmFixtureEdit>()},
        {"frmFixtureTemplate", Make<frmFixtureTemplate>()},
        {"frmFixtures", Make<frmFixtures>()},
        {"frmIntOrders", Make<frmIntOrders>()},
        {"frmIntSquad", Make<frmIntSquad>()},
        {"frmNextSeason", Make<frmNextSeason>()},
        {"frmTab5", Make<frmTab5>()},
        {"frmTemplate", Make<frmTemplate>()},
        {"frmPrint", Make<frmPrint>()},
        {"frmView", Make<frmView>()},
    };
}

// Types each character as a key of that text, whether or not a keyboard has it.
void TypeText(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// What the field's reader takes back as it is, judged apart from the boxes' rule: the code page,
// one line, the items of a comma-separated line, the width, and a number the reader's type holds.
std::string ReadBackFault(const FileField& f, const QString& text, int boxWidth)
{
    if (platform::FromCp1252(platform::ToCp1252(text)) != text)
        return "holds a character the file's code page has not";
    const bool number = f.kind == FieldKind::Whole || f.kind == FieldKind::Decimal;
    if (f.kind != FieldKind::Lines)
        for (const QChar c : text)
            if (c.unicode() < 0x20)
                return "holds a line break or control character";
    if (f.commaFree && text.contains(QLatin1Char(',')))
        return "holds a comma that would split its line";
    if (f.width > 0 && text.size() > f.width)
        return "is wider than its field";
    if (boxWidth > 0 && boxWidth < 32767 && text.size() > boxWidth)
        return "is longer than its box";
    // An empty box and a lone point are where a number starts; the box's check on leaving makes
    // them a number.
    if (number && !text.isEmpty() && text != QLatin1String(".")) {
        if (!vb::IsNumeric(text) || text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return "is not a number";
        if (vb::Val(text) > f.max)
            return "is beyond what its reader takes";
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0 && (f.kind == FieldKind::Whole || text.size() - point - 1 > f.decimals))
            return "has more decimals than its field";
        if (f.kind == FieldKind::Whole && f.max <= kIntegerMax && !vb::ToInteger(vb::Val(text)))
            return "overflows its reader's integer";
    }
    return {};
}

// A box on a page the form keeps disabled until it is chosen takes no keys.
void Enable(QWidget* box)
{
    for (QWidget* w = box; w; w = w->parentWidget())
        w->setEnabled(true);
}

struct Probe {
    const char* what;
    QString text;
};

// The largest value, the longest text, a decimal comma, a name outside the code page, and pasted
// lines and tabs.
const Probe kProbes[] = {
    {"largest value", QString(40, QLatin1Char('9'))},
    {"longest text", QString(300, QLatin1Char('W'))},
    {"decimal comma", QStringLiteral("6,5")},
    {"outside the code page", QStringLiteral("Zo\u00EB \u0141ukasiewicz \U0001F600")},
    {"lines and tabs", QStringLiteral("Quayside,\tUnited\r\nFC")},
};

// What typing the probe sends: its printable characters (Return and Tab are keys of the form).
QString Typed(const QString& text)
{
    QString typed;
    for (const QChar c : text.left(60))
        if (c.unicode() >= 0x20)
            typed += c;
    return typed;
}

// Empties the box, then types or pastes the text (both kinds of box have the slots).
void Enter(QWidget* box, const QString& text, bool typed, Beeps& beeps)
{
    QMetaObject::invokeMethod(box, "clear");
    beeps.Clear();
    if (typed) {
        TypeText(box, Typed(text));
    } else {
        QGuiApplication::clipboard()->setText(text);
        QMetaObject::invokeMethod(box, "paste");
    }
}

// Types or pastes each probe into the emptied box and judges what it ends with.
void ProbeLineEdit(const QString& where, QLineEdit* box, const FileField& field, Beeps& beeps)
{
    for (const Probe& probe : kProbes) {
        for (int way = 0; way < 2; ++way) {
            Enter(box, probe.text, way == 0, beeps);
            const char* how = way == 0 ? "typed" : "pasted";
            const QString got = box->text();
            const std::string trace = where.toStdString() + " (" + field.id + "), " + probe.what + " " + how + ": \"" +
                                      got.toStdString() + "\"";
            const std::string fault = ReadBackFault(field, got, box->maxLength());
            EXPECT_TRUE(fault.empty()) << trace << " " << fault;
            // Whatever was not taken as it came was refused out loud: a beep and a word on the
            // status line, never cut or changed in silence.
            QString sent = way == 0 ? Typed(probe.text) : probe.text;
            if (field.kind == FieldKind::Decimal)
                sent.replace(QLatin1Char(','), QLatin1Char('.'));
            if (got.compare(sent, Qt::CaseInsensitive) != 0) {
                EXPECT_GE(beeps.count, 1) << trace;
                EXPECT_FALSE(beeps.said.isEmpty()) << trace;
                if (way != 0)
                    EXPECT_EQ(got, QString()) << trace << ": a paste is taken whole or not at all";
            }
        }
    }
    // What the program gives the box to show (a stored value, even one larger or wider than the
    // field takes now) is shown whole and refused by nobody: no beep, no word.
    for (const Probe& probe : {kProbes[0], kProbes[1]}) {
        box->setText(QStringLiteral("1"));
        beeps.Clear();
        box->setText(probe.text);
        const std::string trace = where.toStdString() + " (" + field.id + "), " + probe.what + " shown";
        EXPECT_EQ(box->text(), probe.text) << trace;
        EXPECT_EQ(beeps.count, 0) << trace;
        EXPECT_EQ(beeps.said, QStringList()) << trace;
    }
    box->setText(QString());
}

void ProbeTextEdit(const QString& where, QPlainTextEdit* box, const FileField& field, Beeps& beeps)
{
    for (const Probe& probe : kProbes) {
        for (int way = 0; way < 2; ++way) {
            Enter(box, probe.text, way == 0, beeps);
            const QString got = box->toPlainText();
            const std::string trace =
                where.toStdString() + " (" + field.id + "), " + probe.what + (way ? " pasted" : " typed");
            EXPECT_TRUE(ReadBackFault(field, got, 0).empty()) << trace << ": \"" << got.toStdString() << "\"";
            if (!FirstUnstorableChar(probe.text).isEmpty()) {
                EXPECT_GE(beeps.count, 1) << trace;
                ASSERT_FALSE(beeps.said.isEmpty()) << trace;
                EXPECT_TRUE(beeps.said.first().endsWith(QStringLiteral(" cannot be saved in the ") + field.file))
                    << trace << ": " << beeps.said.first().toStdString();
            }
        }
    }
    box->clear();
}

} // namespace

TEST(InputBoxes, EveryBoxOfEveryFormTakesOnlyWhatItsFieldHolds)
{
    TestEnv env;
    Beeps beeps;
    int boxes = 0;
    for (const auto& [name, make] : AllForms()) {
        std::unique_ptr<QWidget> form = make();
        beeps.Listen();
        // The field a box feeds; a box that feeds none fails by its form and name.
        auto fieldOf = [&, name = name](QWidget* box, QString& where) -> const FileField* {
            where = QString::fromLatin1(name) + QLatin1Char('.') + box->objectName();
            const FileField* field = BoxField(box);
            if (!field)
                ADD_FAILURE() << where.toStdString() << " feeds no field of the files' table";
            boxes += field ? 1 : 0;
            Enable(box);
            return field;
        };
        QString where;
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (const FileField* field = fieldOf(box, where)) {
                box->setReadOnly(false);
                ProbeLineEdit(where, box, *field, beeps);
            }
        }
        for (QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>())
            if (const FileField* field = fieldOf(box, where))
                ProbeTextEdit(where, box, *field, beeps);
        for (QComboBox* list : form->findChildren<QComboBox*>())
            EXPECT_FALSE(list->isEditable()) << name << "." << list->objectName().toStdString()
                                             << ": a list the manager types into needs its field's rule";
        for (QTableWidget* grid : form->findChildren<QTableWidget*>())
            EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers)
                << name << "." << grid->objectName().toStdString() << ": cells are edited in a box with a field";
    }
    EXPECT_GT(boxes, 100);
}

// The cases the manager met, each in its own form.
TEST(InputBoxes, FoundCases)
{
    TestEnv env;
    Beeps beeps;
    auto expectRefused = [&](QLineEdit* box, const QString& status, const char* what) {
        EXPECT_EQ(beeps.count, 1) << what;
        EXPECT_EQ(platform::StatusText(), status) << what;
        beeps.count = 0;
        platform::SetStatusText(QString());
    };

    frmPlayer player(nullptr);
    QTest::keyClicks(player.txtWaglen, "99999");
    EXPECT_EQ(player.txtWaglen->text(), "9999");
    expectRefused(player.txtWaglen, "The largest number that can be saved here is 32767", "Wage Length");
    QTest::keyClicks(player.txtSquadNumber, "123");
    EXPECT_EQ(player.txtSquadNumber->text(), "12");
    expectRefused(player.txtSquadNumber, "At most 2 characters can be typed here", "Squad Number");

    // A typed decimal comma is the point in File > New (and so in Check New Session Details).
    frmNewTeam newTeam(nullptr);
    newTeam.txtSP->clear();
    QTest::keyClicks(newTeam.txtSP, "6,5");
    EXPECT_EQ(newTeam.txtSP->text(), "6.5");
    QGuiApplication::clipboard()->setText("40000");
    newTeam.txtMP->selectAll();
    newTeam.txtMP->paste();
    EXPECT_EQ(newTeam.txtMP->text(), "35");
    expectRefused(newTeam.txtMP, "The largest number that can be saved here is 32767", "pasted MPs");
    newTeam.txtTeamNo->clear();
    QTest::keyClicks(newTeam.txtTeamNo, "011");
    EXPECT_EQ(newTeam.txtTeamNo->text(), "01");
    expectRefused(newTeam.txtTeamNo, "At most 2 characters can be typed here", "Team Number");
    QGuiApplication::clipboard()->setText("Quayside, United");
    newTeam.txtDerby1->paste();
    EXPECT_EQ(newTeam.txtDerby1->text(), "");
    expectRefused(newTeam.txtDerby1, "A comma cannot be saved in this box", "derby");
    QGuiApplication::clipboard()->setText("QUAYSIDE\tUNITED");
    newTeam.txtTeamName->paste();
    EXPECT_EQ(newTeam.txtTeamName->text(), "");
    expectRefused(newTeam.txtTeamName, "A line break or tab cannot be saved in this box", "team name");

    frmSettings options(nullptr);
    Enable(options.txtSP);
    options.txtSP->clear();
    QTest::keyClicks(options.txtSP, "6,5");
    EXPECT_EQ(options.txtSP->text(), "6.5");

    // The relay's copy address takes only what the relay takes in an address, typed or pasted.
    Enable(options.txtEmail);
    options.txtEmail->clear();
    TypeText(options.txtEmail, QStringLiteral("j\u00FC"));
    EXPECT_EQ(options.txtEmail->text(), "j");
    expectRefused(options.txtEmail, QStringLiteral("\u00FC cannot be used in a mail address"), "copy address");
    TypeText(options.txtEmail, QStringLiteral("rgen@example.org"));
    EXPECT_EQ(options.txtEmail->text(), "jrgen@example.org");
    options.txtEmail->clear();
    QGuiApplication::clipboard()->setText("me @example.org");
    options.txtEmail->paste();
    EXPECT_EQ(options.txtEmail->text(), "");
    expectRefused(options.txtEmail, "A blank cannot be used in a mail address", "pasted copy address");

    frmTab4 press(nullptr);
    QTest::keyClicks(press.txtRollerReserve, "12345678901234567890");
    EXPECT_EQ(press.txtRollerReserve->text(), "123456");
    EXPECT_EQ(platform::StatusText(), "At most 6 characters can be typed here");
    platform::SetStatusText(QString());
    beeps.count = 0;
    TypeText(press.txtMessage[3], QStringLiteral("\u0141\u00F3d\u017A"));
    EXPECT_EQ(press.txtMessage[3]->toPlainText(), QStringLiteral("\u00F3d"));
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(platform::StatusText(), QStringLiteral("\u017A cannot be saved in the team file"));
    beeps.count = 0;

    frmTab3 squad(nullptr);
    TypeText(squad.txtEdit, QStringLiteral("Zo\u00EB \u0141"));
    EXPECT_EQ(squad.txtEdit->text(), QStringLiteral("Zo\u00EB "));
    expectRefused(squad.txtEdit, QStringLiteral("\u0141 cannot be saved in the team file"), "schoolboy name");

    frmStartUp startUp(nullptr);
    startUp.txtMotto->setText(QString(50, QLatin1Char('M')));
    QGuiApplication::clipboard()->setText("MM");
    startUp.txtMotto->setCursorPosition(10);
    startUp.txtMotto->paste();
    EXPECT_EQ(startUp.txtMotto->text(), QString(50, QLatin1Char('M')));
    expectRefused(startUp.txtMotto, "At most 50 characters can be saved here", "motto");
}

// The first start asks the manager's name in an input box whose box takes the name's field rule.
TEST(InputBoxes, TheFirstStartNameIsRefusedAtItsFirstUnstorableCharacter)
{
    TestEnv env;
    InstallFormServices();
    Beeps counting;
    QString typed, noteShown;
    bool noteGone = false, noteAt = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QLineEdit*>();
        TypeText(box, QStringLiteral("Zo\u00EB \u0141ukasiewicz"));
        typed = box->text();
        // There is no status line yet: the refusal is said at the box.
        const QWidget* note = nullptr;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("refusal"))
                note = w;
        dialog->reject();
        if (!note)
            return;
        noteShown = static_cast<const QLabel*>(note)->text();
        noteAt = note->geometry().top() >= box->mapToGlobal(QPoint(0, box->height())).y() - 1;
        noteGone = !note->isVisible();
    });
    platform::InputBox(QStringLiteral("Please enter your full name..."), QStringLiteral("Welcome"), QString(), nullptr,
                       "Team.UserName");
    EXPECT_EQ(typed, QStringLiteral("Zo\u00EB ukasiewicz"));
    EXPECT_EQ(counting.count, 1);
    EXPECT_EQ(counting.said, QStringList{QStringLiteral("\u0141 cannot be saved in the team file")});
    EXPECT_EQ(noteShown, QStringLiteral("\u0141 cannot be saved in the team file"));
    EXPECT_TRUE(noteAt);
    EXPECT_TRUE(noteGone);
}

// A box typed on past a character its field refused holds the text with that character missing
// from its middle: the dialog's button that would take it names the box instead, and takes
// nothing.
namespace {

struct PastRefusalRow {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<QLineEdit*(QDialog*)> box;
    std::function<QAbstractButton*(QDialog*)> button;
    const char* typed;  // UTF-8
    const char* refusal;
};

template <class D>
PastRefusalRow PastRefusal(const char* name, QLineEdit* D::*box, QPushButton* D::*button, const char* typed,
                           const char* refusal)
{
    return {name, [] { return std::make_unique<D>(nullptr); },
            [box](QDialog* d) { return static_cast<D*>(d)->*box; },
            [button](QDialog* d) { return static_cast<D*>(d)->*button; }, typed, refusal};
}

} // namespace

TEST(InputBoxes, ADialogNamesABoxTypedOnPastARefusalAtItsButton)
{
    TestEnv env;
    const char* const name = "A\u0141B";
    const char* const number = "1x2";
    const char* const digits = "Only digits can be typed here";
    const char* const teamFile = "\u0141 cannot be saved in the team file";
    const char* const auxFile = "\u0141 cannot be saved in the auxiliary file";
    const PastRefusalRow cases[] = {
        PastRefusal("File > New", &frmNewTeam::txtTeamName, &frmNewTeam::cmdOK, name, teamFile),
        PastRefusal("a new player", &frmPlayer::txtPlayer, &frmPlayer::cmdOk, name, teamFile),
        PastRefusal("a scouting event", &frmScout::txtSpend, &frmScout::cmdOK, number, digits),
        PastRefusal("the scouting department", &frmScoutingDept::txtTactical, &frmScoutingDept::cmdOK, number, digits),
        PastRefusal("Change Session", &frmChangeSession::txtNewSession, &frmChangeSession::cmdOK, number, digits),
        PastRefusal("a fixture", &frmFixtureEdit::txtRound, &frmFixtureEdit::cmdOK, name,
                    "\u0141 cannot be saved in the fixture list"),
        PastRefusal("print copies", &frmPrint::txtCopy, &frmPrint::cmdOk, number, digits),
        PastRefusal("the start-up report", &frmStartUp::txtName, &frmStartUp::cmdCreate, name, auxFile),
        PastRefusal("the start-up answers closed", &frmStartUp::txtName, &frmStartUp::cmdClose, name, auxFile),
    };
    for (const PastRefusalRow& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        QLineEdit* box = c.box(dialog.get());
        Enable(box);
        box->clear();
        TypeText(box, QString::fromUtf8(c.typed));
        const QString reads = box->text();
        ASSERT_EQ(reads.size(), 2);
        ScriptedModal modal;
        modal.MsgBox("NOT SAVED AS TYPED\r\r" + QString::fromUtf8(c.refusal) +
                     "\r\rWhat you typed after it went on without it: ");
        c.button(dialog.get())->click();
        EXPECT_TRUE(modal.Done());
        ASSERT_FALSE(modal.seen.empty());
        const QString said = modal.seen.front().text;
        EXPECT_TRUE(said.contains(" now reads '" + reads + "'.")) << said.toStdString();
        EXPECT_TRUE(said.endsWith(" again to save it as it reads.")) << said.toStdString();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(box->text(), reads);
    }
}

// The first start's name box is named at OK the same way, and stays open for the name.
TEST(InputBoxes, TheFirstStartNameTypedOnPastARefusalIsNamedAtOk)
{
    TestEnv env;
    InstallFormServices();
    Beeps counting;
    QString said;
    int shown = 0;
    std::function<void()> step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QInputDialog*>(modal)) {
            if (++shown == 1) {
                TypeText(dialog->findChild<QLineEdit*>(), QStringLiteral("Zo\u00EB \u0141ukasiewicz"));
                QTimer::singleShot(0, step);  // to the word said at OK
            }
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said = box->text();
            QTimer::singleShot(0, step);
            box->accept();
        } else {
            QTimer::singleShot(10, step);
        }
    };
    QTimer::singleShot(0, step);
    bool ok = false;
    const QString name = platform::InputBox(QStringLiteral("Please enter your full name..."), QStringLiteral("Welcome"),
                                            QString(), &ok, "Team.UserName");
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(said.startsWith("NOT SAVED AS TYPED")) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\u0141 cannot be saved in the team file"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("now reads 'Zo\u00EB ukasiewicz'"))) << said.toStdString();
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("Zo\u00EB ukasiewicz"));
}

namespace {

// The sources' files whose text matches Pattern, below src/ and under its ui/ folders if uiOnly.
QStringList SourcesMatching(const QRegularExpression& pattern, bool uiOnly, const QStringList& exempt = {})
{
    const QString src = QDir(RepoDataDir() + QStringLiteral("/../src")).absolutePath();
    QStringList found;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(src).relativeFilePath(path);
        if ((uiOnly && !path.contains(QStringLiteral("/ui/"))) || exempt.contains(relative))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto matches = pattern.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            found << relative + QLatin1Char(' ') + matches.next().captured(1);
    }
    return found;
}

// The field's largest value and one wider than a box of it takes; the largest with one more
// character is what a box must refuse.
struct Values {
    QString largest, wider, oneMore;
};

Values ValuesOf(const FileField& f)
{
    if (f.kind == FieldKind::Whole || f.kind == FieldKind::Decimal) {
        const double digits = f.width > 0 ? std::pow(10.0, f.width) - 1 : f.max;
        QString largest = QString::number(std::min(f.max, digits), 'f', 0);
        if (f.kind == FieldKind::Decimal && f.max < digits)
            largest = QString::number(f.max, 'f', f.decimals);
        return {largest, QStringLiteral("123") + largest, largest + QLatin1Char('9')};
    }
    const int width = f.width > 0 ? f.width : 60;
    return {QString(width, QLatin1Char('W')), QString(width + 12, QLatin1Char('W')),
            f.width > 0 ? QString(width + 1, QLatin1Char('W')) : QString()};
}

} // namespace

// Every form and dialog the sources declare is among those the boxes' tests build: a form by its
// name, a dialog by its base, whatever it is named.
TEST(InputBoxes, EveryFormOfTheSourcesIsProbed)
{
    TestEnv env;
    const QStringList declared = SourcesMatching(
        QRegularExpression(QStringLiteral(
            R"(class\s+(frm\w+(?=\s*(?:final\s*)?:\s*public\s+\w+)|\w+(?=\s*(?:final\s*)?:\s*public\s+QDialog\b)))")),
        true);
    ASSERT_GT(declared.size(), 20);
    QStringList probed;
    for (const auto& [name, make] : AllForms())
        probed << QString::fromLatin1(name);
    for (const QString& where : declared)
        EXPECT_TRUE(probed.contains(where.section(QLatin1Char(' '), -1))) << where.toStdString();
}

namespace {

// The function a position of a source lies in, as written where it is defined ("frmView::Foo";
// a function defined in a class body gets the class's name); "" outside any. Lambdas and blocks
// are skipped for the function around them.
QString EnclosingFunction(const QString& source, qsizetype at)
{
    static const QRegularExpression function(QStringLiteral(R"(([\w:~]+)\s*\([^{}]*\)[\w\s:,(){}&*<>]*$)"));
    static const QRegularExpression type(QStringLiteral(R"(^\s*(?:class|struct)\s+(\w+))"));
    static const QRegularExpression block(QStringLiteral(R"(^\s*(?:if|for|while|switch|else|do|try|catch|namespace)\b|\]\s*(?:\([^)]*\))?[\w\s]*$|=\s*$)"));
    std::vector<QString> heads;  // the text before each open brace
    qsizetype from = 0;
    for (qsizetype i = 0; i < at && i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('/') && i + 1 < source.size() && source[i + 1] == QLatin1Char('/')) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < source.size() && source[i] != c; ++i)
                if (source[i] == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            heads.push_back(source.mid(from, i - from).simplified());
            from = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (!heads.empty())
                heads.pop_back();
            from = i + 1;
        } else if (c == QLatin1Char(';')) {
            from = i + 1;
        }
    }
    for (size_t h = heads.size(); h-- > 0;) {
        if (block.match(heads[h]).hasMatch() || type.match(heads[h]).hasMatch())
            continue;
        const QRegularExpressionMatch m = function.match(heads[h]);
        if (!m.hasMatch())
            continue;
        QString name = m.captured(1);
        for (size_t o = h; o-- > 0;)
            if (const QRegularExpressionMatch t = type.match(heads[o]); t.hasMatch()) {
                name = t.captured(1) + QStringLiteral("::") + name;
                break;
            }
        return name;
    }
    return QString();
}

// The calls of Pattern in the sources below src/, each as "file function: call".
QStringList CallsInSources(const QRegularExpression& pattern)
{
    const QString src = QDir(RepoDataDir() + QStringLiteral("/../src")).absolutePath();
    QStringList found;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = pattern.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch call = m.next();
            found << QDir(src).relativeFilePath(path) + QLatin1Char(' ') +
                         EnclosingFunction(text, call.capturedStart()) + QStringLiteral(": ") + call.captured(1);
        }
    }
    return found;
}

const QRegularExpression& BoxLimits()
{
    static const QRegularExpression limits(QStringLiteral(
        R"(\b(setMaxLength|setValidator|setInputMask|setRange|setMaximum|setMinimum|setMaximumBlockCount|setDecimals)\s*\()"));
    return limits;
}

} // namespace

// A box's width, range and rule come only from its field: no other code gives a box a length, a
// validator, a mask, a range or a number of lines (the validator and spin box classes of Qt
// cannot be named at all outside the platform). Each place allowed is one function, with why.
TEST(InputBoxes, NoBoxIsGivenALimitButByItsField)
{
    const QStringList allowed{
        // The field's own rule.
        QStringLiteral("core/ui/GenericControls.cpp InstallFieldRule: setValidator"),
        // Scroll bars, not boxes: the preview's and the coaching problems' lines.
        QStringLiteral("print/ui/frmView.cpp frmView::frmView: setRange"),
        QStringLiteral("print/ui/frmView.cpp frmView::ScrollSetup: setRange"),
        QStringLiteral("print/ui/frmView.cpp frmView::resizeEvent: setMaximum"),
        QStringLiteral("core/ui/frmCoaching.cpp frmCoaching::ShowProblems: setRange"),
    };
    const QStringList calls = CallsInSources(BoxLimits());
    for (const QString& call : calls)
        EXPECT_TRUE(allowed.contains(call)) << call.toStdString();
    // An allowance nothing needs any more is taken off, so that it cannot cover a new call.
    for (const QString& place : allowed)
        EXPECT_TRUE(calls.contains(place)) << "allowed, but nothing needs it any more: " << place.toStdString();
}

// The scan finds a limit wherever a newcomer would write one: in a form's function, in a helper,
// in a lambda or in a class body, and never takes one for an allowed function's.
TEST(InputBoxes, TheLimitScanNamesTheFunctionOfEachCall)
{
    const QString source = QStringLiteral(R"(
void frmView::ScrollSetup()
{
    vScroll->setRange(0, 1);
}

QDoubleSpinBox* NewAmountBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 99.9);
    return box;
}

void frmTab4::Form_Load()
{
    connect(x, &X::y, this, [this] { txtPress[0]->setMaximumBlockCount(4); });
    if (ok) {
        txtNote->setText(note.left(30)); txtNote->setMaxLength(30);
    }
}

class NoteDialog : public QDialog {
public:
    NoteDialog() { box->setInputMask("999"); }
};
)");
    QStringList found;
    for (auto m = BoxLimits().globalMatch(source); m.hasNext();) {
        const QRegularExpressionMatch call = m.next();
        found << EnclosingFunction(source, call.capturedStart()) + QStringLiteral(": ") + call.captured(1);
    }
    EXPECT_EQ(found, QStringList({"frmView::ScrollSetup: setRange", "NewAmountBox: setRange",
                                  "frmTab4::Form_Load: setMaximumBlockCount", "frmTab4::Form_Load: setMaxLength",
                                  "NoteDialog::NoteDialog: setInputMask"}));
}

// Every box of every form shows a stored value whole, even one wider than its field, and leaving
// it untouched keeps it as it was; the field's largest value with one character more is refused.
TEST(InputBoxes, EveryBoxShowsAStoredValueWholeAndRefusesOneMoreThanItsField)
{
    TestEnv env;
    Beeps beeps;
    int boxes = 0;
    for (const auto& [name, make] : AllForms()) {
        std::unique_ptr<QWidget> form = make();
        beeps.Listen();
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const FileField* field = BoxField(box);
            if (!field)
                continue;  // the test above names a box without a field
            ++boxes;
            Enable(box);
            box->setReadOnly(false);
            const std::string where = std::string(name) + "." + box->objectName().toStdString() + " (" + field->id + ")";
            const Values v = ValuesOf(*field);
            for (const QString& stored : {v.largest, v.wider}) {
                box->setText(stored);
                EXPECT_EQ(box->text(), stored) << where << ": shown cut";
                // Leaving the box takes what it shows as it is.
                EXPECT_TRUE(box->hasAcceptableInput()) << where << " " << stored.toStdString();
                // A program setting is put in its range when left; a file's value is kept.
                if (QLatin1String(field->file) == QLatin1String("program settings"))
                    continue;
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(box, &out);
                EXPECT_EQ(box->text(), stored) << where << ": changed on leaving";
            }
            if (v.oneMore.isEmpty())
                continue;
            box->setText(v.largest);
            box->end(false);
            beeps.Clear();
            TypeText(box, v.oneMore.right(1));
            EXPECT_EQ(box->text(), v.largest) << where << ": took " << v.oneMore.toStdString();
            EXPECT_EQ(beeps.count, 1) << where;
            EXPECT_FALSE(beeps.said.isEmpty()) << where;
            box->setText(QString());
        }
    }
    EXPECT_GT(boxes, 100);
}

// The orders file holds 15 characters of the manager's name and of an auction lot's name: their
// boxes refuse the sixteenth where it is typed, so the operator reads what the print shows.
TEST(InputBoxes, NamesTheOrdersFileCutsAreRefusedAtTheBox)
{
    TestEnv env;
    Beeps beeps;
    frmSettings options(nullptr);
    frmTab2 transfers(nullptr);
    for (QLineEdit* box : {options.txtUser, transfers.txtAuctionName[1]}) {
        Enable(box);
        box->clear();
        beeps.Clear();
        TypeText(box, QStringLiteral("HANS-JURGEN MULLER-LUKAS"));
        EXPECT_EQ(box->text(), QStringLiteral("HANS-JURGEN MUL")) << box->objectName().toStdString();
        EXPECT_EQ(platform::StatusText(), QStringLiteral("At most 15 characters can be saved here"));
    }
}
