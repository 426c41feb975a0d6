#pragma once

#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Status.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fairlog::bench {

// A benchmark's set-up must work: a failed write ends the run with its reason.
inline void mustWork(const Status& s)
{
    if (!s) {
        std::fprintf(stderr, "fairlog_bench: set-up failed: %s\n", s.detail.c_str());
        std::abort();
    }
}

// `players` scored players (names, flights, handicap indexes, a full card),
// the same on every call.
std::vector<Player> scoredPlayers(int players);

// A full season stored for each player: 26 rounds, sums to match, many equal
// sums.
void storeSeason(std::vector<Player>& players);

// Settings, the course "BENCH" and "BENCH.TNT" holding `players`, in `dir`.
void makeClubFolder(const std::filesystem::path& dir, const std::vector<Player>& players);

// A club folder with one course and `players` scored players, made once per
// size and tag (a benchmark that changes the file takes its own tag).
const std::filesystem::path& clubOf(int players, const std::string& tag = "club");

// An empty folder "fairlog-bench-<name>" in the system's temporary folder.
std::filesystem::path freshFolder(const std::string& name);

// The benchmarks' course "BENCH": pars 5, 4, 4 over and over, holes ranked 1
// to 18, rating 71.5 and slope 125 in the third column, for men and ladies.
Course benchCourse();

// A small fixed generator, so every bench club is the same: next(n) gives 0
// to n - 1.
class Draw {
public:
    explicit Draw(unsigned seed) : seed_(seed) {}
    int operator()(int n)
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<unsigned>(n));
    }

private:
    unsigned seed_;
};

// Dialogs that show nothing and give every question the same answer (Ok
// unless told otherwise).
inline HeadlessDialogs quietDialogs(Dialogs::Answer answer = Dialogs::Answer::Ok)
{
    return HeadlessDialogs({answer, answer});
}

// The benchmarks' one application object: a QApplication on the offscreen
// platform, so the screens can be drawn without a display; made on first use.
void benchApplication();

// The same day and time on every run.
class FixedClock : public Clock {
public:
    std::string today() const override { return "06-14-25"; }
    int minutesSinceMidnight() const override { return 600; }
};

} // namespace fairlog::bench
