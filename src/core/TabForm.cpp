/*
 * Pairs each tab form's load with its unload: Form_Load sizes the form to the client area, runs
 * LoadOrders, then sets the "Loaded" mark that Form_Unload checks before SaveOrders. The
 * placeholder only shows its title in an enlarged, centred label.
 */
#include "core/TabForm.h"

#include "core/Globals.h"

#include <QLabel>
#include <QVBoxLayout>

TabForm::TabForm(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
}

void TabForm::Form_Load()
{
    m_wasLoaded = true;
    Tag.clear();
    resize(gClientWidth, gClientHeight);
    LoadOrders();
    Tag = QStringLiteral("Loaded");
}

void TabForm::Form_Unload()
{
    if (Tag == QLatin1String("Loaded"))
        SaveOrders();
    // Clearing the mark means a second unload without a new load writes nothing again.
    Tag.clear();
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
