#include "print/ui/frmView.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "platform/System.h"

#include <QLabel>
#include <QVBoxLayout>

frmView::frmView(QWidget* parent) : TabForm(QStringLiteral("frmView"), parent)
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont f = m_title->font();
    f.setPointSize(f.pointSize() + 6);
    m_title->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
}

void frmView::Form_Activate()
{
    if (Tag.startsWith(QLatin1String("Init"))) {
        const QString what = Tag;
        Tag.clear();
        if (what == QLatin1String("InitThis")) {
            m_title->setText(gIsInternational ? QStringLiteral("Team Sheet") : QStringLiteral("Completed Orders"));
        } else {
            const bool full = IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                                      QStringLiteral("No")) == QLatin1String("Yes");
            m_title->setText(full ? QStringLiteral("Full Turn Sheet") : QStringLiteral("Short Turn Sheet"));
        }
    }
    platform::SetNormalPointer();
}
