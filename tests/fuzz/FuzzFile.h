#pragma once
// What the fuzz targets share: the readers under test take a file path, so each input is
// written to one scratch file, and every box is answered without a window.
#include "core/Globals.h"
#include "platform/Modal.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace fuzz {

class Answers : public platform::ModalHandler {
public:
    explicit Answers(int answer) : m_answer(answer) {}
    int msgBox(const QString&, int, const QString&) override { return m_answer; }
    QString inputBox(const QString&, const QString&, const QString&, bool* ok) override
    {
        if (ok)
            *ok = false;
        return {};
    }
    QString fileDialog(const platform::FileDialogRequest&) override { return {}; }
    int showModal(QDialog*, platform::FormKeep) override { return 0; }

private:
    int m_answer;
};

// The input written to a scratch file of this process, removed again at the end of the run
// (libFuzzer may leave without running static destructors). Caches of earlier reads are dropped
// so that the same path is read again.
class Input {
public:
    Input(const uint8_t* data, size_t size, const QString& name)
        : m_folder(QDir::tempPath() + QStringLiteral("/gafferly-fuzz-") + QString::number(getpid())),
          m_path(m_folder + QLatin1Char('/') + name)
    {
        QDir().mkpath(m_folder);
        ResetSharedState();
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ~Input() { QDir(m_folder).removeRecursively(); }
    const QString& Path() const { return m_path; }

private:
    QString m_folder;
    QString m_path;
};

}  // namespace fuzz
