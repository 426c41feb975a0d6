#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>
#include <vector>

class QFile;

namespace fairlog {

Status readWholeFile(const std::filesystem::path& path, std::string& bytes);

// Who may read the new file of a safe write: as the file it replaces (a new
// file as the system gives it), or its owner only (a stored login).
enum class NewFileAccess { AsBefore, OwnerOnly };

// The safe write, which every file the program writes goes through: `bytes`
// become the whole of `path` by way of a new file beside it, put on the disk
// and then moved into place, so an interruption leaves either the old or the
// new file, never a half one. A symbolic link at `path` is replaced by the
// file, never followed. A file that already holds exactly these bytes is not
// written again. The new file keeps the old one's permissions.
Status writeWholeFile(const std::filesystem::path& path, const std::string& bytes,
                      NewFileAccess access = NewFileAccess::AsBefore);

// The safe write of bytes known to differ from the file's: no comparison
// read first (a whole tournament file rewritten by an operation).
Status replaceWholeFile(const std::filesystem::path& path, const std::string& bytes);

// True for a name (compared without regard to case, after the path is made
// normal) that the club's data files use: tournament files "*.TNT" and their
// group codes "*.live", the settings and course files, the folder's lock, the
// copies kept aside ("*.bak", "*.damaged") and the files of a restore at work.
bool isClubDataFileName(const std::filesystem::path& path);

// A file the user asked for (a PDF, a page, a spreadsheet, a download): the
// safe write, refused (FileError::ClubFile, nothing written) when the name is
// one of the club's data files. Only the operation that owns a data file
// (save, close-out, import, restore) writes one.
Status writeOutputFile(const std::filesystem::path& path, const std::string& bytes);

// True when `folder` is a club's data folder: it holds the settings file,
// the course file or the folder's lock.
bool isDataFolder(const std::filesystem::path& folder);

// A file fetched from elsewhere (a download) may be written at `path`: ok, or
// refused (FileError::ClubFile) when it would replace one of the club's data
// files in a data folder, or when the folder is opened for reading only.
Status mayFetchInto(const std::filesystem::path& path);
// The safe write of a fetched file, with the same refusals.
Status writeFetchedFile(const std::filesystem::path& path, const std::string& bytes);

// The new file of an unfinished safe write ends in this; one left behind by
// an interrupted write is removed the next time the data folder is opened.
inline constexpr const char* kUnfinishedSuffix = ".fairlog-tmp";

// A new, empty file beside `path` that no one else uses ("NAME.xxxxxx" plus
// kUnfinishedSuffix), open for writing, unbuffered.
Status createUnfinished(const std::filesystem::path& path, QFile& file);

// Writes all of `bytes` to `file` and puts them on the disk; `path` names the
// file the bytes are meant for, in the messages.
Status putOnDisk(QFile& file, const std::string& bytes, const std::filesystem::path& path);

// Removes every unfinished safe write left in `folder`, and the unfinished
// copies other programs' safe saves leave of the club's files
// ("CLUB.TNT.Ab12Cd"); the names removed. Only whoever holds the folder's lock
// may call it, so no write of another program is in progress there.
std::vector<std::string> removeUnfinishedWrites(const std::filesystem::path& folder);

// Removes the file at `path`.
Status removeFile(const std::filesystem::path& path);

} // namespace fairlog
