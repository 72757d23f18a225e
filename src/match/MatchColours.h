#pragma once
// The Match tab's names for the program's signal colours.
#include "core/Colours.h"

namespace match {

inline QColor Orange() { return colours::InvalidMark(); }
inline QColor LightYellow() { return colours::Result(); }
inline QColor PaleCyan() { return colours::OutOfPosition(); }
inline QColor HoverYellow() { return colours::DropTarget(); }
inline QColor SystemWindow() { return colours::Normal(); }

} // namespace match
