#pragma once
// The items of one comma-separated line of the team or league file, read in place.

#include <QStringView>

#include <cstddef>

// Gives each of the line's first count items to type(i, item). A line with fewer items leaves
// each one it lacks to carry(i); the last item takes no comma, so a line with more is refused
// (false).
template <class Type, class Carry>
bool ReadCsvItems(QStringView line, std::size_t count, Type type, Carry carry)
{
    QStringView rest = line;
    for (std::size_t i = 0; i < count; ++i) {
        // A plain scan: items are a few characters, too short for a search call.
        qsizetype comma = -1;
        for (qsizetype k = 0; k < rest.size() && comma < 0; ++k)
            if (rest[k] == u',')
                comma = k;
        if (i + 1 == count) {
            if (comma >= 0)
                return false;
            type(i, rest);
        } else if (comma >= 0) {
            type(i, rest.left(comma));
            rest = rest.mid(comma + 1);
        } else {
            carry(i);
        }
    }
    return true;
}
