#pragma once
// The frames the program's windows put on screen: every flush of a window's backing store, where
// the widgets hand what they painted to the window system. What the manager sees is made of these.
#include <functional>

class QWindow;

// How many frames the window has put on screen so far.
int FramesOf(const QWindow* window);

// Called at each frame, before it goes to the screen, with its window; an empty one stops.
void WatchFrames(std::function<void(const QWindow*)> watch);
