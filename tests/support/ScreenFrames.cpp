#include "support/ScreenFrames.h"

#include <QBackingStore>

#include <dlfcn.h>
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
