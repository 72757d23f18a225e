#include "core/ui/TabForm.h"

#include "core/Globals.h"
#include "platform/ProfileFile.h"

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
    const bool readBefore = TeamFileRead();
    const std::vector<PlayerRec> squad = gSquad;
    LoadOrders();
    m_built.FitListsToEntries();
    if (readBefore && TeamFileRead()) {
        Tag = QStringLiteral("Loaded");
    } else {
        // It shows defaults, not the team's orders: writing them on unload, or the squad it
        // worked out from them at the next save, would put them over the file once it is back.
        // The next load starts afresh.
        gSquad = squad;
        Tag.clear();
        m_unloaded = true;
    }
}

bool TabForm::TeamFileRead() { return gTeamFile.isEmpty() || platform::ProfileFileHeld(gTeamFile); }

void TabForm::ResetForm() { m_built.Restore(); }

void TabForm::Form_Unload(TabFormKey)
{
    if (Tag == QLatin1String("Loaded"))
        SaveOrders();
    Tag.clear();
    m_unloaded = true;
}

void TabForm::Form_SaveOrders(TabFormKey)
{
    if (Tag == QLatin1String("Loaded"))
        SaveOrders();
}

void TabForm::Form_StayLoaded(TabFormKey, const QString& tagBefore)
{
    Tag = tagBefore;
    m_unloaded = Tag != QLatin1String("Loaded");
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
