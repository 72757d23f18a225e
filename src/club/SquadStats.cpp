/*
 * Adds up the ages, levels, wages and values of every record after element 0 in one pass, then
 * turns the totals into the panel's eight texts: sums as whole numbers, averages to one decimal
 * place, and the wage ratio as a whole percentage.
 */
#include "club/SquadStats.h"

#include "core/VbConv.h"

namespace club {

std::array<QString, 8> SquadStatTexts(const std::vector<PlayerRec>& squad)
{
    std::array<QString, 8> t;
    long long count = 0, ages = 0, levels = 0, wages = 0;
    float values = 0.0f;
    for (std::size_t i = 1; i < squad.size(); ++i) {
        const PlayerRec& p = squad[i];
        ++count;
        ages += p.Age;
        levels += p.Level;
        wages += p.Wage;
        values += p.Value;
    }
    if (count == 0) {
        t.fill(QStringLiteral("N/A"));
        return t;
    }
    const double n = static_cast<double>(count);
    // The base wage is the squad's summed value, rounded half to even. For example, values 10.4
    // and 20.3 sum to 30.7, which gives 31 and the text "31k".
    const long long baseWage = vb::ClampToInt64(vb::RoundHalfEven(values));
    t[0] = QString::number(count);
    t[1] = QString::number(levels);
    t[2] = vb::FormatFixed(static_cast<double>(levels) / n, 1);
    t[3] = vb::FormatFixed(static_cast<double>(ages) / n, 1);
    t[4] = QString::number(wages) + QStringLiteral("k");
    t[5] = QString::number(baseWage) + QStringLiteral("k");
    // A base wage of 0 would leave nothing to divide by, so the ratio is shown as "0%".
    if (baseWage == 0) {
        t[6] = QStringLiteral("0%");
    } else {
        const float ratio = static_cast<float>(wages) / static_cast<float>(baseWage);
        t[6] = vb::FormatFixed(static_cast<double>(ratio) * 100.0, 0) + QStringLiteral("%");
    }
    // With wages of 30 against a base of 31 the structure is "Good". A wage total above the base
    // gives "Poor".
    t[7] = wages <= baseWage ? QStringLiteral("Good") : QStringLiteral("Poor");
    return t;
}

} // namespace club
