// A write in an included file is the including object's.
inline bool SlipInInl(const QString& from, const QString& to) { return QFile::rename(from, to); }
