#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace fairlog {

// What the program asks of the user's session on the operating system. With
// DiskSync, the one place in the program that knows the operating system.

// The user's private folder for a session's runtime files, where Qt makes its
// own when XDG_RUNTIME_DIR is not set: "runtime-USER" in `tempDir`, made
// (readable by the user alone) when missing. Empty when it is not a folder of
// the user's own (a link, another user's) or cannot be made private.
std::filesystem::path userRuntimeFolder(const std::filesystem::path& tempDir);

// One line of standard input, its line end removed. Typed at a terminal, it
// follows `prompt` on `promptTo` and is not shown as it is typed (a line feed
// follows it on `promptTo`); piped in, it is read as it comes.
std::string readUnshownLine(std::ostream& promptTo, const std::string& prompt);

// Memory the program frees is kept for its next allocations instead of
// being given back to the system at once, so a file-sized buffer made again
// (each operation reads the tournament file whole, a whole write makes its
// new bytes) is not faulted in page by page again, and the heap asks for
// huge pages where the system gives them on request.
void keepFreedMemoryForReuse();

// The folder of the running program's own file; empty when it cannot be told.
std::filesystem::path ownProgramFolder();

// Runs `program` in place of this process, with `argv` (argv[0] first, a
// null pointer last) and the same environment, open files and process
// number. Returns only when that fails, with the system's reason in words.
std::string replaceProcessWith(const std::filesystem::path& program, char** argv);

} // namespace fairlog
