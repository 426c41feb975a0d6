#include "backup/Backup.h"

#include "data/Dialogs.h"
#include "data/FileNames.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace fairlog {
namespace {

QString qs(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

std::size_t recordSizeOf(const std::string& name)
{
    if (name == kSettingsFileName)
        return Settings::kSize;
    if (name == kCourseFileName)
        return Course::kSize;
    return Player::kSize;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

} // namespace

// One file on its way: the bytes read from the source and the temporary file
// beside the target that holds them until every copy is complete.
struct Backup::Copy {
    std::string name;
    QByteArray bytes;
    std::unique_ptr<QSaveFile> target;
};

Backup::Backup(Workspace& ws, Dialogs& dialogs, Mode mode, bool unattended)
    : ws_(ws), dialogs_(dialogs), mode_(mode), unattended_(unattended)
{
}

std::string Backup::caption() const
{
    return mode_ == Mode::Save ? "Backup" : "Restore Files";
}

std::string Backup::actionCaption() const
{
    return mode_ == Mode::Save ? "Save" : "Restore";
}

std::vector<std::string> Backup::fileNames() const
{
    if (mode_ == Mode::Save)
        return {kCourseFileName, kSettingsFileName, ws_.tournamentName};
    return {ws_.tournamentName, kCourseFileName, kSettingsFileName};
}

bool Backup::retry(const std::string& question)
{
    if (unattended_) {
        dialogs_.message(question, "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return dialogs_.ask(question, "Attention", Dialogs::Buttons::OkCancel, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Ok;
}

Backup::Outcome Backup::act(const std::filesystem::path& folder)
{
    BusyGuard busy(dialogs_);
    done_ = false;
    if (ws_.tournamentName.empty()) {
        dialogs_.message(kNoTournamentSelected, "Attention", Dialogs::Icon::Warning);
        return Outcome::Close;
    }
    if (!checkFolder(folder))
        return Outcome::Stay;
    if (mode_ == Mode::Restore && !checkRestoreSource(folder))
        return Outcome::Stay;
    if (mode_ == Mode::Restore && !unattended_) {
        if (dialogs_.ask("This will overprint your current files!", "Warning!", Dialogs::Buttons::OkCancel,
                         Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
            return Outcome::Stay;
        if (dialogs_.ask("Are You Sure?", "Attention", Dialogs::Buttons::OkCancel, Dialogs::Icon::Question) !=
            Dialogs::Answer::Ok)
            return Outcome::Stay;
    }
    const bool saving = mode_ == Mode::Save;
    if (!copyAll(saving ? ws_.dataDir() : folder, saving ? folder : ws_.dataDir()))
        return Outcome::Stay;
    done_ = true;
    dialogs_.message("Done!", "Attention", Dialogs::Icon::Information);
    return Outcome::Stay;
}

bool Backup::checkFolder(const std::filesystem::path& folder)
{
    // OK on the question looks again (the medium may have been put in);
    // nothing has been touched yet, so stopping is always safe.
    for (int asked = 0;; ++asked) {
        const QFileInfo info(qs(folder));
        if (folder.empty() || !info.isDir()) {
            if (asked < 3 && retry("Drive Unavailable! Continue?"))
                continue;
            if (asked >= 3)
                dialogs_.message("The folder " + folder.string() + " cannot be reached. Nothing was copied.",
                                 "Attention", Dialogs::Icon::Warning);
            return false;
        }
        if (sameFolder(folder, ws_.dataDir())) {
            dialogs_.message("That folder is the data folder itself. Choose another folder.", "Attention",
                             Dialogs::Icon::Warning);
            return false;
        }
        return true;
    }
}

bool Backup::checkRestoreSource(const std::filesystem::path& folder)
{
    std::string missing;
    std::string broken;
    for (const std::string& name : fileNames()) {
        const QFileInfo info(qs(folder / name));
        if (!info.isFile()) {
            missing += (missing.empty() ? "" : ", ") + name;
        } else if (info.size() % static_cast<qint64>(recordSizeOf(name)) != 0) {
            broken += (broken.empty() ? "" : ", ") + name;
        }
    }
    if (missing.empty() && broken.empty())
        return true;
    std::string text = "Nothing was restored. The folder " + folder.string();
    if (!missing.empty())
        text += " lacks " + missing;
    if (!broken.empty())
        text +=
            std::string(missing.empty() ? "" : ",") + " holds damaged files (not whole records): " + broken;
    dialogs_.message(text + ".", "Attention", Dialogs::Icon::Warning);
    return false;
}

bool Backup::copyAll(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Read every source and write every temporary copy first; nothing is
    // replaced or closed until all three are complete.
    std::vector<Copy> copies;
    for (const std::string& name : fileNames()) {
        Copy c;
        c.name = name;
        QFile source(qs(from / name));
        if (!source.open(QIODevice::ReadOnly)) {
            dialogs_.message(source.error() == QFileDevice::PermissionsError
                                 ? "File Networked. Exit Other Program!"
                                 : (from / name).string() +
                                       " cannot be read: " + source.errorString().toStdString(),
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
        c.bytes = source.readAll();
        if (source.error() != QFileDevice::NoError) {
            dialogs_.message((from / name).string() +
                                 " cannot be read: " + source.errorString().toStdString(),
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
        // A file already holding these bytes is left alone.
        QFile existing(qs(to / name));
        if (existing.open(QIODevice::ReadOnly) && existing.size() == c.bytes.size() &&
            existing.readAll() == c.bytes) {
            copies.push_back(std::move(c));
            continue;
        }
        c.target = std::make_unique<QSaveFile>(qs(to / name));
        c.target->setDirectWriteFallback(false);
        if (!c.target->open(QIODevice::WriteOnly) || c.target->write(c.bytes) != c.bytes.size()) {
            const QFileDevice::FileError e = c.target->error();
            const std::string why = c.target->errorString().toStdString();
            c.target->cancelWriting();
            dialogs_.message(e == QFileDevice::PermissionsError
                                 ? "File Networked. Exit Other Program!"
                                 : (to / name).string() + " cannot be written: " + why,
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
        copies.push_back(std::move(c));
    }

    // Every copy is complete: close the working files and move the copies in.
    ws_.closeTournamentFile();
    ws_.courseFile().close();
    ws_.settingsFile().close();
    std::string failed;
    for (Copy& c : copies) {
        if (c.target && !c.target->commit())
            failed += (to / c.name).string() + ": " + c.target->errorString().toStdString() + "\n";
    }
    // Read back what is now on disk and compare it with what was meant.
    for (const Copy& c : copies) {
        QFile check(qs(to / c.name));
        if (!check.open(QIODevice::ReadOnly) || check.readAll() != c.bytes)
            failed += (to / c.name).string() + " does not match its source after copying\n";
    }
    afterwards();
    if (!failed.empty()) {
        dialogs_.message("The copy is not complete:\n" + failed, "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void Backup::afterwards()
{
    // start_load again; the tournament file stays closed until one is chosen.
    const std::string problem = start_load(ws_);
    ws_.closeTournamentFile();
    ws_.tournamentName.clear();
    ws_.courseNumber = 0;
    ws_.loaded = false;
    if (!problem.empty())
        dialogs_.message(problem, "Attention", Dialogs::Icon::Warning);
}

std::optional<std::filesystem::path> Backup::addFolder(const std::filesystem::path& shown,
                                                       const std::string& name)
{
    const auto b = name.find_first_not_of(" \t");
    const std::string trimmed =
        b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(" \t") - b + 1);
    if (trimmed.empty() || !isPlainFileName(trimmed)) {
        dialogs_.beep();
        return std::nullopt;
    }
    const std::filesystem::path path = shown / trimmed;
    if (QFileInfo::exists(qs(path))) {
        dialogs_.message("Name in Use!", "Attention", Dialogs::Icon::Warning);
        return std::nullopt;
    }
    if (!QDir().mkdir(qs(path))) {
        dialogs_.beep();
        return std::nullopt;
    }
    return path;
}

} // namespace fairlog
