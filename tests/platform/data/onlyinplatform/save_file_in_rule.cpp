// expect: QSaveFile
#include <QSaveFile>

bool SaveNote(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Any failed step skips commit, so QSaveFile drops its temporary file and the target is left
    // as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
