#pragma once
// Colours and small widget behaviours shared by the club tabs.
#include "club/ClubSignals.h"

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace club {

// The system's window background: the normal colour of an entry box.
QColor WindowColour();

// Paints a box's or a label's background; PaintOf reads it back.
void Paint(QWidget* widget, const QColor& colour);
QColor PaintOf(const QWidget* widget);

// Typed letters go into the box in upper case.
void InstallUpperCaseKeys(QLineEdit* box);

} // namespace club
