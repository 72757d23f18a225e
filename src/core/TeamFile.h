#pragma once
// Checks of a team file before it is opened, the repair of web-mail line ends, the companion
// file names, and the free-text sections of the team and auxiliary files.
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// True when the file may be opened; sets gTeamFile, gFixtureFile and gAuxFile.
bool DataTestFile(const QString& filePath);
// What makes a file a team file: a "[Squad Details]" line, as TextFileLines cuts the lines, that
// is not its last.
bool LooksLikeTeamFile(const QByteArray& bytes);
// Saves that change several of the team's files together (team file, fixture list, auxiliary
// file) go through a journal beside the team file ("ROVERS.Vyd.journal"); opening the team
// finishes one that a kill or a fault left.
QString TeamJournalPath(const QString& teamFile);
// Lets a journal that a save finds waiting replace only files a save of its team writes, as the
// team's open does; one beside no team file is not followed.
void InstallJournalCheck();
platform::SetWrite SaveTeamFilesTogether(const QList<platform::FileBytes>& files, QString* refused = nullptr);
// The auxiliary file AuxFile once its backup holds the penalty taker and youth player of the team
// file whose new bytes are TeamBytes, to be written in one set with it: an open puts them back
// from it into a team file that lacks them, so it holds the team file's from the same moment.
// Nothing when it holds them already (a missing key standing for an empty value), or when it
// cannot be read; one not there yet is made with them.
std::optional<platform::FileBytes> AuxBackupFollowing(const QString& auxFile, const QByteArray& teamBytes);
// The team file's keys the backup follows, each as (section, key).
inline constexpr std::array<std::pair<const char*, const char*>, 4> kAuxBackupKeys = {
    {{"Team", "PenaltyPlayerNo"},
     {"YouthPlayer", "YouthPlayerName"},
     {"YouthPlayer", "YouthPlayerPos"},
     {"YouthPlayer", "YouthPlayerNat"}}};
// Their values in that order.
using AuxBackupValues = std::array<QString, 4>;
// The same from the values the new team file was made with: a caller that has them spares a
// read of the whole file.
std::optional<platform::FileBytes> AuxBackupFollowing(const QString& auxFile, const AuxBackupValues& values);
// The finished session's team file, kept by the session reset: "ROVERS.Vyd" -> "ROVERS.Vyd.bak".
QString TeamBackupPath(const QString& teamFile);
// Removes what interrupted saves left beside the open team's files (their "name.~XXXXXX~" only).
void RemoveTeamLeftovers();

// A file that is there and cannot be read is named with why, never read as empty.
using UnreadFile = platform::ProfileReadFailures::Unread;
// Of Paths, the files that are there and cannot be read, each found in any letter case.
std::vector<UnreadFile> UnreadableOf(const QStringList& paths);
// The files the open team's orders are read from: the league settings, the team file, its
// fixture list (none for an international squad) and its auxiliary file.
QStringList TeamSourceFiles();
// One critical box for Unread: Heading, each file and why, then Outcome. True when there is none.
bool TellUnread(const std::vector<UnreadFile>& unread, const QString& heading, const QString& outcome);
// The line of that box for one file.
QString UnreadFileLine(const QString& path, platform::ReadFault fault);

// Why a save was refused by the file at Path, in the words of a box: "no permission to read it"
// and the other read faults of a file there that cannot be read, "it is a read-only file", "its
// folder is read-only" (the new file is made beside it), the system's reason its folder cannot be
// written, or "it could not be written" when nothing shows why.
QString RefusalReason(const QString& path);
// The same in brackets after a sentence about the file (" (it is a read-only file)"); empty when
// nothing shows why.
QString RefusalNote(const QString& path);
// "'<path>' could not be written", with its note.
QString UnwrittenFileText(const QString& path);

// The team's counters in "[Team]" (MPS, PPS, Discovered) are whole numbers of the readers' 16-bit
// kind, as the squad's columns are: a stored value beyond that is refused where the file is read,
// never cut where it is used. The lines that name the file, key and value of the first such
// counter ("Error (6) Overflow", ...); empty when every one fits.
QString TeamCounterBeyondField(const QString& teamFile);

// Offers to repair line feeds without carriage returns (up to five questions).
void DataTestWebMail(const QString& filePath);

// The body of a free-text section; false when the section is missing or has no body line. The
// section's header is the line that is Header alone, whatever its case; the text reads back as it
// was saved, lines that begin with "[" included. StripChr1 reads it as the boxes show it: wrap
// marks removed, and the blank an earlier build stored before a line's "[" dropped.
bool DataTextRetrieve(const QString& header, QString& text, bool stripChr1, const QString& filePath = QString());
// A section's body lines (as the profile functions give them) read as StripChr1 reads them.
QString DataTextLinesAsRead(const QList<QByteArray>& lines);
// Replaces the body of a free-text section (added at the end when missing); a section that
// reads back as the text already (wrap marks aside) is left as it is. A failed write is
// reported; the result says whether the file was written.
bool DataTextSave(const QString& header, const QString& text, const QString& filePath = QString());

// Puts the body DataTextSave would write for a free-text section into the file's pending
// changes, so that it reaches the disk in one write with the keys changed with it (the next
// flush of that file); as there, a section that reads back as the text is left alone. False
// when the file cannot take it.
bool DataTextStage(const QString& header, const QString& text, const QString& filePath);
// Whether the section is there and reads back for the boxes as Text would once saved: staging
// Text would leave the file as it is.
bool DataTextHolds(const QString& header, const QString& text, const QString& filePath);
// The same in two steps, for a caller that stages one text many times: the body's bytes in the
// file, and the staging of them, which leaves a file that holds them already as it is.
QByteArray DataTextBody(const QString& text);
bool DataTextStageBody(const QString& header, const QByteArray& body, const QString& filePath);

// Earlier builds stored a line that begins with "[" behind a blank: the blank goes again here,
// for the program's own lines that cannot begin with one (the scouting log).
QString UnshieldSectionStarts(const QString& text);

// A change of the manager's over a file another program changed since the team was read: true on
// his word to write it. Changes names them ("your changes to the 'Squad' tab"); Note says what
// his answer keeps.
bool ReplaceChangedFileWanted(const QString& file, const QString& changes, const QString& note);

// Forgets the section DataTextSave wrote last.
void ForgetLastTextSave();

// Text from a file made fit to be part of a file name: no folder separators, "..", or
// control characters.
QString SafeFileName(const QString& text);

// The name of every file named after the team (or a name built from it: league and team): the
// name made safe as above, then the suffix; empty when nothing of the name is left.
QString FileNameAfter(const QString& name, const QString& suffix);

// The lines of a text file as the program's files are read: a line ends at a carriage return,
// with or without a line feed after it; a line feed alone does not end a line.
QStringList TextFileLines(const QByteArray& bytes);
