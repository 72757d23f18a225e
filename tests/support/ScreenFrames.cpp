#include "support/ScreenFrames.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <dlfcn.h>
#include <cstdlib>
#include <xcb/xcb.h>
#include <unordered_map>

namespace {
std::unordered_map<const QWindow*, int> gFrames;
std::function<void(const QWindow*)> gWatch;
} // namespace

// Every frame of a widget window goes through here and nowhere else. This definition stands in
// for the library's (the executable's symbol is found first), counts, and passes the frame on.
void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset)
{
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto library =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    const QWindow* shown = window ? window : this->window();
    ++gFrames[shown];
    if (gWatch)
        gWatch(shown);
    library(this, region, window, offset);
}

int FramesOf(const QWindow* window)
{
    const auto it = gFrames.find(window);
    return it == gFrames.end() ? 0 : it->second;
}

void WatchFrames(std::function<void(const QWindow*)> watch) { gWatch = std::move(watch); }

void WaitUntilOnScreen()
{
    // The server answers requests in the order they came: once it has answered one sent after the
    // frames, it has drawn them. libxcb is already loaded by Qt's X platform; found there, the
    // harness links no X library of its own.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static void* const library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    static const auto ask =
        library ? reinterpret_cast<decltype(&xcb_get_input_focus)>(dlsym(library, "xcb_get_input_focus")) : nullptr;
    static const auto answer =
        library ? reinterpret_cast<decltype(&xcb_get_input_focus_reply)>(dlsym(library, "xcb_get_input_focus_reply"))
                : nullptr;
    if (ask && answer)
        std::free(answer(connection, ask(connection), nullptr));
}
