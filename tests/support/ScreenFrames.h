#pragma once
// The frames the program's windows put on screen: every flush of a window's backing store, where
// the widgets hand what they painted to the window system. What the manager sees is made of these.
#include <functional>

class QWindow;

// How many frames the window has put on screen so far.
int FramesOf(const QWindow* window);

// Called at each frame, before it goes to the screen, with its window; an empty one stops.
void WatchFrames(std::function<void(const QWindow*)> watch);

// Returns when the display has drawn every frame sent so far: a flush only hands the frame to
// the X server, which draws it in its own time. Off X there is nothing to wait for.
void WaitUntilOnScreen();
