/*
 * Makes a uniquely named folder with mkdtemp, writes and reads whole files inside it in binary,
 * and removes the folder and its contents on destruction. fixture reads a file from the
 * compiled-in FAIRLOG_FIXTURES folder.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fairlog::test {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "fairlog-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in templ's own buffer, so templ then holds the created
    // path.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner permissions are added back first, so removal still works after a test has made the
    // folder read-only. Errors go to ec, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    // trunc drops any earlier contents of the file.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& name) const
{
    return readFile(path_ / name);
}

std::string TempDir::readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that could not be opened yields an empty string.
    s << in.rdbuf();
    return s.str();
}

std::string fixture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(FAIRLOG_FIXTURES) / name, std::ios::binary);
    // Unlike readFile, a missing fixture throws, so a test cannot run on empty bytes.
    if (!in)
        throw std::runtime_error("missing fixture " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace fairlog::test
