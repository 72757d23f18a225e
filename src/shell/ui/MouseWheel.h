#pragma once
// The mouse wheel for the forms that scroll by it (the squad grid, the preview, the scouting
// log): while one is hooked, every vertical wheel turn over it or its children goes to its
// handler as MouseWheel(Keys, Rotation, X, Y) instead of to the widget under the pointer.
// Rotation is +120 per notch turned away from the manager, -120 towards him; the small steps of
// a high-resolution wheel are added up to whole notches. Keys holds the key-state flags (1 left
// button, 2 right, 4 Shift, 8 Ctrl, 16 middle); X and Y the pointer's screen position.
// One form at a time: hooking another replaces it.
#include <functional>

class QWidget;

using WheelHandler = std::function<void(int keys, int rotation, int x, int y)>;

void WheelHook(QWidget* form, WheelHandler handler);
void WheelUnhook();
// The hooked form, or null.
QWidget* WheelHookedForm();
