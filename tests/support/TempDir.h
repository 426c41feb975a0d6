#pragma once

#include <filesystem>
#include <string>

namespace fairlog::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // The bytes of any file; empty when it cannot be read.
    static std::string readFile(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
};

std::string fixture(const std::string& name);

} // namespace fairlog::test
