#pragma once
// The fields of the program's files that the manager types into, each as its reader takes it.
// Every input box takes its rule from here, and the squad reader the types of its columns, so a
// box never takes a value its file cannot hold or would read back as another.
#include <QString>
#include <QStringView>

#include <span>

enum class FieldKind {
    Whole,    // digits only, up to Max
    Decimal,  // digits and one point (a comma typed is the point), up to Max
    Text,     // one line of Windows-1252 text
    Lines,    // several lines of Windows-1252 text
};

struct FileField {
    const char* id;    // the file's part and the field, e.g. "Squad.Age"
    const char* file;  // where it is saved, as the status line names it
    FieldKind kind;
    double max = 0;    // numbers: the largest its reader takes (no box takes a sign)
    int width = 0;     // the most characters a box takes: the narrowest file it goes to; 0 for none of its own
    int decimals = 0;  // Decimal: the most digits after the point
    bool commaFree = false;  // an item of a comma-separated line, which a comma would split
    bool mailAddress = false;  // one mail address: only what the relay takes in one
};

// The largest values of the readers' number types.
inline constexpr double kIntegerMax = 32767;
inline constexpr double kLongMax = 2147483647;
inline constexpr double kSingleMax = 3.4028234663852886e38;

inline constexpr int kSquadColumnCount = 32;

std::span<const FileField> FileFields();
// The field of that id; nullptr when there is none.
const FileField* FindFileField(QStringView id);
// As FindFileField, for an id the program names itself (it must exist).
const FileField& FileFieldOf(const char* id);
// A squad line's column (1..32) as the squad reader types it.
const FileField& SquadColumnField(int column);

// What a box of this field refuses when its text would go from Before to After, as the status line
// says it; empty when it takes it. A character is judged only where the edit puts it, and a width
// only when the edit lengthens the text, so a value already stored stays as it is.
QString FieldRefusal(const FileField& field, const QString& before, const QString& after);
// The field's reader takes Text back as it is.
bool FieldHolds(const FileField& field, const QString& text);
// A whole number the program works out for a field, kept where the field's reader takes it.
int KeptInField(const FileField& field, long long value);
// The typed text as the field takes it: in a decimal field a comma is the point.
QString FieldEntryText(const FileField& field, const QString& typed);
// The status line's word on what a number box takes, shown when it refuses a character.
QString NumberFieldTakes(int decimals);
// The first character of Text that Windows-1252 cannot hold (a pair of surrogates as one), or "".
QString FirstUnstorableChar(QStringView text);
