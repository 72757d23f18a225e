#pragma once
// The program's save paths, found from its sources: a call graph of every function definition
// (in .cpp files and headers, members defined in a class body, lambdas counted as calls of the
// function they are written in), and from it the functions that hand something to a checked
// writer, directly, through the profile and settings functions of the platform layer, or
// through a save function of another file (or a wrapper of one in that file).
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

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
    int FileCount() const { return m_files; }
    // Files whose braces did not close as read: the graph misread them.
    const QStringList& Misread() const { return m_misread; }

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
        bool callsWriter = false;
        QString Key() const;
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
    int m_files = 0;
    QStringList m_misread;
};
