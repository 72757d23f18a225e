#include "core/ui/TabForm.h"

#include "core/Globals.h"

#include <QLabel>
#include <QVBoxLayout>

TabForm::TabForm(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
}

void TabForm::Form_Load()
{
    // Loading it again while it is loaded keeps what the manager did on it.
    if (!m_wasLoaded) {
        m_built.Capture(this);
    } else if (m_unloaded) {
        // A new form has no control to give the focus back to. One loaded again where it stands
        // on screen with the focus in it is given its first control by tab management instead:
        // dropping the focus here would repaint the control for nothing before it comes back.
        if (QWidget* last = focusWidget(); last && !(isVisible() && last->hasFocus()))
            last->clearFocus();
        ResetForm();
    }
    m_wasLoaded = true;
    m_unloaded = false;
    Tag.clear();
    resize(gClientWidth, gClientHeight);
    LoadOrders();
    m_built.FitListsToEntries();
    Tag = QStringLiteral("Loaded");
}

void TabForm::ResetForm() { m_built.Restore(); }

void TabForm::Form_Unload()
{
    if (Tag == QLatin1String("Loaded"))
        SaveOrders();
    Tag.clear();
    m_unloaded = true;
}

PlaceholderTabForm::PlaceholderTabForm(const QString& objectName, const QString& title, QWidget* parent)
    : TabForm(objectName, parent)
{
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("labTitle"));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(f.pointSize() + 6);
    label->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}
