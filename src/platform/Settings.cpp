#include "platform/Settings.h"

#include "platform/AtomicFile.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace platform {
namespace {

bool IsIniSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
int OctValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }
char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

// One logical line as QSettings cuts them: blank lines and ";" comment lines are passed over, a
// line goes on past a line end inside quotes or after a backslash, and ";" outside quotes ends
// it. Equals: the first "=" outside quotes, or -1.
struct IniLine {
    qsizetype start = 0, length = 0, equals = -1;
};

bool NextIniLine(const QByteArray& data, qsizetype& pos, IniLine& line)
{
    const qsizetype n = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < n && IsIniSpace(data[start]))
        ++start;
    qsizetype i = start;
    while (i < n) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < n) {
                const char next = data[i++];
                if (i < n && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && IsIniSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// "%XX" and "%UXXXX" stand for a character, "\" for "/".
QString UnescapedKey(const QByteArray& key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    for (qsizetype i = 0; i < size;) {
        const QChar ch = decoded[i];
        if (ch == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded[i + 1] == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

QByteArray EscapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_' ||
                   ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += HexDigit(ch >> 4);
            out += HexDigit(ch);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += HexDigit(ch >> shift);
        }
    }
    return out;
}

void ChopTrailingBlanks(QString& text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
        text.chop(1);
}

// A value's text: escapes, quotes, blanks around it dropped. True when it is a list (commas
// outside quotes); then the items are in List.
bool UnescapedValue(const QByteArray& str, QString& text, QStringList& list)
{
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                       {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype n = str.size();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    char16_t escape = 0;
    int base = 16;
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    char ch = 0;

skipBlanks:
    while (i < n && (str[i] == ' ' || str[i] == '\t'))
        ++i;
normal:
    chopLimit = text.size();
    while (i < n) {
        switch (str[i]) {
        case '\\':
            ++i;
            if (i >= n)
                goto end;
            ch = str[i++];
            for (const auto& code : kEscapes) {
                if (ch == code[0]) {
                    text += QLatin1Char(code[1]);
                    goto normal;
                }
            }
            if (ch == 'x') {
                escape = 0;
                base = 16;
                if (i >= n)
                    goto end;
                if (HexValue(str[i]) >= 0)
                    goto number;
            } else if (OctValue(ch) >= 0) {
                escape = char16_t(OctValue(ch));
                base = 8;
                goto number;
            } else if (ch == '\n' || ch == '\r') {
                if (i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != ch)
                    ++i;
            }
            chopLimit = text.size();
            break;
        case '"':
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                goto skipBlanks;
            break;
        case ',':
            if (!inQuotes) {
                if (!quoted)
                    ChopTrailingBlanks(text, chopLimit);
                isList = true;
                list.append(text);
                text.clear();
                quoted = false;
                ++i;
                goto skipBlanks;
            }
            [[fallthrough]];
        default: {
            qsizetype j = i + 1;
            while (j < n && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            text += QString::fromUtf8(str.constData() + i, j - i);
            i = j;
        }
        }
    }
    if (!quoted)
        ChopTrailingBlanks(text, chopLimit);
    goto end;

number:  // "\x" and hexadecimal digits, or octal digits
    for (int digit = 0; i < n && (digit = base == 16 ? HexValue(str[i]) : OctValue(str[i])) >= 0; ++i)
        escape = char16_t(escape * base + digit);
    text += QChar(escape);
    if (i >= n)
        goto end;
    goto normal;

end:
    if (isList)
        list.append(text);
    return isList;
}

// The stored form of a text: "@" doubled at its start, escapes, and quotes when it holds
// ";", "," or "=" or begins or ends with a blank.
QByteArray EscapedValue(const QString& value)
{
    QString str = value;
    if (str.contains(QChar::Null))
        str = QStringLiteral("@String(") + str + QLatin1Char(')');
    else if (str.startsWith(QLatin1Char('@')))
        str.prepend(QLatin1Char('@'));
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    qsizetype plainFrom = 0;  // characters written as UTF-8, in one piece so pairs stay whole
    auto flush = [&](qsizetype to) {
        if (to > plainFrom)
            out += QStringView(str).sliced(plainFrom, to - plainFrom).toUtf8();
        plainFrom = to + 1;
    };
    for (qsizetype i = 0; i < str.size(); ++i) {
        const char16_t ch = str[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (escapeNextIfHex && ch < 0x80 && HexValue(char(ch)) >= 0) {
            flush(i);
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        const char* named = nullptr;
        switch (ch) {
        case u'\0': named = "\\0"; escapeNextIfHex = true; break;
        case u'\a': named = "\\a"; break;
        case u'\b': named = "\\b"; break;
        case u'\f': named = "\\f"; break;
        case u'\n': named = "\\n"; break;
        case u'\r': named = "\\r"; break;
        case u'\t': named = "\\t"; break;
        case u'\v': named = "\\v"; break;
        case u'"': named = "\\\""; break;
        case u'\\': named = "\\\\"; break;
        default: break;
        }
        if (named) {
            flush(i);
            out += named;
        } else if (ch <= 0x1F) {
            flush(i);
            out += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfHex = true;
        }
    }
    flush(str.size());
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

// A value as QSettings gives it back as text: "@Invalid()" is no value, a list is empty.
std::optional<QString> StoredText(const QByteArray& raw)
{
    QString text;
    QStringList list;
    if (UnescapedValue(raw, text, list))
        return QString();
    if (text.startsWith(QLatin1Char('@'))) {
        if (text == QLatin1String("@Invalid()"))
            return std::nullopt;
        if (text.endsWith(QLatin1Char(')'))) {
            if (text.startsWith(QLatin1String("@String(")))
                return text.sliced(8).chopped(1);
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return text.sliced(11).chopped(1);
        }
        if (text.startsWith(QLatin1String("@@")))
            return text.sliced(1);
    }
    return text;
}

struct Header {
    QString name;
    qsizetype start, end;
};
struct Entry {
    QString section, key;
    QString path;  // "section/key"
    qsizetype valueStart, valueEnd;
    int header;  // index of its section's header; -1 before any
};
struct Layout {
    std::vector<Header> headers;
    std::vector<Entry> entries;
};

QString PathOf(const QString& section, const QString& key)
{
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

Layout LayoutOf(const QByteArray& text)
{
    Layout layout;
    qsizetype pos = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    QString section;
    IniLine line;
    while (NextIniLine(text, pos, line)) {
        if (text[line.start] == '[') {
            const QByteArray body = text.mid(line.start, line.length);
            qsizetype close = body.indexOf(']');
            if (close < 0)
                close = body.size();
            const QByteArray name = body.mid(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1));
            else
                section = UnescapedKey(name);
            layout.headers.push_back({section, line.start, line.start + line.length});
            continue;
        }
        if (line.equals < 0)
            continue;
        const QString key = UnescapedKey(text.mid(line.start, line.equals - line.start).trimmed());
        layout.entries.push_back({section, key, PathOf(section, key), line.equals + 1, line.start + line.length,
                                  int(layout.headers.size()) - 1});
    }
    return layout;
}

// The last entry of a path is the one read, as a later key overrides an earlier one.
const Entry* FindEntry(const Layout& layout, const QString& path)
{
    for (auto it = layout.entries.rbegin(); it != layout.entries.rend(); ++it)
        if (it->path == path)
            return &*it;
    return nullptr;
}

// Where the line that holds From ends, past its line end; -1 when the text ends without one.
qsizetype AfterLine(const QByteArray& text, qsizetype from)
{
    const qsizetype n = text.size();
    while (from < n && text[from] != '\n' && text[from] != '\r')
        ++from;
    if (from >= n)
        return -1;
    return from + (text[from] == '\r' && from + 1 < n && text[from + 1] == '\n' ? 2 : 1);
}

void InsertLine(QByteArray& text, qsizetype at, const QByteArray& line)
{
    if (at < 0) {
        text += '\n' + line;
        return;
    }
    text.insert(at, line);
}

void SetValue(QByteArray& text, const SettingValue& v)
{
    const Layout layout = LayoutOf(text);
    const QString path = PathOf(v.section, v.key);
    const QByteArray value = EscapedValue(v.value);
    if (const Entry* held = FindEntry(layout, path)) {
        text.replace(held->valueStart, held->valueEnd - held->valueStart, value);
        return;
    }
    const QByteArray line = EscapedKey(v.key) + '=' + value + '\n';
    for (int h = 0; h < int(layout.headers.size()); ++h) {
        if (layout.headers[h].name != v.section)
            continue;
        qsizetype at = AfterLine(text, layout.headers[h].end);
        for (const Entry& e : layout.entries) {
            if (e.header != h)
                continue;
            if (e.path > path) {
                at = e.valueStart;
                while (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r')
                    --at;
                break;
            }
            at = AfterLine(text, e.valueEnd);
        }
        InsertLine(text, at, line);
        return;
    }
    const QByteArray section = '[' + EscapedKey(v.section) + "]\n" + line;
    for (const Header& h : layout.headers) {
        if (h.name > v.section) {
            text.insert(h.start, section + '\n');
            return;
        }
    }
    if (text.isEmpty())
        text = section;
    else
        InsertLine(text, text.endsWith('\n') || text.endsWith('\r') ? text.size() : -1, '\n' + section);
}

// Every value a text gives as it is read, by path: the last entry of a path is the one read.
using Values = std::map<QString, SettingValue>;

Values ValuesOf(const QByteArray& text)
{
    Values values;
    for (const Entry& e : LayoutOf(text).entries) {
        const std::optional<QString> stored = StoredText(text.mid(e.valueStart, e.valueEnd - e.valueStart));
        if (stored)
            values[e.path] = {e.section, e.key, *stored};
        else
            values.erase(e.path);
    }
    return values;
}

bool SameValues(const Values& a, const Values& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.first == y.first && x.second.value == y.second.value; });
}

// The values of Values the text does not hold as they are.
std::vector<SettingValue> Differing(const QByteArray& text, const std::vector<SettingValue>& values)
{
    std::vector<SettingValue> changed;
    for (const SettingValue& v : values) {
        QString stored;
        if (!SettingsTextValue(text, v.section, v.key, stored) || stored != v.value)
            changed.push_back(v);
    }
    return changed;
}

// A write of the file follows a symbolic link to its target (dotfile managers keep settings so)
// and leaves the link a link; "" for a loop of links.
QString WrittenThrough(const QString& file)
{
    QString path = file;
    for (int links = 0; links < 40; ++links) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return path;
        path = info.symLinkTarget();
    }
    return QString();
}

std::atomic<int> gLockWaitMs{5000};

OpenFunction gLockOpen = nullptr;

int OpenForLock(const QByteArray& path, int flags)
{
    flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = gLockOpen ? gLockOpen(path.constData(), flags, 0600) : ::open(path.constData(), flags, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The lock file, opened however it can be: one left by root or made read-only can still be
// locked through a read-only descriptor, and so can a folder of that name. A link is never
// followed, so no lock file is made where it points; -1 when none can be opened.
int OpenLockFile(const QByteArray& path)
{
    const int fd = OpenForLock(path, O_RDWR | O_CREAT | O_NOFOLLOW);
    if (fd >= 0 || errno == ELOOP)
        return fd;
    return OpenForLock(path, O_RDONLY | O_NOFOLLOW);
}

enum class Locked { Taken, Busy, Unusable };

// Takes Fd's lock within the deadline; the descriptor is kept when it is taken, else closed.
// The wait is the kernel's, not a poll: a poll that looks now and then loses to an instance that
// writes again and again, and its write failed though the file was free many times over.
Locked LockWithin(int fd, std::chrono::steady_clock::time_point deadline)
{
    int r;
    while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r == 0)
        return Locked::Taken;
    if (errno != EWOULDBLOCK) {
        ::close(fd);
        return Locked::Unusable;
    }
    struct Wait {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool held = false;
        bool givenUp = false;
    };
    // The blocking wait runs in a thread of its own so that it can be given up; one given up
    // lets the lock go as soon as it gets it.
    auto wait = std::make_shared<Wait>();
    std::thread([wait, fd] {
        int got;
        while ((got = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> guard(wait->mutex);
        wait->done = true;
        if (wait->givenUp || got != 0)
            ::close(fd);
        else
            wait->held = true;
        wait->changed.notify_one();
    }).detach();
    std::unique_lock<std::mutex> guard(wait->mutex);
    wait->changed.wait_until(guard, deadline, [&wait] { return wait->done; });
    if (!wait->held)
        wait->givenUp = true;
    return wait->held ? Locked::Taken : Locked::Busy;
}

// Two running instances take turns at the settings file: each one's read, change and rename runs
// under a lock on the settings folder and on a lock file beside the file, waited for a short
// while. Either is enough when the other cannot be opened, so a lock file left by root, made
// read-only, a folder or a link never stops a write on its own, and an instance that has both
// still takes turns with one that has only one of them. Released when it goes.
class SettingsLock {
public:
    explicit SettingsLock(const QString& file)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gLockWaitMs.load());
        const int opened[] = {OpenForLock(QFile::encodeName(QFileInfo(file).absolutePath()), O_RDONLY | O_DIRECTORY),
                              OpenLockFile(QFile::encodeName(file + QStringLiteral(".lock")))};
        for (std::size_t i = 0; i < std::size(opened); ++i) {
            if (opened[i] < 0)
                continue;
            const Locked locked = LockWithin(opened[i], deadline);
            if (locked == Locked::Taken) {
                m_fds << opened[i];
            } else if (locked == Locked::Busy) {
                // Another instance holds it: what this one took is let go with it.
                for (std::size_t j = i + 1; j < std::size(opened); ++j)
                    if (opened[j] >= 0)
                        ::close(opened[j]);
                Release();
                return;
            }
        }
    }
    ~SettingsLock() { Release(); }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool Held() const { return !m_fds.isEmpty(); }

private:
    void Release()
    {
        for (const int fd : std::as_const(m_fds))
            ::close(fd);
        m_fds.clear();
    }
    QList<int> m_fds;
};

} // namespace

bool SettingsTextValue(const QByteArray& text, const QString& section, const QString& key, QString& value)
{
    const Layout layout = LayoutOf(text);
    const Entry* entry = FindEntry(layout, PathOf(section, key));
    if (!entry)
        return false;
    const std::optional<QString> stored = StoredText(text.mid(entry->valueStart, entry->valueEnd - entry->valueStart));
    if (!stored)
        return false;
    value = *stored;
    return true;
}

std::optional<QByteArray> SettingsTextWith(const QByteArray& text, const std::vector<SettingValue>& values)
{
    Values wanted = ValuesOf(text);
    for (const SettingValue& v : values)
        wanted[PathOf(v.section, v.key)] = v;
    QByteArray changed = text;
    for (const SettingValue& v : values)
        SetValue(changed, v);
    if (SameValues(ValuesOf(changed), wanted))
        return changed;
    // A line the reader cannot end (a quote left open) hides what comes after it: the file is
    // written anew from what was read, without that line, rather than with a value never read.
    QByteArray whole;
    for (const auto& [path, v] : wanted)
        SetValue(whole, v);
    if (SameValues(ValuesOf(whole), wanted))
        return whole;
    return std::nullopt;
}

QString SettingsFilePath(const QString& appName)
{
    // Where QSettings keeps an application's INI file in the user scope.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + appName +
           QLatin1Char('/') + appName + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QByteArray text;
    QString value;
    if (ReadWholeFileCached(SettingsFilePath(appName), text) && SettingsTextValue(text, section, key, value))
        return value;
    return defaultValue;
}

ReadFault SettingsReadFault(const QString& appName)
{
    QByteArray text;
    return ReadWholeFileCached(SettingsFilePath(appName), text).Fault();
}

bool SaveSettings(const QString& appName, const std::vector<SettingValue>& values, QString* refused)
{
    const QString file = SettingsFilePath(appName);
    if (refused)
        *refused = file;
    QByteArray text;
    // A file that is there but cannot be read is not replaced by one that lacks its keys.
    if (QFileInfo::exists(file) && !ReadWholeFileCached(file, text))
        return false;
    if (Differing(text, values).empty())
        return true;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    const SettingsLock lock(file);
    if (!lock.Held()) {
        Log(QStringLiteral("SaveSettings"), QStringLiteral("Settings file not locked (another instance busy, or no lock to be had): ") + file);
        if (refused)
            *refused = SettingsLockPath(appName);
        return false;
    }
    // Read again under the lock, as it is on disk: another instance may have written since.
    text.clear();
    if (QFileInfo::exists(file) && !ReadWholeFile(file, text))
        return false;
    const std::vector<SettingValue> changed = Differing(text, values);
    if (changed.empty())
        return true;
    const QString target = WrittenThrough(file);
    const std::optional<QByteArray> written = SettingsTextWith(text, changed);
    return !target.isEmpty() && written && WriteFileAtomic(target, *written);
}

QString SettingsLockPath(const QString& appName) { return SettingsFilePath(appName) + QStringLiteral(".lock"); }

OpenFunction SetSettingsLockOpenFunction(OpenFunction open) { return std::exchange(gLockOpen, open); }

int SetSettingsLockWait(int milliseconds) { return gLockWaitMs.exchange(milliseconds); }

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    return SaveSettings(appName, {{section, key, value}});
}

} // namespace platform
