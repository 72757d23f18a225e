#pragma once
// The state of a tab's controls as plain values: what each widget shows and what the tab's
// rules read from it, so that the rules run, and are tested, without a window.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace club {

// A background a rule painted. Unset while the control keeps the look it was built with; an
// invalid colour stands for the system's window colour.
using Back = std::optional<QColor>;

struct LabelState {
    QString Text;
    Back Paint;
    bool Visible = true;
};

// An entry box. Set and Clear change its text the way the program changes a box's text and note
// each change, so that the form can make them on the widget in turn: a cleared box keeps its old
// text in its undo history, a box whose text is set does not. A text set is kept whole: the box's
// field limits what is typed, never what a file holds. What the manager types goes straight into
// Text.
struct BoxState {
    QString Text;
    Back Paint;
    bool Visible = true;

    struct Change {
        bool Clear = false;
        QString Text;  // the text set, or the text that was cleared
    };
    std::vector<Change> Changes;  // not yet made on the widget

    void Set(const QString& text)
    {
        Text = text;
        Changes.push_back({false, Text});
    }
    void Clear()
    {
        Changes.push_back({true, Text});
        Text.clear();
    }
};

struct ComboState {
    QStringList Items;
    QVariantList Data;  // beside Items, or empty when the entries carry none
    int Index = -1;     // ListIndex
    bool Enabled = true;
    bool Visible = true;

    QString Text() const { return Index >= 0 && Index < Items.size() ? Items[Index] : QString(); }
    QVariant DataAt(int i) const { return i >= 0 && i < Data.size() ? Data[i] : QVariant(); }
    QVariant CurrentData() const { return DataAt(Index); }
    // The whole list at once, as clearing it and adding each entry leaves it: the first entry
    // current.
    void SetItems(const QStringList& items, const QVariantList& data = {})
    {
        Items = items;
        Data = data;
        Index = items.isEmpty() ? -1 : 0;
    }
    // Selects the first entry that begins with Text, in any case (so "" selects the first);
    // nothing when none does.
    void SelectByText(const QString& text)
    {
        Index = -1;
        for (int i = 0; i < Items.size() && Index < 0; ++i)
            if (Items[i].startsWith(text, Qt::CaseInsensitive))
                Index = i;
    }
    // Selects the entry equal to Text in any case; an empty or unknown text selects nothing.
    void SelectExact(const QString& text)
    {
        Index = -1;
        for (int i = 0; i < Items.size() && Index < 0 && !text.isEmpty(); ++i)
            if (Items[i].compare(text, Qt::CaseInsensitive) == 0)
                Index = i;
    }
    // Replaces the first entry equal to OldText; a list may hold a text twice.
    void ReplaceFirst(const QString& oldText, const QString& newText)
    {
        const qsizetype at = Items.indexOf(oldText);
        if (at >= 0)
            Items[at] = newText;
    }
};

struct CheckState {
    bool Checked = false;
    bool Enabled = true;
};

struct ButtonState {
    QString Caption;
    bool Enabled = true;
    QString Tag;  // "" while no rule has set one
};

} // namespace club
