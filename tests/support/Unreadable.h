#pragma once
// Files that are there and cannot be read, made in the ways that hold even for root (tests run
// as root, for whom no mode bit stops a read): a pipe, a folder, a link to a device, a sparse
// file over the limit of a whole read.
#include "platform/AtomicFile.h"

#include <QString>
#include <array>

struct UnreadableWay {
    const char* name;
    platform::ReadFault fault;  // what a whole read says
    const char* why;            // and how the boxes put it
};
extern const std::array<UnreadableWay, 4> kUnreadableWays;

// Replaces whatever is at Path.
void MakeUnreadable(const QString& path, const UnreadableWay& way);
// What is at Path without reading it ("pipe", "folder", "link to /dev/zero", "file of N bytes",
// "nothing"), to see that nothing was put in its place.
QString EntryKind(const QString& path);

// While one lives, this process (tests run as root) is held to a file's mode bits as any other
// user is: a file made mode 000 then cannot be read, though nothing of its size, times or place
// changed. Made and ended on the thread that reads.
class HeldToModeBits {
public:
    HeldToModeBits();
    ~HeldToModeBits();
    HeldToModeBits(const HeldToModeBits&) = delete;
    HeldToModeBits& operator=(const HeldToModeBits&) = delete;
};
