#pragma once
// A form shown on a tab of the main window. It reads its orders when it loads, marks a finished
// load by setting Tag to "Loaded", and writes its orders on unload only when that mark is set,
// so a form whose load failed half-way, or could not read the team file, overwrites nothing.
//
// One instance of each form serves every visit of its tab: before it loads again it is put back
// as it was built (ResetForm), so that nothing of an earlier visit survives in it; everything is
// in the team file.
#include "core/ui/WidgetState.h"

#include <QWidget>

// A tab form is unloaded or saved only by the tab door (core/ui/TabManagement.cpp), which makes
// the key its members take: a leave from anywhere else would skip the door's stop when the
// change cannot be written. Tests of a single form get one from the tests' support library.
class TabFormKey {
    TabFormKey() = default;
    friend TabFormKey TabDoorFormKey();
    friend TabFormKey TabFormKeyForTests();
};

class TabForm : public QWidget {
    Q_OBJECT
public:
    explicit TabForm(const QString& objectName, QWidget* parent = nullptr);

    QString Tag;

    void Form_Load();
    virtual void Form_Activate() {}
    virtual void Form_Unload(TabFormKey key);
    // What its unload wrote could not be saved: it stays loaded as it stands, with the manager's
    // change on it, and its next unload writes it again. Tag is the one it had before the unload.
    void Form_StayLoaded(TabFormKey key, const QString& tagBefore);
    // Writes its orders without being unloaded, when its load finished.
    void Form_SaveOrders(TabFormKey key);

protected:
    // Reads the orders and fills the controls; Tag is set to "Loaded" after it returns.
    virtual void LoadOrders() {}
    // Writes the orders into the team file.
    virtual void SaveOrders() {}
    // Puts a form that was loaded before back as it was built: its widgets as they were before
    // its first load. A form with state of its own beyond its widgets resets that too.
    virtual void ResetForm();
    // A combo box whose list every load of the form sets whole: the reset leaves its list for
    // the load to compare, instead of emptying it for the load to fill again.
    void ListSetByEveryLoad(const QWidget* combo) { m_built.KeepItems(combo); }
    // Likewise a widget whose look (style sheet, colours) every load sets: a load that sets none
    // on it after a reset puts back its look as built.
    void LookSetByEveryLoad(const QWidget* widget) { m_built.KeepLook(widget); }
    void PutBackLook(QWidget* widget) const { m_built.RestoreLook(widget); }
    // Likewise what every load sets on a widget from the form's state (WidgetState::Aspect).
    void SetByEveryLoad(const QWidget* widget, int aspects) { m_built.LeaveToLoad(widget, aspects); }

private:
    // The team file could be read (no team file: nothing to read).
    static bool TeamFileRead();

    bool m_wasLoaded = false;
    bool m_unloaded = false;
    WidgetState m_built;
};

// A tab form whose orders are not built yet: it shows its name and stores nothing.
class PlaceholderTabForm : public TabForm {
    Q_OBJECT
public:
    PlaceholderTabForm(const QString& objectName, const QString& title, QWidget* parent = nullptr);
};
