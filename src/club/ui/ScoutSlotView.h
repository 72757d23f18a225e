#pragma once
// The widgets of one scouting trip slot, as the Coaching & Scouting tab and the scouting
// department both show it. Its rules are the slot's (club/ScoutSlot.h); this only builds,
// shows and binds the controls.
#include "club/ScoutSlot.h"
#include "club/ui/ClubWidgets.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace club {

class ScoutSlotView : public QWidget {
    Q_OBJECT
public:
    // The tab's extra-sum box takes digits only; the department's takes what is typed.
    ScoutSlotView(int index, bool digitsOnlyExtraInfo, QWidget* parent = nullptr);

    QPushButton* cmdScout = nullptr;
    QLineEdit* txtScout = nullptr;
    QComboBox* cboScoutTeam = nullptr;
    QLabel* labScoutDesc = nullptr;
    QLineEdit* txtScoutAt = nullptr;
    QComboBox* cboScoutOpp = nullptr;
    QLineEdit* txtExtraInfo = nullptr;
    QLabel* labScoutK = nullptr;
    QComboBox* cboScoutVenue = nullptr;

    // What the manager changes goes into the slot at once; the type button runs TypeClick.
    void Bind(ScoutSlotRef slot, std::function<void()> typeClick);
    void Show(ScoutSlotRef slot);

private:
    ShownEntries m_teamShown, m_oppShown, m_venueShown;
};

} // namespace club
