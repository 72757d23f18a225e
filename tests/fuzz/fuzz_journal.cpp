// The journal of a save of several files, as an open finds it.
#include "platform/AtomicFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QPair<QByteArray, QByteArray>> moves;
    if (platform::ParseFileSetJournal(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), moves)) {
        // Only staged files of ours beside their targets are ever named.
        for (const auto& [staged, target] : moves)
            if (!staged.startsWith(target + '.') || staged.size() != target.size() + 7 || !target.startsWith('/'))
                __builtin_trap();
    }
    return 0;
}
