#pragma once
// The orders file (".Vyi") read by the operator's software: fields of two lines each (key,
// then value in a fixed layout), in a fixed order, ending "EOF".
#include <QByteArray>
#include <QString>

struct MatchOrders;
struct PlayerReference;
struct SessionOrders;

// The file name without folder: league prefix, "INT" for a squad of an international league,
// the team number, ".Vyi" ("PRE7.Vyi", "UNK7.Vyi", "ENGINT12.Vyi").
QString VyiFileName(const QString& leagueName, bool international, int teamNo);

// The 17-character reference of a stored player ("07" and his current name), "" when the text
// names no squad player or is two characters or fewer.
QString FormatVyiPlayer(const QString& stored);
QString FormatVyiPlayer(const PlayerReference& reference);

// A line break would split a field in two and shift every later one; the other control
// characters have no place in the operator's file either.
bool IsVyiControl(QChar c);

// Builds the orders file in memory, in its encoding. A value that does not fit its field, a word
// in a number field, or a value that holds a line break or another control character, is refused:
// the first such field stops the writing and is kept in Error.
class VyiWriter {
public:
    VyiWriter();
    // Type "I" whole number, "F" two decimals, "B" flag, anything else text.
    void Field(const QString& key, const QString& value, const QString& type, int width);
    void Field(const QString& key, int value, const QString& type, int width);
    void Field(const QString& key, double value, const QString& type, int width);
    void End();
    bool Failed() const { return !m_error.isEmpty(); }
    QString Error() const { return m_error; }
    // The file's bytes (Windows-1252), and the same as text.
    const QByteArray& Bytes() const { return m_bytes; }
    QString Text() const;

    // One field's value line, or nothing (with the refused value in *error) when it does not fit.
    static bool FormatValue(const QString& value, const QString& type, int width, QString& line, QString* error);

private:
    void Refuse(const QString& key, const QString& refused, int width);
    // True, with the reason kept, when the key or the value holds a line break or another
    // control character.
    bool RefuseControl(const QString& key, QStringView value);
    QByteArray m_bytes;
    QString m_error;
};

// The club orders and the matches of the session, then "EOF".
void WriteVyiOrders(VyiWriter& out, const SessionOrders& orders);
// The 120 fields of one match.
void WriteVyiMatch(VyiWriter& out, const MatchOrders& match);
