// Slips a change could make outside the platform (and questions a platform source could ask),
// each in a function named for it, and the program's own ways beside them. Compiled as one
// object; the symbols it refers to must refuse every Slip function and nothing else.
#include "core/ui/GenericControls.h"
#include "platform/AtomicFile.h"
#include "platform/Process.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTreeWidget>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "slips.inl"

bool CallsTheInl() { return SlipInInl(QStringLiteral("a"), QStringLiteral("b")); }

// A folder held as auto from the file's own information.
void SlipAutoFolderOfInfo(const QString& path)
{
    auto folder = QFileInfo(path).dir();
    folder.remove(QFileInfo(path).fileName());
}

void SlipChmod(const QString& team) { ::chmod(team.toLocal8Bit().constData(), 0444); }

void SlipFileSystemModel(QFileSystemModel& model, const QModelIndex& at) { model.remove(at); }

struct Log {
    QFile file;
};
void SlipMemberOfAStruct(Log& log) { log.file.remove(); }

void SlipExternalLinks(QLabel* label) { label->setOpenExternalLinks(true); }

// A digit separator a text scan takes for a character literal, hiding what follows it.
int SlipDigitSeparator(const QString& path) { const int most = 100'000; QFile::remove(path); return most; }

#define TIDY(name) ::unlink(name)
void SlipMacro(const char* name) { TIDY(name); }

template <class Path>
void SlipTemplate(const Path& path) { std::filesystem::remove(path); }
template void SlipTemplate(const std::filesystem::path&);

void SlipStream(const char* name) { std::ofstream out(name); out << "orders"; }

void SlipProgram(const QString& path) { QProcess::startDetached(QStringLiteral("xdg-open"), {path}); }

void SlipDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool SlipPixmap(const QPixmap& badge, const QString& path) { return badge.save(path, "PNG"); }

int SlipSystem(const char* command) { return std::system(command); }

void SlipLambda(const QStringList& names)
{
    const auto keep = [](const QString& name) { QFile::copy(name, name + QStringLiteral(".old")); };
    for (const QString& name : names)
        keep(name);
}

int SlipRunner(const QString& path) { return platform::RunProgram(QStringLiteral("xdg-open"), {path}); }

// The start's removal of old backups, which only the start's own function may do.
void InitDirectories(const QString& backup) { QFile::remove(backup); }

// Questions a new platform function could ask past the modal service, whose Escape keeps nothing
// the caller declared.
bool SlipAskInPlatform(const QString& text)
{
    return QMessageBox::question(nullptr, QStringLiteral("Gafferly"), text) == QMessageBox::Yes;
}
QString SlipInputInPlatform(const QString& text) { return QInputDialog::getText(nullptr, QStringLiteral("Gafferly"), text); }

// A helper's own dialog whose box's text goes into the team file, made without its field.
QString SlipBoxWithoutField(QWidget* parent)
{
    QDialog dialog(parent);
    auto* name = new QLineEdit(&dialog);
    dialog.exec();
    return name->text();
}

// A notes box held by value in a helper's dialog, and a box of a class of its own.
struct SlipNotesDialog : QDialog {
    QPlainTextEdit notes{this};
};
QString SlipNotes()
{
    SlipNotesDialog dialog;
    dialog.exec();
    return dialog.notes.toPlainText();
}
class SlipUpperBox : public QLineEdit {
public:
    explicit SlipUpperBox(QWidget* parent) : QLineEdit(parent) {}
};
QWidget* SlipUpper(QWidget* parent) { return new SlipUpperBox(parent); }
void SlipEditableList(QComboBox* opponents) { opponents->setEditable(true); }
// A fixture's opponent typed over in the tree, and written from the item's text.
void SlipEditableItem(QTreeWidgetItem* fixture) { fixture->setFlags(fixture->flags() | Qt::ItemIsEditable); }
void SlipEditedInPlace(QTreeWidget* tree, QTreeWidgetItem* fixture) { tree->editItem(fixture, 1); }

// The forms' way: a box made with its field.
QLineEdit* GoodBox(QWidget* parent) { return NewFieldBox(QStringLiteral("txtName"), "Squad.Name", parent); }

// The program's ways: reading, asking whether a file is there, making a folder, the door.
bool Good(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty();
    return read && QFileInfo::exists(path) && QDir().mkpath(QFileInfo(path).absolutePath()) &&
           platform::WriteFileAtomic(path, bytes);
}
