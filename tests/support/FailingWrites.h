#pragma once

#include "data/WritePort.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace fairlog::test {

// Refuses every write to the named files of a folder (or to every file, when
// no name is given) with one error number, as a read-only file (EROFS) or a
// full disk (ENOSPC) would; installed for as long as the object lives.
class FailingWrites : public WritePort {
public:
    explicit FailingWrites(std::set<std::string> names = {}, int error = EROFS)
        : names_(std::move(names)), error_(error)
    {
        installWritePort(this);
    }
    ~FailingWrites() override { installWritePort(nullptr); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    int refusal(const std::filesystem::path& path) const override
    {
        if (names_.empty())
            return error_;
        return names_.count(path.filename().string()) ? error_ : 0;
    }

private:
    std::set<std::string> names_;
    int error_;
};

// Lets the first `allowed` writes to the file named `name` through, then
// refuses every later one as a disk that has just filled up (ENOSPC).
class FullAfter : public WritePort {
public:
    FullAfter(std::string name, int allowed) : name_(std::move(name)), left_(allowed) { installWritePort(this); }
    ~FullAfter() override { installWritePort(nullptr); }
    FullAfter(const FullAfter&) = delete;
    FullAfter& operator=(const FullAfter&) = delete;

    int refusal(const std::filesystem::path& path) const override
    {
        if (path.filename() != name_)
            return 0;
        return left_-- > 0 ? 0 : ENOSPC;
    }

private:
    std::string name_;
    mutable int left_;
};

} // namespace fairlog::test
