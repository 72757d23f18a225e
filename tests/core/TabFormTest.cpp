#include "core/ui/TabForm.h"
#include "support/TestEnv.h"
#include "support/TabKeys.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form with one list that each load sets to Entries: filled anew, or its texts rewritten in
// place when it has as many entries.
class ListForm : public TabForm {
public:
    ListForm() : TabForm(QStringLiteral("frmList"))
    {
        combo = new QComboBox(this);
        (new QVBoxLayout(this))->addWidget(combo);
        ListSetByEveryLoad(combo);
    }
    QComboBox* combo;
    QStringList entries;
    bool inPlace = false;

protected:
    void LoadOrders() override
    {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown == entries)
            return;
        if (inPlace && shown.size() == entries.size()) {
            for (int i = 0; i < entries.size(); ++i)
                combo->setItemText(i, entries[i]);
        } else {
            combo->clear();
            combo->addItems(entries);
        }
    }
};

QString Sizes(const QComboBox* combo)
{
    return QStringLiteral("%1/%2").arg(combo->sizeHint().width()).arg(combo->minimumSizeHint().width());
}

// A list used again is as wide as the same list in a new form, however its entries changed
// between the loads: filled anew, rewritten in place, changed while the form was away, or not
// at all.
TEST(TabForm, AListLoadedAgainIsSizedToItsEntries)
{
    TestEnv env;
    const QString longer = QStringLiteral("A much longer entry than the others");
    struct Step {
        const char* what;
        QStringList entries;
        bool inPlace;
        QString outside;  // the first entry's text, set while the form is away
    };
    const std::vector<Step> steps = {
        {"first load", {"A", "B"}, false, {}},
        {"a text made longer in place", {longer, "B"}, true, {}},
        {"made shorter in place", {"A", "B"}, true, {}},
        {"the same entries", {"A", "B"}, true, {}},
        {"an entry added", {"A", "B", longer + longer}, false, {}},
        {"entries removed", {"A"}, false, {}},
        {"changed while away, the load keeps it", {longer}, true, longer},
        {"changed while away and back", {longer}, true, QStringLiteral("X")},
    };
    ListForm form;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        form.hide();
        form.Form_Unload(TabFormKeyForTests());
        if (!step.outside.isEmpty())
            form.combo->setItemText(0, step.outside);
        form.entries = step.entries;
        form.inPlace = step.inPlace;
        form.Form_Load();
        form.show();
        ListForm fresh;
        fresh.entries = step.entries;
        fresh.Form_Load();
        fresh.show();
        ASSERT_EQ(form.combo->count(), step.entries.size());
        EXPECT_EQ(Sizes(form.combo), Sizes(fresh.combo));
    }
}

} // namespace
