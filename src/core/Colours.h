#pragma once
// The program's signal colours, in one place. An invalid QColor stands for the system's own
// colour (the window background of an entry box), so nothing guesses the desktop's theme.
#include <QColor>

namespace colours {
// A missing or impossible value, or one that still needs attention.
inline QColor InvalidMark() { return QColor(255, 128, 0); }
// Results, totals and read-only figures.
inline QColor Result() { return QColor(255, 255, 192); }
// A player picked out of position.
inline QColor OutOfPosition() { return QColor(192, 255, 255); }
// The slot under a dragged player.
inline QColor DropTarget() { return QColor(255, 255, 128); }
// The light yellow of a note to the manager beside the controls.
inline QColor Notice() { return QColor(255, 255, 192); }
// The system's window background: an entry box in order.
inline QColor Normal() { return QColor(); }
} // namespace colours
