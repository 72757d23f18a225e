#pragma once
// The program's save paths, found from its sources: a call graph of every function definition
// (in .cpp files and headers, members defined in a class body, lambdas counted as calls of the
// function they are written in), and from it the functions that hand something to a checked
// writer (one the writers' header marks, or a function of the platform layer that writes a file
// itself), directly, through the profile and settings functions of the platform layer, or
// through a save function of another file (or a wrapper of one in that file). The one-door
// test reads the same graph for the function each line is in.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// Where the checked writers are declared, each marked on the line above it: "// [checked writer]"
// for one that writes what its caller hands it, "// [checked writer: clean-up]" for one that
// only finishes or removes what a writer left. The one door lets only these write, and the crash
// table's coverage follows every call of a writer.
inline constexpr char kWritersHeader[] = "src/platform/AtomicFile.h";
// The file that defines them.
inline constexpr char kWritersFile[] = "src/platform/AtomicFile.cpp";
struct WriterDeclarations {
    QSet<QString> writers, cleanUps;  // names of functions and classes
};
WriterDeclarations ReadWriterDeclarations(const QString& header);
// The program's sources under Root/src, by their paths from Root ("src/core/Gafferly.cpp").
QHash<QString, QString> ReadProgramSources(const QString& root);

class SaveGraph {
public:
    // Adds the functions defined in one source file (Path: from the source root, "src/...").
    void Add(const QString& path, const QString& text);
    // Every file under Root/src.
    void AddSources(const QString& root);
    // The save functions, as "src/folder/File.cpp:Function" ("Class::Function" for a member).
    QSet<QString> SaveFunctions() const;
    // Every function defined, in the same form.
    QSet<QString> Functions() const;
    // Functions that hand a writer something that is not the manager's (the debug log, the
    // settings lock file): not saves, and their callers not saves through them.
    static QSet<QString> NotSaves();
    int FileCount() const { return m_files; }
    // Files whose braces did not close as read: the graph misread them.
    const QStringList& Misread() const { return m_misread; }
    // The writers read from the writers' header when it was added, or given.
    const WriterDeclarations& Writers() const { return m_writers; }
    void SetWriters(const WriterDeclarations& writers) { m_writers = writers; }
    // The function a line (from 1) of a file is in, as "Function" or "Class::Function"; outside
    // every body, the function declared on that line; else empty.
    QString FunctionAt(const QString& file, int line) const;
    // The functions of a file that are the declared writers (a declared class's members too) or
    // helpers that only they call, in the same form.
    QSet<QString> DoorFunctions(const QString& file) const;

private:
    struct Call {
        QString name;
        QString qualifier;    // "A" of "A::name(", or empty
        bool member = false;  // "x.name(" or "x->name("
        QString object;       // "x" of those
    };
    struct Function {
        QString file;
        QString owner;  // the class, or empty
        QString name;
        std::vector<Call> calls;
        QHash<QString, QString> locals;  // a variable declared in the body: its type's name
        QSet<QString> names;             // every name the body uses
        bool rawWrite = false;           // writes, removes or cuts a file itself
        int first = 0, last = 0;         // lines: from its name to its closing brace
        QString Name() const;
        QString Key() const;
    };
    struct Declared {
        int line;
        QString name;
    };
    // The files a file's definitions can see: itself and the headers it includes, through
    // their own includes.
    QSet<QString> Seen(const QString& file, QHash<QString, QSet<QString>>& cache) const;
    QList<int> Resolve(int caller, const Call& call, const QSet<QString>& seen) const;

    std::vector<Function> m_functions;
    QHash<QString, QList<int>> m_byName;
    QHash<QString, QStringList> m_includes;        // as written: "core/TeamFile.h"
    // A class's name: its full names ("Outer::Name") with the files that hold its body.
    QHash<QString, QList<QPair<QString, QString>>> m_classFiles;
    QHash<QString, QStringList> m_bases;        // a class's name: the names of its bases
    QHash<QString, QSet<QString>> m_virtuals;   // a class's name: the virtual functions it declares
    QSet<QString> m_fileNames;
    QHash<QString, QList<Declared>> m_declared;  // a file's functions declared without a body
    WriterDeclarations m_writers;
    int m_files = 0;
    QStringList m_misread;
};
