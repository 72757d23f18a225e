/*
 * Reads what compiled code refers to, from a 64-bit relocatable ELF object held in memory.
 * ReferencesTo checks the header, copies the section headers and the symbol table, and then finds
 * references in two ways: the relocation entries of each code or data section, and direct E8 calls
 * inside one section that need no relocation. Each referred symbol is cut down by QualifiedName
 * and tried against the patterns; its holder is found by holderAt. LibraryObjects finds the built
 * objects on disk, and CompileScratchObject builds one object in a temporary folder, so either can
 * be read here.
 */
#include "support/ObjectReferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

QString Demangled(const char* mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer is freed with free. A nonzero
    // status (for example a plain C name) gives the input back unchanged.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
}

QString QualifiedName(const char* mangled)
{
    QString name = Demangled(mangled);
    name.replace(QLatin1String("(anonymous namespace)::"), QString());
    QString out;
    // Depth of template brackets. At depth 0 a space drops the return type read so far and '('
    // ends the name. For "bool QFile::copy<X>(...)", "bool" is cleared at the space, "<X>" is
    // skipped and "(" stops at "QFile::copy".
    int angles = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // "operator()", "operator<<": the operator's own characters are part of the name.
        if (angles == 0 && name.mid(i, 8) == QLatin1String("operator") &&
            (i + 8 >= name.size() || !name[i + 8].isLetterOrNumber())) {
            // For "operator<<(QDebug)", end starts on '<', the loop takes "<<" and stops at '(',
            // which breaks on the next pass. For "operator bool()", end jumps to the '(' and the
            // name kept is "operator bool".
            qsizetype end = i + 8;
            if (name.mid(end, 2) == QLatin1String("()"))
                end += 2;
            else if (name[end] == u' ')  // a conversion: its type runs to the parameters
                end = name.indexOf(u'(', end) < 0 ? name.size() : name.indexOf(u'(', end);
            while (end < name.size() && QStringLiteral("<>=!+-*/%&|^~[],").contains(name[end]))
                ++end;
            out += name.mid(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == u'<')
            ++angles;
        else if (c == u'>')
            --angles;
        else if (angles == 0 && c == u'(')
            break;
        else if (angles == 0 && c == u' ')
            out.clear();  // what came before was the return type
        else if (angles == 0)
            out += c;
    }
    return out;
}

std::vector<Reference> ReferencesTo(const QByteArray& object, const Patterns& patterns, QString* error)
{
    std::vector<Reference> found;
    const char* base = object.constData();
    const auto size = std::size_t(object.size());
    // Written as length <= size - offset so that a large offset plus length cannot wrap. With size
    // 100, offset 90 and length 20, the test is 20 <= 10, which is false.
    auto fits = [size](std::size_t offset, std::size_t length) { return offset <= size && length <= size - offset; };
    Elf64_Ehdr header;
    if (!fits(0, sizeof header) || std::memcmp(base, ELFMAG, SELFMAG) != 0) {
        *error = QStringLiteral("not an ELF object");
        return found;
    }
    // The bytes are copied into an aligned struct and never read in place.
    std::memcpy(&header, base, sizeof header);
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_REL || header.e_shentsize != sizeof(Elf64_Shdr) ||
        !fits(header.e_shoff, std::size_t(header.e_shnum) * sizeof(Elf64_Shdr))) {
        *error = QStringLiteral("not a 64-bit relocatable object");
        return found;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), base + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    // Names come from the section-name table that e_shstrndx picks. Only the first byte is checked
    // to lie inside the buffer.
    auto sectionName = [&](const Elf64_Shdr& s) -> QString {
        const Elf64_Shdr& names = sections[header.e_shstrndx];
        return fits(names.sh_offset + s.sh_name, 1) ? QString::fromLatin1(base + names.sh_offset + s.sh_name) : QString();
    };
    // The symbol table and its names.
    std::vector<Elf64_Sym> symbols;
    const char* strings = nullptr;
    std::size_t stringsSize = 0;
    // If several symbol tables exist, the last one wins. Its names are kept only when their string
    // section lies inside the buffer.
    for (const Elf64_Shdr& s : sections)
        if (s.sh_type == SHT_SYMTAB && fits(s.sh_offset, s.sh_size) && s.sh_link < sections.size()) {
            symbols.resize(s.sh_size / sizeof(Elf64_Sym));
            std::memcpy(symbols.data(), base + s.sh_offset, symbols.size() * sizeof(Elf64_Sym));
            const Elf64_Shdr& names = sections[s.sh_link];
            if (fits(names.sh_offset, names.sh_size)) {
                strings = base + names.sh_offset;
                stringsSize = names.sh_size;
            }
        }
    if (!strings) {
        *error = QStringLiteral("no symbol table");
        return found;
    }
    auto symbolName = [&](const Elf64_Sym& s) -> const char* { return s.st_name < stringsSize ? strings + s.st_name : ""; };
    // The function or datum of a section that holds an offset, with the offset from its start.
    auto holderAt = [&](std::size_t section, std::size_t at, Reference& r) {
        r.function = sectionName(sections[section]);
        r.offset = at;
        for (const Elf64_Sym& s : symbols) {
            const int type = ELF64_ST_TYPE(s.st_info);
            if (s.st_shndx == section && (type == STT_FUNC || type == STT_OBJECT) && s.st_value <= at &&
                at < s.st_value + std::max<Elf64_Xword>(s.st_size, 1)) {
                r.function = QualifiedName(symbolName(s));
                r.signature = Demangled(symbolName(s));
                r.offset = at - s.st_value;
                return;
            }
        }
    };
    // Patterns are tried in order, and the kind of the first match is returned.
    auto matching = [&](const QString& symbol) -> const QString* {
        for (const auto& [what, pattern] : patterns)
            if (pattern.match(symbol).hasMatch())
                return &what;
        return nullptr;
    };
    for (std::size_t r = 0; r < sections.size(); ++r) {
        const Elf64_Shdr& rela = sections[r];
        // For a RELA section, sh_info is the section whose bytes it patches.
        if (rela.sh_type != SHT_RELA || rela.sh_info >= sections.size() || !fits(rela.sh_offset, rela.sh_size))
            continue;
        const QString target = sectionName(sections[rela.sh_info]);
        // Debug information and unwind tables name functions without calling them, so their
        // relocations are skipped.
        if (target.startsWith(QLatin1String(".debug")) || target.startsWith(QLatin1String(".eh_frame")))
            continue;
        for (std::size_t e = 0; e < rela.sh_size / sizeof(Elf64_Rela); ++e) {
            Elf64_Rela entry;
            std::memcpy(&entry, base + rela.sh_offset + e * sizeof entry, sizeof entry);
            const std::size_t index = ELF64_R_SYM(entry.r_info);
            // Index 0 is the null symbol. A section symbol names no function, so it is skipped.
            if (index == 0 || index >= symbols.size() || ELF64_ST_TYPE(symbols[index].st_info) == STT_SECTION)
                continue;
            const QString symbol = QualifiedName(symbolName(symbols[index]));
            if (const QString* what = matching(symbol)) {
                Reference reference{{}, symbol, *what, {}, 0};
                // r_offset is the patched field inside the target section, which for a call is its
                // operand.
                holderAt(rela.sh_info, entry.r_offset, reference);
                found.push_back(reference);
            }
        }
    }
    // A call to a function of the same object and section needs no relocation: the assembler
    // wrote its distance. Such calls to a matching function are read from the code itself (a call
    // instruction, E8, whose operand lands on the function's first byte).
    for (const Elf64_Sym& callee : symbols) {
        // A cold part is jumped to, never called.
        if (ELF64_ST_TYPE(callee.st_info) != STT_FUNC || callee.st_shndx == SHN_UNDEF ||
            callee.st_shndx >= sections.size() || std::strstr(symbolName(callee), ".cold"))
            continue;
        const QString symbol = QualifiedName(symbolName(callee));
        const QString* what = matching(symbol);
        const Elf64_Shdr& code = sections[callee.st_shndx];
        if (!what || code.sh_type != SHT_PROGBITS || !fits(code.sh_offset, code.sh_size))
            continue;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(base + code.sh_offset);
        // Every byte position is tried, not decoded instructions. The bound keeps the four-byte
        // operand inside the section.
        for (std::size_t at = 0; at + 5 <= code.sh_size; ++at) {
            if (bytes[at] != 0xE8)
                continue;
            std::int32_t distance;
            std::memcpy(&distance, bytes + at + 1, sizeof distance);
            // The distance counts from the end of the five-byte call. An E8 at 0x10 with distance
            // 0x30 lands on 0x45, which must equal the callee's value.
            if (std::int64_t(at) + 5 + distance != std::int64_t(callee.st_value))
                continue;
            Reference local{{}, symbol, *what, {}, 0};
            // The operand's offset is used, so this matches the offset a relocation would give for
            // the same call.
            holderAt(callee.st_shndx, at + 1, local);
            found.push_back(local);
        }
    }
    return found;
}


QHash<QString, QString> LibraryObjects(std::initializer_list<const char*> folders, const QString& sourceRoot)
{
    QHash<QString, QString> objects;
    for (const char* folder : folders) {
        const QString root = QString::fromLatin1(folder) + QStringLiteral("/src/");
        for (QDirIterator it(root, {QStringLiteral("*.o")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString object = it.next();
            // "folder/src/core/Generic.cpp.o" becomes "src/core/Generic.cpp". An object whose
            // source is no longer under sourceRoot is left out, and a later folder's object
            // replaces an earlier one with the same source.
            QString source = QStringLiteral("src/") + object.mid(root.size());
            source.chop(2);
            if (QFile::exists(sourceRoot + u'/' + source))
                objects.insert(source, object);
        }
    }
    return objects;
}

QByteArray CompileScratchObject(const QString& compiler, const QString& sourceRoot, const QString& includes,
                                const QString& source, QString* error)
{
    // The folder and the object in it are deleted when this function returns. By then the bytes
    // have already been read into memory.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = QStringLiteral("no scratch folder");
        return {};
    }
    QStringList args{QStringLiteral("-std=c++20"), QStringLiteral("-c"), QStringLiteral("-O0"), QStringLiteral("-fPIC"),
                     QStringLiteral("-I") + sourceRoot + QStringLiteral("/src")};
    // Empty parts of the '|' list are skipped, so a trailing '|' adds no bare -I.
    for (const QString& dir : includes.split(u'|', Qt::SkipEmptyParts))
        args << QStringLiteral("-I") + dir;
    const QString object = scratch.filePath(QStringLiteral("scratch.o"));
    QProcess run;
    // stderr is merged with stdout, so the error text holds the compiler's diagnostics.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(compiler, args << QStringLiteral("-o") << object << source);
    // The limit is 600000 ms, which is ten minutes. A timeout, a crash or a nonzero exit all count
    // as failure.
    if (!run.waitForFinished(600000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        *error = QStringLiteral("the compiler failed: ") + QString::fromLocal8Bit(run.readAll());
        return {};
    }
    QFile built(object);
    if (!built.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the object was not written");
        return {};
    }
    return built.readAll();
}
