#pragma once

#include "data/DiskSync.h"
#include "data/Status.h"
// Whole-file reads and safe writes are the other half of the file layer.
#include "data/WholeFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFile;

namespace fairlog {

// A file whose length is not a whole number of records, as found on opening.
struct RecordFileDamage {
    std::int64_t length = 0;  // bytes found
    int wholeRecords = 0;     // the records it holds, which are used
    std::string keptAs;       // the name of the copy kept aside, as found
    Status kept;              // how keeping that copy went; on failure the file is left as it was
};

// A random-access file of fixed-length records, numbered from 1. It keeps the
// number of the record last read or written (the current record), and a read
// beyond the end yields no bytes, which the codec turns into an empty record.
//
// The file's bytes are held here too, read in one call when it is opened and
// when an operation (see Operation) starts. Within an operation records are
// read from them; outside one every read asks the disk, so that what another
// program wrote meanwhile is seen. An operation skips its read when the file
// is provably as it was read last (see settled_).
// Every write first makes sure the file open here is still the one on disk
// under its name, with the length this program left it: a file another
// program replaced or resized is not written (FileError::Changed) but opened
// again as it now is. A record is written only when its bytes change.
class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for reading and writing, creating an empty file when there is
    // none; a file that may only be read is opened for reading, and writes
    // then report their failure. A file whose length is not a whole number of
    // records is damaged: a copy is kept aside ("<name>.damaged") before the
    // trailing part is cut off, and damage() tells about it until the next open.
    Status open(const std::filesystem::path& path);
    void close();
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    const std::optional<RecordFileDamage>& damage() const { return damage_; }

    // Length div record size: a trailing partial record is not counted.
    int count() const;

    // Bytes of record n; empty when n is beyond the end or the read fails.
    std::string read(int n);
    // The same without a copy; valid until the next call on this file.
    std::string_view view(int n);
    Status write(int n, const std::string& bytes);
    Status append(const std::string& bytes) { return write(count() + 1, bytes); }
    // Puts what was written on the disk itself.
    Status sync();

    int current() const { return current_; }
    void setCurrent(int n) { current_ = n; }
    std::size_t recordSize() const { return recordSize_; }

    // Every byte of the file as held here (whole records and any partial
    // trailing one); within an operation, what the disk holds.
    const std::string& bytes() const { return bytes_; }
    // Changes whenever the held bytes change other than by a write of this
    // program, so that what was made from them can be made again.
    std::uint64_t generation() const { return generation_; }
    // True when the held bytes are the ones replaceWhole put on the disk,
    // taken as written rather than read back, and not read anew since.
    bool holdsWhatWasWrittenWhole() const { return writtenGeneration_ != 0 && writtenGeneration_ == generation_; }
    bool inOperation() const { return operations_ > 0; }

    // Ok unless writes to this file are refused (a damaged file that could
    // not be kept aside).
    Status mayWrite() const { return writesRefused_ ? *writesRefused_ : Status::ok(); }

    // Ok while the file open here is the one on disk under its name, with the
    // length this program left it. Otherwise FileError::Changed, and the file
    // is open again as it now is (closed, when it is gone). Every write asks
    // first; a whole-file rewrite asks before it reads.
    Status stillTheSameFile();

    // Replaces the file with `bytes` through the safe write and opens it
    // again, holding those bytes without reading them back; the current
    // record stays. On failure the file on disk is as it was (and is opened
    // again as it is).
    Status replaceWhole(std::string bytes);
    // replaceWhole of the held bytes with each record from `from` (counted
    // from 1) first offered, in turn, to `update` at its place, which changes
    // it there or leaves it (and says which): no new copy of the file is
    // made, and a record is looked at and changed in one go. The held bytes
    // are the disk's afterwards either way.
    Status replaceHeldWhole(int from, const std::function<bool(int n, char* record)>& update);

    // One operation on the file (a run, a listing, an arrangement, a
    // command): the file is read whole, in one call, when it starts (unless
    // it is settled and untouched since it was read), its
    // reads come from memory and its writes check the file once, before the
    // first of them (the folder lock keeps other programs out meanwhile).
    // Operations nest; the outermost one counts.
    class Operation {
    public:
        explicit Operation(RecordFile& file);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        RecordFile& file_;
    };

private:
    // `known`: the bytes just written there, taken instead of read back.
    Status openFile(const std::filesystem::path& path, std::string* known);
    void checkWholeRecords();
    Status failure(FileError e, int number, const std::string& words) const;
    // The held bytes read again from the disk, in one call.
    void readHeld();
    // True when the held bytes are surely still the disk's: see settled_.
    bool untouchedSinceRead();
    // Record n as the disk holds it now; empty beyond the end.
    std::string readFromDisk(int n);
    // The held bytes of record n set to `bytes`.
    void hold(int n, const std::string& bytes);

    std::size_t recordSize_;
    std::unique_ptr<QFile> file_;
    int current_ = 0;
    std::filesystem::path path_;
    std::int64_t length_ = 0; // the length this program left the file with
    std::optional<RecordFileDamage> damage_;
    // A damaged file that could not be kept aside is never written.
    std::optional<Status> writesRefused_;
    // The file's bytes as last read or written here, and how often they
    // changed other than by this program's writes.
    std::string bytes_;
    std::uint64_t generation_ = 0;
    // The generation of bytes taken as replaceWhole wrote them; 0 for none
    // (taking them moves the generation past 0).
    std::uint64_t writtenGeneration_ = 0;
    // The open file's identity and times when readHeld last found the held
    // bytes to be the disk's, kept only when the file had then not been
    // written for a while (kSettled before the read began). Any later write
    // by another program stamps the file with a later time, so the same
    // identity and times mean the same bytes. A file written moments before
    // it was read could be written again within the same tick of the file
    // system's clock without a change of time: it is not kept, and is
    // compared byte for byte. Cleared whenever the held bytes change here.
    std::optional<FileIdentity> settled_;
    int operations_ = 0;           // open Operations
    bool checkedForWrite_ = false; // the file was checked in this operation
};

// True when a file of that name can be opened for reading.
bool file_exists(const std::filesystem::path& path);

// Ok when the existing file at `path` can be opened for reading and writing.
Status checkReadWrite(const std::filesystem::path& path);

// The name under which a damaged `path` is kept aside: "<name>.damaged", or
// "<name>.damaged2", "<name>.damaged3" ... when that is taken.
std::filesystem::path damagedCopyName(const std::filesystem::path& path);

} // namespace fairlog
