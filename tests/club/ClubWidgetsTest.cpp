// The widgets' side of the club tabs' control states.
#include "club/ui/ClubWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString Entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i) + QLatin1Char('|') + combo->itemData(i).toString() + QLatin1Char('|') +
                       combo->itemData(i).typeName();
    return entries.join(QLatin1Char(';')) + QStringLiteral(" index=%1 enabled=%2 hidden=%3")
                                                 .arg(combo->currentIndex())
                                                 .arg(combo->isEnabled())
                                                 .arg(combo->isHidden());
}

// A combo box shown with the entries it was last shown with in mind ends exactly as one shown
// without: over random lists (texts changed in place, data changed, entries added or taken
// away) and changes made to the widget itself between two shows.
TEST(ShowCombo, KeepingTheShownEntriesChangesNothing)
{
    QRandomGenerator random(40);
    const QStringList texts = {"A", "B", "C", "None", "A longer entry"};
    for (int run = 0; run < 200; ++run) {
        QComboBox kept, plain;
        club::ShownEntries shown;
        club::ComboState state;
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE(QStringLiteral("run %1 step %2").arg(run).arg(step).toStdString());
            const int what = random.bounded(6);
            if (what == 0 && kept.count() > 0) {
                // The widget changed outside ShowCombo, as a form's reset or a handler does.
                const int at = random.bounded(kept.count());
                const QString text = texts[random.bounded(texts.size())];
                switch (random.bounded(5)) {
                case 0:
                    for (QComboBox* c : {&kept, &plain})
                        c->setItemText(at, text);
                    break;
                case 1:
                    for (QComboBox* c : {&kept, &plain})
                        c->setItemData(at, at + 7);
                    break;
                case 2:
                    for (QComboBox* c : {&kept, &plain})
                        c->removeItem(at);
                    break;
                case 3:
                    for (QComboBox* c : {&kept, &plain})
                        c->addItem(text);
                    break;
                default:
                    for (QComboBox* c : {&kept, &plain})
                        c->clear();
                }
            } else {
                // A new list, or the last one with some texts or data changed.
                if (what == 1 || state.Items.isEmpty()) {
                    const int n = random.bounded(5);
                    state.Items.clear();
                    for (int i = 0; i < n; ++i)
                        state.Items << texts[random.bounded(texts.size())];
                    state.Data.clear();
                } else if (what == 2) {
                    state.Items[random.bounded(state.Items.size())] = texts[random.bounded(texts.size())];
                } else if (what == 3) {
                    state.Data.clear();
                    for (int i = 0; i < state.Items.size(); ++i)
                        state.Data << (random.bounded(2) ? QVariant(i) : QVariant(double(i)));
                }
                state.Index = random.bounded(-1, static_cast<int>(state.Items.size()));
                state.Enabled = random.bounded(2);
                state.Visible = random.bounded(2);
                club::ShowCombo(&kept, state, &shown);
                club::ShowCombo(&plain, state);
            }
            ASSERT_EQ(Entries(&kept).toStdString(), Entries(&plain).toStdString());
        }
    }
}

// Paint as it was first written: the palette copied, the colour set, the copy compared.
void PlainPaint(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(widget->backgroundRole(), colour);
    if (!widget->testAttribute(Qt::WA_SetPalette) || p != widget->palette())
        widget->setPalette(p);
    if (qobject_cast<QLabel*>(widget))
        widget->setAutoFillBackground(true);
}

QString Look(const QWidget* w)
{
    QStringList brushes;
    const QPalette& p = w->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& b = p.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            brushes << b.color().name(QColor::HexArgb) + QString::number(b.style());
        }
    return brushes.join(QLatin1Char(',')) + QStringLiteral(" mask=%1 own=%2 fill=%3")
                                                .arg(p.resolveMask())
                                                .arg(w->testAttribute(Qt::WA_SetPalette))
                                                .arg(w->autoFillBackground());
}

// Painting leaves a label or a box exactly as the plain way does, whatever it was painted
// before: a colour again, another colour, after a palette of its own or after none.
TEST(Paint, LeavesTheWidgetAsThePlainWayDoes)
{
    QRandomGenerator random(40);
    const std::vector<QColor> colours = {club::LightYellow(), club::Orange(), club::WindowColour(), QColor(Qt::white)};
    for (int run = 0; run < 100; ++run) {
        QWidget parent;
        QLabel label(&parent), plainLabel(&parent);
        QLineEdit box(&parent), plainBox(&parent);
        for (int step = 0; step < 10; ++step) {
            SCOPED_TRACE(QStringLiteral("run %1 step %2").arg(run).arg(step).toStdString());
            const int what = random.bounded(6);
            const QColor colour = colours[random.bounded(static_cast<int>(colours.size()))];
            for (auto [w, plain] : {std::pair<QWidget*, QWidget*>{&label, &plainLabel}, {&box, &plainBox}}) {
                if (what == 0) {
                    w->setPalette(QPalette());
                    plain->setPalette(QPalette());
                } else if (what == 1) {
                    // Another role of its own palette set, as a style or a form might.
                    for (QWidget* x : {w, plain}) {
                        QPalette p = x->palette();
                        p.setColor(QPalette::Disabled, x->backgroundRole(), colour);
                        x->setPalette(p);
                    }
                } else {
                    club::Paint(w, colour);
                    PlainPaint(plain, colour);
                }
                ASSERT_EQ(Look(w).toStdString(), Look(plain).toStdString());
            }
        }
    }
}

} // namespace
