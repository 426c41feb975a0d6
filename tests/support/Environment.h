#pragma once

#include <cstdlib>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fairlog::test {

// A whole number from the environment (for a longer or repeatable run of a
// test), or `otherwise` when it is unset, not a number or below `least`.
inline long long environmentNumber(const char* name, long long otherwise, long long least = 0)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return otherwise;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    return end && *end == '\0' && v >= least ? v : otherwise;
}

// A process number that no process has any more.
inline pid_t deadProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace fairlog::test
