// The orders file carries the boxes' numbers in fields six characters wide: the largest number
// the files' table lets a box take is one Create File writes, the next is one it would refuse.
#include "core/FileFields.h"
#include "export/VyiFile.h"

#include <QString>
#include <gtest/gtest.h>

TEST(OrdersFields, TheLargestNumberABoxTakesFitsItsOrdersField)
{
    int checked = 0;
    for (const FileField& field : FileFields()) {
        const QString id = QString::fromLatin1(field.id);
        const bool sent = id.startsWith(QLatin1String("Orders.")) || id.startsWith(QLatin1String("StartUp.")) ||
                          id == QLatin1String("Team.SPs");
        if (!sent || (field.kind != FieldKind::Whole && field.kind != FieldKind::Decimal))
            continue;
        ++checked;
        SCOPED_TRACE(field.id);
        // The orders file's numbers are 6 wide; a field stored narrower elsewhere takes less.
        EXPECT_LE(field.width, 6);
        const bool whole = field.kind == FieldKind::Whole;
        const QString type = whole ? QStringLiteral("I") : QStringLiteral("F");
        const QString largest = QString::number(field.max, 'f', whole ? 0 : field.decimals);
        const QString beyond = QString::number(field.max + (whole ? 1 : 0.01), 'f', whole ? 0 : 2);
        QString line;
        EXPECT_TRUE(FieldHolds(field, largest)) << largest.toStdString();
        EXPECT_TRUE(VyiWriter::FormatValue(largest, type, 6, line, nullptr)) << largest.toStdString();
        EXPECT_FALSE(FieldHolds(field, beyond)) << beyond.toStdString();
        if (field.width == 6)
            EXPECT_FALSE(VyiWriter::FormatValue(beyond, type, 6, line, nullptr)) << beyond.toStdString();
    }
    EXPECT_GE(checked, 14);  // the captain's games are the squad's column, not an order sent
}
