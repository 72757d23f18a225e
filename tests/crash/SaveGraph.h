#pragma once
// The program's save paths, found from its sources: a call graph of every function definition
// (in .cpp files and headers, members defined in a class body, lambdas counted as calls of the
// function they are written in), and from it the functions that hand something to a checked
// writer, directly, through the profile and settings functions of the platform layer, or
// through a save function of another file.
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
    };
    struct Function {
        QString file;
        QString owner;  // the class, or empty
        QString name;
        std::vector<Call> calls;
        bool callsWriter = false;
        QString Key() const;
    };
    QList<int> Resolve(int caller, const Call& call) const;

    std::vector<Function> m_functions;
    QHash<QString, QList<int>> m_byName;
    int m_files = 0;
    QStringList m_misread;
};
