#include "support/SaveGraph.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// What writes, removes or cuts a file by its descriptor or path: in the platform layer a function
// that does so is a writer of its own.
const QSet<QString> kRawWriteWords{QStringLiteral("O_WRONLY"),  QStringLiteral("O_RDWR"),   QStringLiteral("O_CREAT"),
                                   QStringLiteral("O_TRUNC"),   QStringLiteral("O_APPEND"), QStringLiteral("WriteOnly"),
                                   QStringLiteral("ReadWrite"), QStringLiteral("Append"),   QStringLiteral("Truncate"),
                                   QStringLiteral("NewOnly")};
const QSet<QString> kRawWriteCalls{QStringLiteral("write"),  QStringLiteral("pwrite"),   QStringLiteral("writev"),
                                   QStringLiteral("fwrite"), QStringLiteral("unlink"),   QStringLiteral("unlinkat"),
                                   QStringLiteral("rename"), QStringLiteral("renameat"), QStringLiteral("ftruncate"),
                                   QStringLiteral("creat"),  QStringLiteral("link"),     QStringLiteral("symlink")};
// Functions that hand something to a writer that is not the manager's: what a failure loses is
// never a save. Their callers are not saves through them.
const QSet<QString> kNotSaves{
    // The day's debug log, appended line by line; a lost line stops nothing.
    QStringLiteral("src/core/Generic.cpp:DebugLog"),
    // The lock file two instances take turns through: it holds no data.
    QStringLiteral("src/platform/Settings.cpp:OpenLockFile")};
// Functions of the layer that write only what a profile write handed over before (the pending
// changes of the profile cache). A reader calls them before it reads the file itself; the save
// path is the profile write's caller, which the other functions of the layer name.
const QSet<QString> kFlushes{QStringLiteral("ProfileFlush"), QStringLiteral("ProfileFlushAll"),
                             QStringLiteral("ProfileForget"), QStringLiteral("ResetProfileCache"),
                             QStringLiteral("IniFlushCache")};
// Functions that open a destination's file early, only to tell before anything is drawn that it
// cannot be written: the file is written where the destination is finished, and the drawing
// that reaches them writes nothing of its own.
const QSet<QString> kOpensOnly{QStringLiteral("src/print/PageCanvas.cpp:PdfFileDestination::StartJob")};

// The layer the program writes through: the platform's files (not its dialogs) and the
// program's own profile functions over them.
bool InPlatformLayer(const QString& file)
{
    return (file.startsWith(QLatin1String("src/platform/")) && file.count(QLatin1Char('/')) == 2) ||
           file.startsWith(QLatin1String("src/core/LoadSaveIni."));
}

// The text without comments, literals' contents and preprocessor lines.
QString CodeOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype to = end < 0 ? n : end + 2;
            out += u' ' + QString(text.mid(i, to - i).count(u'\n'), u'\n');
            i = to;
            continue;
        }
        if (lineStart && c == u'#') {
            // A directive, with its continued lines.
            const qsizetype from = i;
            while (i < n && !(text[i] == u'\n' && text[i - 1] != u'\\'))
                ++i;
            out += QString(text.mid(from, i - from).count(u'\n'), u'\n');
            continue;
        }
        if (c == u'"' && i > 0 && text[i - 1] == u'R') {
            const qsizetype open = text.indexOf(u'(', i);
            const QString close = u')' + text.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
            const qsizetype to = end < 0 ? n : end + close.size();
            out += QLatin1String("\"\"") + QString(text.mid(i, to - i).count(u'\n'), u'\n');
            i = to;
            continue;
        }
        // A quote after a digit separates digits (1'000); after u, U or L it opens a literal.
        if (c == u'"' || (c == u'\'' && !(i > 0 && text[i - 1].isDigit()))) {
            qsizetype j = i + 1;
            while (j < n && text[j] != c && text[j] != u'\n')
                j += text[j] == u'\\' ? 2 : 1;
            // An unclosed literal ends at its line's end, which stays.
            i = j < n && text[j] == u'\n' ? j : j + 1;
            out += QLatin1String("\"\"");
            continue;
        }
        if (c == u'\n')
            lineStart = true;
        else if (!c.isSpace())
            lineStart = false;
        out += c;
        ++i;
    }
    return out;
}

bool IsName(const QString& token) { return !token.isEmpty() && (token[0].isLetter() || token[0] == u'_'); }

// The tokens of the code, and the line (from 1) of each.
QStringList Tokens(const QString& code, QList<int>& lines)
{
    QStringList tokens;
    const qsizetype n = code.size();
    int line = 1;
    for (qsizetype i = 0; i < n;) {
        const QChar c = code[i];
        while (lines.size() < tokens.size())
            lines << line;
        if (c.isSpace()) {
            line += c == u'\n';
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_') {
            qsizetype j = i;
            while (j < n && (code[j].isLetterOrNumber() || code[j] == u'_'))
                ++j;
            tokens << code.mid(i, j - i);
            i = j;
        } else if ((c == u':' || c == u'-') && i + 1 < n && code[i + 1] == (c == u':' ? u':' : u'>')) {
            tokens << code.mid(i, 2);
            i += 2;
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    while (lines.size() < tokens.size())
        lines << line;
    return tokens;
}

const QSet<QString> kNotCalls{QStringLiteral("if"),     QStringLiteral("for"),      QStringLiteral("while"),
                              QStringLiteral("switch"), QStringLiteral("return"),   QStringLiteral("sizeof"),
                              QStringLiteral("catch"),  QStringLiteral("decltype"), QStringLiteral("static_assert"),
                              QStringLiteral("alignof"), QStringLiteral("throw"),   QStringLiteral("new")};

// "m_list{...}" in a constructor's initializer list: a brace after a name, once the parameters
// are closed and the list begun.
bool InitializerBrace(const QStringList& t, int from, int at)
{
    static const QSet<QString> specifiers{QStringLiteral("const"), QStringLiteral("override"),
                                          QStringLiteral("noexcept"), QStringLiteral("final"),
                                          QStringLiteral("mutable"), QStringLiteral("volatile")};
    if (at == 0 || !IsName(t[at - 1]) || specifiers.contains(t[at - 1]))
        return false;
    bool closed = false;
    for (int i = from; i < at; ++i) {
        closed = closed || t[i] == u')';
        if (closed && t[i] == u':')
            return true;
    }
    return false;
}

// "= {}" of a default argument: a brace within the parameters' parentheses.
bool InParameters(const QStringList& t, int from, int at)
{
    int open = 0;
    for (int i = from; i < at; ++i)
        open += t[i] == u'(' ? 1 : t[i] == u')' ? -1 : 0;
    return open > 0;
}

} // namespace

QString SaveGraph::Function::Name() const { return owner.isEmpty() ? name : owner + QLatin1String("::") + name; }

QString SaveGraph::Function::Key() const { return file + u':' + Name(); }

WriterDeclarations ReadWriterDeclarations(const QString& header)
{
    WriterDeclarations found;
    static const QRegularExpression mark(QStringLiteral(R"(^\s*//\s*\[checked writer(: clean-up)?\]\s*$)"));
    static const QRegularExpression declared(QStringLiteral(R"(^\s*(?:class\s+(\w+)|[^(/]*?\b(\w+)\s*\())"));
    const QStringList lines = header.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch m = mark.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QRegularExpressionMatch d = declared.match(lines[i + 1]);
        const QString name = d.captured(1).isEmpty() ? d.captured(2) : d.captured(1);
        if (!name.isEmpty())
            (m.captured(1).isEmpty() ? found.writers : found.cleanUps) << name;
    }
    return found;
}

QString SaveGraph::FunctionAt(const QString& file, int line) const
{
    const Function* inner = nullptr;
    for (const Function& f : m_functions)
        if (f.file == file && f.first <= line && line <= f.last && (!inner || f.first >= inner->first))
            inner = &f;
    if (inner)
        return inner->Name();
    for (const Declared& d : m_declared.value(file))
        if (d.line == line)
            return d.name;
    return {};
}

QSet<QString> SaveGraph::DoorFunctions(const QString& file) const
{
    // The writers are those of the file named by the declaration (a class's members with it); a
    // helper is theirs when every call of it in the file comes from one of them.
    const QSet<QString> declared = m_writers.writers + m_writers.cleanUps;
    QSet<QString> door;
    QHash<QString, QSet<QString>> callers;
    for (const Function& f : m_functions) {
        if (f.file != file)
            continue;
        if (declared.contains(f.name) || declared.contains(f.owner))
            door << f.Name();
        for (const Call& call : f.calls)
            callers[call.name] << f.Name();
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const Function& f : m_functions) {
            const QSet<QString> from = callers.value(f.name);
            if (f.file == file && !door.contains(f.Name()) && !from.isEmpty() && (from - door).isEmpty()) {
                door << f.Name();
                grew = true;
            }
        }
    }
    return door;
}

void SaveGraph::Add(const QString& path, const QString& text)
{
    ++m_files;
    m_fileNames << path;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    for (auto it = include.globalMatch(text); it.hasNext();)
        m_includes[path] << it.next().captured(1);
    QList<int> lines;
    const QStringList t = Tokens(CodeOnly(text), lines);
    if (path == QLatin1String(kWritersHeader))
        m_writers = ReadWriterDeclarations(text);
    enum Kind { Namespace, Class, Body, Block };
    struct Scope {
        Kind kind;
        QString name;
        int function = -1;
        bool inDeclaration = false;  // a member's brace initializer before the body
    };
    std::vector<Scope> scopes;
    int pendingFrom = 0;  // the tokens of the declaration being read, outside any function
    bool closedTooOften = false;
    auto inFunction = [&scopes]() -> int {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
            if (it->kind == Body)
                return it->function;
        return -1;
    };
    auto owner = [&scopes] {
        QStringList classes;
        for (const Scope& s : scopes)
            if (s.kind == Class)
                classes << s.name;
        return classes.join(QLatin1String("::"));
    };
    // What a brace outside any function opens, from the tokens before it.
    auto open = [&](int from, int to) -> Scope {
        QStringList d = t.mid(from, to - from);
        // Access labels and Qt's class macros end nothing with a semicolon.
        for (qsizetype i = d.size() - 1; i >= 0; --i)
            if (d[i] == u':' && i > 0 &&
                QStringList{QStringLiteral("public"), QStringLiteral("private"), QStringLiteral("protected"),
                            QStringLiteral("signals"), QStringLiteral("slots"), QStringLiteral("Q_SLOTS"),
                            QStringLiteral("Q_SIGNALS")}
                    .contains(d[i - 1])) {
                d = d.mid(i + 1);
                break;
            }
        while (!d.isEmpty() && (d[0] == QLatin1String("Q_OBJECT") || d[0] == QLatin1String("Q_GADGET")))
            d.removeFirst();
        if (d.isEmpty())
            return {Block, {}};
        if (d[0] == QLatin1String("namespace") || d[0] == QLatin1String("extern"))
            return {Namespace, {}};
        const qsizetype paren = d.indexOf(QStringLiteral("("));
        const qsizetype equals = d.indexOf(QStringLiteral("="));
        if (d.contains(QStringLiteral("enum")))
            return {Block, {}};
        for (const char* key : {"class", "struct", "union"}) {
            const qsizetype k = d.indexOf(QLatin1String(key));
            // Not a template's parameter ("template <class T>"), nor a parameter's type.
            const bool opensClass = k >= 0 && (k == 0 || (d[k - 1] != u'<' && d[k - 1] != u',')) &&
                                    (paren < 0 || k < paren) && (equals < 0 || k < equals) && k + 1 < d.size() &&
                                    IsName(d[k + 1]);
            if (opensClass) {
                const QString outer = owner();
                const QString full = outer.isEmpty() ? d[k + 1] : outer + QLatin1String("::") + d[k + 1];
                m_classFiles[d[k + 1]] << qMakePair(full, path);
                // "class D : public B, private C": the last name of each base.
                const qsizetype colon = d.indexOf(QStringLiteral(":"), k + 2);
                for (qsizetype b = colon + 1; colon > 0 && b < d.size(); ++b)
                    if (IsName(d[b]) && (b + 1 == d.size() || d[b + 1] == u',' || d[b + 1] == u'<'))
                        m_bases[d[k + 1]] << d[b];
                return {Class, d[k + 1]};
            }
        }
        if (paren <= 0 || (equals >= 0 && equals < paren))
            return {Block, {}};
        // The function's name: the qualified name before its parameters.
        qsizetype at = paren - 1;
        QString name = d[at];
        if (!IsName(name) || kNotCalls.contains(name)) {
            const qsizetype op = d.lastIndexOf(QStringLiteral("operator"), paren);
            if (op < 0)
                return {Block, {}};
            at = op;
            name = QStringLiteral("operator");
        }
        if (at > 0 && d[at - 1] == u'~') {
            name.prepend(u'~');
            --at;
        }
        QStringList qualifier;
        while (at >= 2 && d[at - 1] == QLatin1String("::") && IsName(d[at - 2])) {
            qualifier.prepend(d[at - 2]);
            at -= 2;
        }
        QString cls = owner();
        if (!qualifier.isEmpty())
            cls = qualifier.join(QLatin1String("::"));
        if (d.contains(QStringLiteral("virtual")) && !scopes.empty() && scopes.back().kind == Class)
            m_virtuals[scopes.back().name] << name;
        Function f{path, cls, name};
        f.first = lines[to - d.size() + at];
        // The parameters, as the body's own variables.
        for (qsizetype j = paren + 2; j < d.size(); ++j) {
            const qsizetype typeAt = (d[j - 1] == u'*' || d[j - 1] == u'&') ? j - 2 : j - 1;
            if (IsName(d[j]) && typeAt > paren && IsName(d[typeAt]) && j + 1 < d.size() &&
                (d[j + 1] == u',' || d[j + 1] == u')' || d[j + 1] == u'='))
                f.locals.insert(d[j], d[typeAt]);
        }
        m_functions.push_back(f);
        m_byName[name] << int(m_functions.size()) - 1;
        return {Body, {}, int(m_functions.size()) - 1};
    };
    for (int i = 0; i < t.size(); ++i) {
        const QString& tok = t[i];
        const int function = inFunction();
        if (tok == u'{') {
            if (function >= 0) {
                scopes.push_back({Block, {}, -1});
            } else if (InitializerBrace(t, pendingFrom, i) || InParameters(t, pendingFrom, i)) {
                scopes.push_back({Block, {}, -1, true});
                continue;
            } else {
                scopes.push_back(open(pendingFrom, i));
            }
            pendingFrom = i + 1;
        } else if (tok == u'}') {
            const bool inDeclaration = !scopes.empty() && scopes.back().inDeclaration;
            closedTooOften = closedTooOften || scopes.empty();
            if (!scopes.empty() && scopes.back().kind == Body)
                m_functions[std::size_t(scopes.back().function)].last = lines[i];
            if (!scopes.empty())
                scopes.pop_back();
            if (!inDeclaration)
                pendingFrom = i + 1;
        } else if (tok == u';' && function < 0) {
            // A virtual declared without a body: a call through this class may reach a derived one.
            const QStringList d = t.mid(pendingFrom, i - pendingFrom);
            const qsizetype paren = d.indexOf(QStringLiteral("("));
            if (paren > 0 && d.contains(QStringLiteral("virtual")) && !scopes.empty() && scopes.back().kind == Class)
                m_virtuals[scopes.back().name] << d[paren - 1];
            const qsizetype equals = d.indexOf(QStringLiteral("="));
            if (paren > 0 && IsName(d[paren - 1]) && !kNotCalls.contains(d[paren - 1]) && (equals < 0 || paren < equals)) {
                const QString cls = owner();
                m_declared[path] << Declared{lines[i - d.size() + paren - 1],
                                             cls.isEmpty() ? d[paren - 1] : cls + QLatin1String("::") + d[paren - 1]};
            }
            pendingFrom = i + 1;
        } else if (function >= 0 && IsName(tok)) {
            Function& f = m_functions[std::size_t(function)];
            f.names << tok;
            const QString next = i + 1 < t.size() ? t[i + 1] : QString();
            const QString before = i > 0 ? t[i - 1] : QString();
            f.rawWrite = f.rawWrite || kRawWriteWords.contains(tok) || (kRawWriteCalls.contains(tok) && next == u'(');
            // "Type x", "Type* x", "Type& x": what a member call on x may reach.
            static const QSet<QString> declEnds{QStringLiteral("("), QStringLiteral(";"), QStringLiteral("{"),
                                                QStringLiteral("="), QStringLiteral(","), QStringLiteral(")")};
            const int typeAt = (before == u'*' || before == u'&') ? i - 2 : i - 1;
            if (typeAt >= 0 && IsName(t[typeAt]) && declEnds.contains(next))
                f.locals.insert(tok, t[typeAt]);
            // A call, or a function handed on by its address ("&Class::Save") to be called later.
            const bool handedOn = before == QLatin1String("::") && i >= 3 && t[i - 3] == u'&';
            if ((next != u'(' && next != u'{' && !handedOn) || kNotCalls.contains(tok))
                continue;
            Call call{tok, {}, before == u'.' || before == QLatin1String("->")};
            if (call.member && i >= 2 && IsName(t[i - 2]))
                call.object = t[i - 2];
            if (before == QLatin1String("::") && i >= 2)
                call.qualifier = t[i - 2];
            f.calls.push_back(call);
        }
    }
    if (!scopes.empty() || closedTooOften)
        m_misread << path;
}

QHash<QString, QString> ReadProgramSources(const QString& root)
{
    QHash<QString, QString> sources;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources.insert(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return sources;
}

void SaveGraph::AddSources(const QString& root)
{
    const QHash<QString, QString> sources = ReadProgramSources(root);
    QStringList paths = sources.keys();
    paths.sort();
    for (const QString& path : paths)
        Add(path, sources.value(path));
}

QSet<QString> SaveGraph::Seen(const QString& file, QHash<QString, QSet<QString>>& cache) const
{
    if (const auto it = cache.constFind(file); it != cache.constEnd())
        return *it;
    QSet<QString> seen{file};
    QStringList work{file};
    while (!work.isEmpty()) {
        const QString at = work.takeLast();
        for (const QString& written : m_includes.value(at)) {
            // From the source root, or beside the including file.
            QString target = QStringLiteral("src/") + written;
            if (!m_includes.contains(target) && !m_fileNames.contains(target))
                target = QDir::cleanPath(QFileInfo(at).path() + u'/' + written);
            if (!seen.contains(target)) {
                seen << target;
                work << target;
            }
        }
    }
    cache.insert(file, seen);
    return seen;
}

// The definitions a call may reach. Without types, a name is matched as closely as the call
// says: a qualified call to that class (or namespace), a member call to members (of the
// variable's class when the function declares it), a plain call to the caller's own class first,
// then to free functions (its own file's first), then to members of any class (a virtual or
// inherited one); members only of classes whose body the caller's file sees.
QList<int> SaveGraph::Resolve(int caller, const Call& call, const QSet<QString>& seen) const
{
    const Function& from = m_functions[std::size_t(caller)];
    // A member can be called only where its class's body is seen, so a member of a class that
    // the caller's file never includes is another class's function of the same name.
    QList<int> all;
    for (int i : m_byName.value(call.name)) {
        const Function& g = m_functions[std::size_t(i)];
        if (g.owner.isEmpty() || g.file == from.file) {
            all << i;
            continue;
        }
        // Or it overrides a virtual of a base the file sees: a call through the base reaches it.
        bool declared = false, visible = false;
        QStringList classes{g.owner.section(QLatin1String("::"), -1)};
        QSet<QString> walked;
        for (qsizetype c = 0; c < classes.size() && !visible; ++c) {
            const QString cls = classes[c];
            if (walked.contains(cls))
                continue;
            walked << cls;
            const bool own = c == 0;
            if (own || m_virtuals.value(cls).contains(call.name))
                for (const auto& [full, file] : m_classFiles.value(cls))
                    if (!own || g.owner == full || g.owner.endsWith(QLatin1String("::") + full) ||
                        full.endsWith(QLatin1String("::") + g.owner)) {
                        declared = declared || own;
                        visible = visible || seen.contains(file);
                    }
            classes << m_bases.value(cls);
        }
        if (visible || !declared)
            all << i;
    }
    auto only = [this, &all](auto keep) {
        QList<int> out;
        for (int i : all)
            if (keep(m_functions[std::size_t(i)]))
                out << i;
        return out;
    };
    auto isFree = [](const Function& f) { return f.owner.isEmpty(); };
    if (!call.qualifier.isEmpty()) {
        const QList<int> members = only([&call](const Function& f) {
            return f.owner == call.qualifier || f.owner.endsWith(QLatin1String("::") + call.qualifier);
        });
        return members.isEmpty() ? only(isFree) : members;
    }
    if (call.member) {
        // On a variable of a known class: that class's member, unless it inherits the function.
        const QString type = from.locals.value(call.object);
        if (!type.isEmpty() && m_classFiles.contains(type)) {
            const QList<int> typed = only([&type](const Function& f) {
                return f.owner == type || f.owner.endsWith(QLatin1String("::") + type);
            });
            if (!typed.isEmpty())
                return typed;
        }
        return only([](const Function& f) { return !f.owner.isEmpty(); });
    }
    if (!from.owner.isEmpty()) {
        const QList<int> own = only([&from](const Function& f) { return f.owner == from.owner; });
        if (!own.isEmpty())
            return own;
    }
    const QList<int> free = only(isFree);
    const QList<int> sameFile = only([&from](const Function& f) { return f.owner.isEmpty() && f.file == from.file; });
    if (!sameFile.isEmpty())
        return sameFile;
    if (!free.isEmpty() || from.owner.isEmpty())
        return free;
    return all;
}

QSet<QString> SaveGraph::NotSaves() { return kNotSaves; }

QSet<QString> SaveGraph::Functions() const
{
    QSet<QString> keys;
    for (const Function& f : m_functions)
        keys << f.Key();
    return keys;
}

QSet<QString> SaveGraph::SaveFunctions() const
{
    const int count = int(m_functions.size());
    std::vector<QList<int>> callees{std::size_t(count)}, callers{std::size_t(count)};
    QHash<QString, QSet<QString>> seen;
    for (int i = 0; i < count; ++i)
        for (const Call& call : m_functions[std::size_t(i)].calls)
            for (int j : Resolve(i, call, Seen(m_functions[std::size_t(i)].file, seen)))
                if (j != i && !callees[std::size_t(i)].contains(j)) {
                    callees[std::size_t(i)] << j;
                    callers[std::size_t(j)] << i;
                }
    // The writers' own functions are the door; a function there that writes on its own is a
    // writer no declaration names, and what calls it saves.
    const QSet<QString> door = DoorFunctions(QLatin1String(kWritersFile));
    auto writersFile = [this, &door](int i) {
        const Function& f = m_functions[std::size_t(i)];
        return f.file == QLatin1String(kWritersFile) && door.contains(f.Name());
    };
    auto callsWriter = [this](int i) {
        const Function& f = m_functions[std::size_t(i)];
        return !kNotSaves.contains(f.Key()) &&
               (f.names.intersects(m_writers.writers) || (f.rawWrite && InPlatformLayer(f.file)));
    };
    // The platform layer's functions that reach a writer and take what they write from their
    // caller: the profile writes, the settings writes.
    std::vector<bool> reaches(std::size_t(count), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < count; ++i) {
            const Function& f = m_functions[std::size_t(i)];
            if (reaches[std::size_t(i)] || writersFile(i) || !InPlatformLayer(f.file))
                continue;
            bool r = callsWriter(i);
            for (int j : callees[std::size_t(i)])
                r = r || (reaches[std::size_t(j)] && InPlatformLayer(m_functions[std::size_t(j)].file));
            if (r)
                reaches[std::size_t(i)] = grew = true;
        }
    }
    auto layerWrite = [&](int j) {
        const Function& g = m_functions[std::size_t(j)];
        return reaches[std::size_t(j)] && InPlatformLayer(g.file) && !kFlushes.contains(g.name);
    };
    // A save function hands something to a writer or to a write of the layer; one that a function
    // of another file calls is a helper, and that caller is a save function of its own. Within a
    // file, a function that calls a save function is part of that save: not a path of its own, but
    // a way to it, so a caller in another file of a thin wrapper beside a helper saves too.
    std::vector<bool> save(std::size_t(count), false), leads(std::size_t(count), false);
    QList<int> work;
    for (int i = 0; i < count; ++i) {
        const Function& f = m_functions[std::size_t(i)];
        if (writersFile(i))
            continue;
        bool s = callsWriter(i);
        if (!InPlatformLayer(f.file))
            for (int j : callees[std::size_t(i)])
                s = s || layerWrite(j);
        if (s) {
            save[std::size_t(i)] = leads[std::size_t(i)] = true;
            work << i;
        }
    }
    while (!work.isEmpty()) {
        const int j = work.takeLast();
        for (int i : callers[std::size_t(j)]) {
            const Function& f = m_functions[std::size_t(i)];
            if (writersFile(i) || InPlatformLayer(f.file) || kOpensOnly.contains(f.Key()))
                continue;
            if (f.file != m_functions[std::size_t(j)].file)
                save[std::size_t(i)] = true;
            if (!leads[std::size_t(i)]) {
                leads[std::size_t(i)] = true;
                work << i;
            }
        }
    }
    QSet<QString> keys;
    for (int i = 0; i < count; ++i)
        if (save[std::size_t(i)])
            keys << m_functions[std::size_t(i)].Key();
    return keys;
}
