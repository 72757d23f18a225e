#pragma once
// The new-season start-up answers: kept in the auxiliary file between openings of the form,
// written as a plain-text report and a new-season orders file, and mailed to the operator.
#include <QDate>
#include <QString>
#include <QStringList>

class VyiWriter;

struct StartUpAnswers {
    QString name, phone, email;
    QString team, nickname, motto, colours, ground;
    QString aspiration, derby1, derby2;
    QString manager, managerReason, improved, improvedReason, performance, performanceReason;
    QString comments;  // lines end CR LF
    QString payment;   // as the payment box shows it ("12.50")
    bool joinPool = false, runPool = false, moveUp = false, redo = false;
};

// What the form opens with: saved answers (the recent-only ones blanked when the last Close is
// 30 days or more away), the league's teams for the five lists, the account balance.
struct StartUpForm {
    StartUpAnswers answers;
    bool recent = false;
    QStringList teams;      // [TeamList] TeamName1.. in upper case
    double balance = 0.0;   // [LastSession] AccountBal
};

// Lists start with this item (the leading blank is written as it stands).
inline const QString kNoTeam = QStringLiteral(" None");

// LastSave ("dd/mm/yyyy") lies less than 30 days from Today, either way; false when absent or
// not a date.
bool StartUpAnswersRecent(const QString& lastSave, const QDate& today);
StartUpForm LoadStartUpAnswers(const QDate& today);
// Close: the contact details to the user settings (gUserName too), the rest to [NewSeason].
void SaveStartUpAnswers(const StartUpAnswers& answers, const QDate& today);

// "##0.00" of the payment box; "" becomes "0.00".
QString FormatPayment(const QString& text);

// The report's file name (no folder) and its text, lines ending CR LF.
QString StartUpReportFileName(const QString& leagueName, const QString& team);
QString StartUpReportText(const QString& leagueName, const StartUpAnswers& answers, double balance);

// The new-season orders file, built whole in memory: the writer fails at a field that does
// not fit.
void WriteNewSeasonVyi(VyiWriter& out, const StartUpAnswers& answers);

QString StartUpMailSubject(const QString& leagueName);
QString StartUpMailBody(const QString& leagueName);

// Create: checks, writes the report and the orders file into the export folder and sends or
// offers them. Every failure is reported; nothing is mailed unless both files were written
// whole.
void CreateStartUpFiles(const StartUpAnswers& answers, double balance);
