#pragma once
// Colours and small widget behaviours shared by the club tabs.
#include "core/Colours.h"

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace club {

// Signal colours of the tabs: orange for a value in error, light yellow for result labels.
inline QColor Orange() { return colours::InvalidMark(); }
inline QColor LightYellow() { return colours::Result(); }
// The system's window background: the normal colour of an entry box.
QColor WindowColour();

// Paints a box's or a label's background; PaintOf reads it back.
void Paint(QWidget* widget, const QColor& colour);
QColor PaintOf(const QWidget* widget);

// Typed letters go into the box in upper case.
void InstallUpperCaseKeys(QLineEdit* box);


// The main window's status bar, when there is a main window.
void SetStatus(const QString& text);

} // namespace club
