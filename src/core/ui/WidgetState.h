#pragma once
// What a form's code and its manager can change on its widgets, taken once from a form as it was
// built, so that the form can be put back that way before it is loaded again. Building a form's
// widgets anew at every visit of its tab costs far more than putting them back.
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

class QAbstractItemModel;
class QComboBox;

// Whether a combo box's entries may have changed since they were last noted: any change of its
// model's rows or data counts, and so does another model or a list taken from elsewhere in it.
// It lets a caller that keeps what a list held skip reading the entries back.
class EntriesWatch {
public:
    // Nothing has touched Combo's entries since Note(Combo).
    bool Untouched(const QComboBox* combo) const;
    void Note(QComboBox* combo);

private:
    std::shared_ptr<bool> m_touched;  // set by the model; shared, as its connections may outlive this
    QPointer<QAbstractItemModel> m_model;
    int m_column = -1;
};

class WidgetState {
public:
    // Takes the state of every widget under root (root itself included).
    void Capture(QWidget* root);
    // Puts back what differs, except whether root itself is shown. Widgets made after the
    // capture are left alone.
    void Restore() const;
    // A combo box sizes itself to its entries when first shown, so a form used again would keep
    // the size an earlier visit's entries gave it: called after each load, this makes the boxes
    // whose entries differ from the last load's work out their size again.
    void FitListsToEntries();
    // The list of a combo box that the form's every load fills itself is left as it is.
    void KeepItems(const QWidget* combo) { m_keepItems.push_back(combo); }
    // So is the look (style sheet, colours) of a widget that every load sets itself.
    void KeepLook(const QWidget* widget) { LeaveToLoad(widget, Look); }
    // Puts back the look a widget was built with, for a load that sets no look of its own on a
    // widget whose look the reset left to it.
    void RestoreLook(QWidget* widget) const;
    // What every load sets on a widget from the form's own state. The reset leaves these to the
    // load, so that the same orders loaded again change nothing on the widget: putting a text
    // back only for the load to set it again makes the page measure and lay out anew. A box
    // whose text is left still loses its undo steps.
    enum Aspect { Text = 1, Value = 2, Visibility = 4, Enabled = 8, Look = 16 };
    void LeaveToLoad(const QWidget* widget, int aspects) { m_leftToLoad[widget] |= aspects; }

private:
    struct Item {
        QString text;
        QVariant data;
    };
    struct Saved {
        QPointer<QWidget> widget;
        bool hidden = false;
        bool disabled = false;
        bool ownPalette = false;
        QPalette palette;
        bool autoFill = false;
        bool ownFont = false;
        QFont font;
        QString styleSheet;
        QString toolTip;
        QList<QByteArray> propertyNames;
        QList<QVariant> propertyValues;
        // By kind of widget: label, box, button and group texts, ticks, lists.
        QString text;
        bool checked = false;
        bool readOnly = false;
        std::vector<Item> items;
        int currentIndex = -1;
        std::size_t loadedList = 0;  // the entries after the last load, hashed
        bool loadedOnce = false;
        EntriesWatch sinceLoad;  // whether they can differ from loadedList
    };
    static void PutBackColours(QWidget* w, const Saved& s);
    static void PutBackStyleSheet(QWidget* w, const Saved& s);

    std::vector<Saved> m_widgets;  // FitListsToEntries notes each load's entries in them
    std::vector<const QWidget*> m_keepItems;
    std::unordered_map<const QWidget*, int> m_leftToLoad;
};
