#pragma once
// How the club tabs signal to the manager: orange for a value in error, light yellow behind
// results, and the main window's status line.
#include "core/Colours.h"
#include "platform/WindowServices.h"

#include <QColor>
#include <QString>

namespace club {

inline QColor Orange() { return colours::InvalidMark(); }
inline QColor LightYellow() { return colours::Result(); }
// The system's window background, the normal colour of an entry box.
inline QColor WindowBack() { return colours::Normal(); }

inline void SetStatus(const QString& text) { platform::SetStatusText(text); }

} // namespace club
