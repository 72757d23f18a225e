#pragma once
// A form shown on a tab of the main window. It reads its orders when it loads, marks a finished
// load by setting Tag to "Loaded", and writes its orders on unload only when that mark is set,
// so a form whose load failed half-way overwrites nothing.
#include <QWidget>

class TabForm : public QWidget {
    Q_OBJECT
public:
    explicit TabForm(const QString& objectName, QWidget* parent = nullptr);

    QString Tag;

    void Form_Load();
    virtual void Form_Activate() {}
    void Form_Unload();

    bool WasLoaded() const { return m_wasLoaded; }

protected:
    // Reads the orders and fills the controls; Tag is set to "Loaded" after it returns.
    virtual void LoadOrders() {}
    // Writes the orders into the team file.
    virtual void SaveOrders() {}

private:
    bool m_wasLoaded = false;
};

// A tab form whose orders are not built yet: it shows its name and stores nothing.
class PlaceholderTabForm : public TabForm {
    Q_OBJECT
public:
    PlaceholderTabForm(const QString& objectName, const QString& title, QWidget* parent = nullptr);
};
