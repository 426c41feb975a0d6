#include "data/DataFolder.h"

#include "data/DiskSync.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/WritePort.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <sstream>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

QString qPath(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

std::string thisHost()
{
    return QSysInfo::machineHostName().toStdString();
}

// The program's file name ("fairlog", "fairlog-cli"): what other programs see
// as the holder, whatever the windows call it.
std::string thisProgram()
{
    static const std::string name = [] {
        std::string own = programOf(thisProcess());
        if (own.empty() && QCoreApplication::instance())
            own = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
        return own.empty() ? std::string("fairlog") : own;
    }();
    return name;
}

// The lock's words: process number, program and host, a line each.
struct LockText {
    std::int64_t pid = 0;
    std::string program;
    std::string host;
    bool valid = false;
};

LockText parsed(const std::string& text)
{
    LockText t;
    std::istringstream in(text);
    std::string pid;
    if (!std::getline(in, pid) || !std::getline(in, t.program) || !std::getline(in, t.host))
        return t;
    if (pid.empty() || pid.size() > 18 || pid.find_first_not_of("0123456789") != std::string::npos)
        return t;
    t.pid = std::stoll(pid);
    t.valid = t.pid > 0;
    return t;
}

bool cannotWriteHere(const Status& s)
{
    return s.error == FileError::ReadOnlyFolder ||
           (s.error == FileError::Other && (s.number == EACCES || s.number == EPERM || s.number == EROFS));
}

// What stands at the lock's name.
struct Found {
    enum class Kind { Gone, Held, Stale } kind = Kind::Gone;
    LockText text;
    // A stale lock stays open, held with the system's lock, until it is
    // replaced: no other program can take it over at the same time.
    std::unique_ptr<QFile> handle;
};

Found inspect(const fs::path& path)
{
    Found found;
    found.handle = std::make_unique<QFile>(qPath(path));
    errno = 0;
    if (!found.handle->open(QIODevice::ReadOnly)) {
        const int e = errno;
        found.handle.reset();
        std::error_code ec;
        // Unreadable: no program could tell who holds it, so it is taken over.
        found.kind = (e == ENOENT || !fs::exists(fs::symlink_status(path, ec))) ? Found::Kind::Gone
                                                                                   : Found::Kind::Stale;
        return found;
    }
    const HandleLock lock = lockWithoutWaiting(*found.handle);
    const auto held = identityOf(*found.handle);
    const auto there = identityOf(path);
    if (!held || !there || !held->sameFile(*there)) {
        // Replaced or removed while it was looked at: look again.
        found.handle.reset();
        return found;
    }
    found.text = parsed(found.handle->readAll().toStdString());
    const LockText& t = found.text;
    const bool elsewhere = t.valid && t.host != thisHost();
    switch (lock) {
    case HandleLock::Held: found.kind = Found::Kind::Held; break;
    case HandleLock::Taken:
        // Nobody holds it: its program has ended. A lock of another machine
        // is left alone, as this one cannot tell about that machine's
        // programs.
        found.kind = elsewhere ? Found::Kind::Held : Found::Kind::Stale;
        break;
    case HandleLock::Unsupported: {
        const std::string running = t.valid && !elsewhere && processRuns(t.pid) ? programOf(t.pid) : std::string();
        const bool live = elsewhere || (t.valid && processRuns(t.pid) && (running.empty() || running == t.program));
        found.kind = live ? Found::Kind::Held : Found::Kind::Stale;
        break;
    }
    }
    if (found.kind == Found::Kind::Held)
        found.handle.reset();
    return found;
}

} // namespace

struct FolderLock::Held {
    std::unique_ptr<QFile> handle;
    fs::path path;
};

FolderLock::FolderLock() = default;
FolderLock::~FolderLock()
{
    release();
}
FolderLock::FolderLock(FolderLock&& other) noexcept
    : held_(std::move(other.held_)), readOnlyFolder_(std::move(other.readOnlyFolder_)), readOnly_(other.readOnly_),
      refusal_(std::move(other.refusal_)), holder_(std::move(other.holder_))
{
    other.readOnly_ = false;
    other.readOnlyFolder_.clear();
}
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        release();
        held_ = std::move(other.held_);
        readOnlyFolder_ = std::move(other.readOnlyFolder_);
        readOnly_ = other.readOnly_;
        refusal_ = std::move(other.refusal_);
        holder_ = std::move(other.holder_);
        other.readOnly_ = false;
        other.readOnlyFolder_.clear();
    }
    return *this;
}

bool FolderLock::held() const
{
    return held_ != nullptr;
}

std::string readOnlyFolderText(const fs::path& folder)
{
    return fileErrorMessage(Status::fail(FileError::ReadOnlyFolder, 0, {}, folder.string()));
}

void FolderLock::release()
{
    if (held_) {
        // Only the lock this object made goes: never one another program
        // made after taking over.
        const auto mine = identityOf(*held_->handle);
        const auto there = identityOf(held_->path);
        std::error_code ec;
        if (mine && there && mine->sameFile(*there))
            fs::remove(held_->path, ec);
        held_.reset();
    }
    if (readOnly_)
        unmarkReadOnlyFolder(readOnlyFolder_);
    readOnly_ = false;
    readOnlyFolder_.clear();
}

bool FolderLock::take(const fs::path& folder)
{
    release();
    refusal_.clear();
    holder_.clear();
    const fs::path path = folder / kFolderLockName;
    const std::string text =
        std::to_string(thisProcess()) + "\n" + thisProgram() + "\n" + thisHost() + "\n";
    auto refuse = [&](const LockText& t) {
        holder_ = t.valid ? t.program : std::string();
        refusal_ = "The data folder " + folder.string() + " is in use by " +
                   (holder_.empty() ? std::string("another program") : holder_) +
                   (t.valid ? " (process " + std::to_string(t.pid) + (t.host.empty() ? "" : " on " + t.host) + ")"
                            : std::string()) +
                   ". Only one program or command works on a data folder at a time: close it there first.";
        return false;
    };
    auto cannotLock = [&](const std::string& why) {
        refusal_ = "The data folder " + folder.string() + " cannot be locked for this program: " + why + ".";
        return false;
    };

    for (int attempt = 0; attempt < 20; ++attempt) {
        // This program's lock, complete on the disk before it gets the name.
        auto own = std::make_unique<QFile>();
        Status made = writeAllowed(path);
        if (made)
            made = createUnfinished(path, *own);
        if (made) {
            made = putOnDisk(*own, text, path);
            if (!made) {
                own->close();
                own->remove();
            }
        }
        if (!made) {
            if (!cannotWriteHere(made))
                return cannotLock(fileErrorMessage(made));
            // Nothing can be made here. A program that locked the folder
            // before it became read-only still works in it.
            Found found = inspect(path);
            if (found.kind == Found::Kind::Held)
                return refuse(found.text);
            readOnly_ = true;
            readOnlyFolder_ = folder;
            markReadOnlyFolder(folder);
            return true;
        }
        (void)lockWithoutWaiting(*own);
        const fs::path candidate(own->fileName().toStdU16String());
        auto discard = [&own] {
            own->close();
            own->remove();
        };
        const int linked = linkWithoutReplacing(candidate, path);
        std::error_code ec;
        if (linked == 0) {
            fs::remove(candidate, ec);
            held_ = std::make_unique<Held>(Held{std::move(own), path});
            return true;
        }
        if (linked != EEXIST) {
            discard();
            return cannotLock(fileErrorMessage(statusFromErrno(linked, path.string())));
        }
        Found found = inspect(path);
        if (found.kind == Found::Kind::Gone) {
            discard();
            continue;
        }
        if (found.kind == Found::Kind::Held) {
            discard();
            return refuse(found.text);
        }
        // Left by a program that ended, or empty, or unreadable: this
        // program's lock replaces it in one step.
        fs::rename(candidate, path, ec);
        found.handle.reset();
        if (ec) {
            discard();
            return cannotLock(fileErrorMessage(statusFromErrno(ec.value(), path.string())));
        }
        held_ = std::make_unique<Held>(Held{std::move(own), path});
        return true;
    }
    return cannotLock("its lock file keeps changing");
}

} // namespace fairlog
