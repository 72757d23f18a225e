#pragma once
// The signal colours of the Match tab. An invalid QColor stands for the system's own colour
// (the window background of an entry box), so the model never guesses the desktop's theme.
#include <QColor>

namespace match {

// A value in error, or one that still needs attention.
inline QColor Orange() { return QColor(255, 128, 0); }
// Result labels, totals and the line slots.
inline QColor LightYellow() { return QColor(255, 255, 192); }
// A player picked out of position.
inline QColor PaleCyan() { return QColor(192, 255, 255); }
// The slot under a dragged player.
inline QColor HoverYellow() { return QColor(255, 255, 128); }
// The system's window background: an entry box in order.
inline QColor SystemWindow() { return QColor(); }

} // namespace match
