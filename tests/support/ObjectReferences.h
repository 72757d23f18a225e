#pragma once
// What the compiler built, read from the objects: which function of an object refers to which
// symbol. The guards over the program's objects (the one door, the questions pressed) read it.
#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

// A symbol's qualified name without parameters, template arguments, return type or clone suffix:
// "bool QFile::copy<std::filesystem::path, true>(...)" gives "QFile::copy", "Outer(int)::{lambda()#1}
// ::operator()() const" gives "Outer" (a lambda is its function's), "(anonymous namespace)::Run()"
// gives "Run".
QString QualifiedName(const char* mangled);
// The whole name as the demangler gives it, with parameters ("club::Ask(QString const&, ...)").
QString Demangled(const char* mangled);

struct Reference {
    QString function;  // qualified name of the function (or data) the reference is in
    QString symbol;    // qualified name of what it refers to
    QString what;      // the kind of the pattern it matched
    QString signature; // the whole demangled name of the function the reference is in
    quint64 offset = 0;  // where in that function the reference lies
};

// Kinds of reference, each with the pattern a referred symbol's qualified name is matched with.
using Patterns = std::vector<std::pair<QString, QRegularExpression>>;

// The references of one relocatable ELF object to a symbol the patterns match; Error says why
// an object could not be read.
std::vector<Reference> ReferencesTo(const QByteArray& object, const Patterns& patterns, QString* error);

// The objects of the libraries built in Folders, by the source each was built from ("src/...");
// an object whose source is gone from SourceRoot (left from an earlier build) is not the program's.
QHash<QString, QString> LibraryObjects(std::initializer_list<const char*> folders, const QString& sourceRoot);

// A scratch source compiled as an object with the project's language and the program's headers
// (at -O0 and without debug information, to be quick): its bytes, or empty with Error saying why.
// Includes are Qt's folders joined by '|'.
QByteArray CompileScratchObject(const QString& compiler, const QString& sourceRoot, const QString& includes,
                                const QString& source, QString* error);
