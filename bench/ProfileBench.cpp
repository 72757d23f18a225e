// What a tab saving its keys costs compared with reading and rewriting the file once: 150 key
// writes over several sections, then a flush, alternating in one loop with one plain read of a
// file of the same size plus one atomic rewrite. Collected writes should keep the median of the
// pair ratios within three.
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kSections[] = {"Team",     "Manager",   "Tactics", "Training", "Finances", "Stadium",
                                 "Youth",    "Transfers", "Orders",  "Options",  "History"};
constexpr int kKeysPerSection = 37;  // 11 sections: about 400 keys

// About 20 KB, shaped like a team file: keyed sections and a squad of comma-separated lines.
QByteArray TeamFile()
{
    QByteArray text;
    for (const char* section : kSections) {
        text += QByteArray("[") + section + "]\r\n";
        for (int k = 0; k < kKeysPerSection; ++k)
            text += QByteArray(section) + "Setting" + QByteArray::number(k) + "=Value " + QByteArray::number(k * 37)
                    + ", normal setting\r\n";
        text += "\r\n";
        if (qstrcmp(section, "Tactics") == 0) {
            text += "[Squad]\r\n";
            for (int p = 1; p <= 25; ++p)
                text += QByteArray::number(p) + ",Player Surname" + QByteArray::number(p)
                        + ",MF,24,Good,Fit,12,3,0,250000,2027,Regular\r\n";
            text += "\r\n";
        }
    }
    return text;
}

struct Files {
    QTemporaryDir dir;
    QString keyed = dir.filePath("keyed.ini");
    QString plain = dir.filePath("plain.ini");
    Files()
    {
        const QByteArray text = TeamFile();
        std::fprintf(stderr, "team file: %lld bytes\n", static_cast<long long>(text.size()));
        platform::WriteFileAtomic(keyed, text);
        platform::WriteFileAtomic(plain, text);
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void BM_Write150KeysAndFlush(benchmark::State& state)
{
    const QString& path = TheFiles().keyed;
    const QString& plain = TheFiles().plain;
    // The program's keys are constants, and its values come ready from the widgets.
    struct Write {
        QString section, key, value[2];
    };
    std::vector<Write> writes;
    for (int i = 0; i < 150; ++i) {
        const char* section = kSections[(i % 5) * 2];
        writes.push_back({section, QString("%1Setting%2").arg(section).arg(i / 5),
                          {QString("Value %1, even round").arg(i), QString("Value %1, odd round").arg(i)}});
    }
    const int writesBefore = platform::ProfileDiskWriteCount();
    std::vector<double> keys, floor;
    int round = 0;
    for (auto _ : state) {
        round ^= 1;
        const Instant t0 = Now();
        for (const Write& w : writes)
            platform::WritePrivateProfileString(w.section, w.key, w.value[round], path);
        if (!platform::ProfileFlush(path))
            state.SkipWithError("flush failed");
        const Instant t1 = Now();
        QByteArray bytes;
        if (!platform::ReadWholeFile(plain, bytes) || !platform::WriteFileAtomic(plain, bytes))
            state.SkipWithError("read or write failed");
        const Instant t2 = Now();
        keys.push_back((t1 - t0).wall);
        floor.push_back((t2 - t1).wall);
        state.SetIterationTime((t1 - t0).wall);
    }
    state.counters["disk writes/iter"] =
        double(platform::ProfileDiskWriteCount() - writesBefore) / double(state.iterations());
    state.counters["keys_us"] = Median(keys) * 1e6;
    state.counters["floor_us"] = Median(floor) * 1e6;
    ReportPairedRatios("150 keys written and flushed / I/O floor", PairRatios(keys, floor), 3.0);
}

BENCHMARK(BM_Write150KeysAndFlush)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

} // namespace
