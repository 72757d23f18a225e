#include "support/ObjectReferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

QString Demangled(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
}

QString QualifiedName(const char* mangled)
{
    QString name = Demangled(mangled);
    name.replace(QLatin1String("(anonymous namespace)::"), QString());
    QString out;
    int angles = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // "operator()", "operator<<": the operator's own characters are part of the name.
        if (angles == 0 && name.mid(i, 8) == QLatin1String("operator") &&
            (i + 8 >= name.size() || !name[i + 8].isLetterOrNumber())) {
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
    auto fits = [size](std::size_t offset, std::size_t length) { return offset <= size && length <= size - offset; };
    Elf64_Ehdr header;
    if (!fits(0, sizeof header) || std::memcmp(base, ELFMAG, SELFMAG) != 0) {
        *error = QStringLiteral("not an ELF object");
        return found;
    }
    std::memcpy(&header, base, sizeof header);
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_REL || header.e_shentsize != sizeof(Elf64_Shdr) ||
        !fits(header.e_shoff, std::size_t(header.e_shnum) * sizeof(Elf64_Shdr))) {
        *error = QStringLiteral("not a 64-bit relocatable object");
        return found;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), base + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    auto sectionName = [&](const Elf64_Shdr& s) -> QString {
        const Elf64_Shdr& names = sections[header.e_shstrndx];
        return fits(names.sh_offset + s.sh_name, 1) ? QString::fromLatin1(base + names.sh_offset + s.sh_name) : QString();
    };
    // The symbol table and its names.
    std::vector<Elf64_Sym> symbols;
    const char* strings = nullptr;
    std::size_t stringsSize = 0;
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
    // The functions and data each section holds, to find the one a relocation lies in.
    for (std::size_t r = 0; r < sections.size(); ++r) {
        const Elf64_Shdr& rela = sections[r];
        if (rela.sh_type != SHT_RELA || rela.sh_info >= sections.size() || !fits(rela.sh_offset, rela.sh_size))
            continue;
        const QString target = sectionName(sections[rela.sh_info]);
        if (target.startsWith(QLatin1String(".debug")) || target.startsWith(QLatin1String(".eh_frame")))
            continue;
        for (std::size_t e = 0; e < rela.sh_size / sizeof(Elf64_Rela); ++e) {
            Elf64_Rela entry;
            std::memcpy(&entry, base + rela.sh_offset + e * sizeof entry, sizeof entry);
            const std::size_t index = ELF64_R_SYM(entry.r_info);
            if (index == 0 || index >= symbols.size() || ELF64_ST_TYPE(symbols[index].st_info) == STT_SECTION)
                continue;
            const QString symbol = QualifiedName(symbolName(symbols[index]));
            for (const auto& [what, pattern] : patterns) {
                if (!pattern.match(symbol).hasMatch())
                    continue;
                // The function or datum of the target section that holds the reference.
                QString holder = target, signature;
                for (const Elf64_Sym& s : symbols) {
                    const int type = ELF64_ST_TYPE(s.st_info);
                    if (s.st_shndx == rela.sh_info && (type == STT_FUNC || type == STT_OBJECT) &&
                        s.st_value <= entry.r_offset && entry.r_offset < s.st_value + std::max<Elf64_Xword>(s.st_size, 1)) {
                        holder = QualifiedName(symbolName(s));
                        signature = Demangled(symbolName(s));
                        break;
                    }
                }
                found.push_back({holder, symbol, what, signature});
                break;
            }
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
            QString source = QStringLiteral("src/") + object.mid(root.size());
            source.chop(2);
            if (QFile::exists(sourceRoot + u'/' + source))
                objects.insert(source, object);
        }
    }
    return objects;
}

