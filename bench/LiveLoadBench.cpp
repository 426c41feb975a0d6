// The live scoring server under load, on 127.0.0.1 only: every group of the
// field enters its 18 holes as fast as it can from concurrent connections
// (at most 200 at once), while one browser's event stream watches the
// leaderboard. Reported: the time per entered hole (p50, p99), the delay from
// a hole's answer to the leaderboard's event and the board's own time, and
// that nothing was lost (every record is read back and compared). The
// target: p99 under 50 ms per hole at 5,000 players.
#include "bench/BenchClub.h"

#include "data/GroupCodes.h"
#include "data/Ports.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "live/LiveServer.h"
#include "players/TournamentFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace fairlog::bench {
namespace {

// Caps the simultaneous phone connections. Each connection works through groups one after another
// until none are left.
constexpr int kMostConnections = 200;

// A fresh round: `players` in groups of four, no scores yet.
std::filesystem::path groupedClub(int players)
{
    // Called once per timed iteration with no cache, so each iteration starts from a file with no
    // scores entered.
    const auto dir = freshFolder("live-" + std::to_string(players));
    Workspace ws(dir);
    start_load(ws);
    mustWork(ws.appendCourse(benchCourse()));
    std::string bytes;
    for (int i = 0; i < players; ++i) {
        Player p;
        p.last_name = "Player" + std::to_string(i);
        p.first_name = "F";
        p.handicap = static_cast<std::int16_t>(i % 30);
        p.flight = static_cast<std::int16_t>(1 + i % 4);
        p.in_competition = "Y";
        p.course_number = 1;
        // Record r (i + 1) goes to group (r - 1) / 4 + 1. For example, group 3 holds records 9 to
        // 12. The loop over server.codes() rebuilds the same records from the group number.
        p.group_number = static_cast<std::int16_t>(1 + i / 4);
        p.group_position = static_cast<std::int16_t>(1 + i % 4);
        p.group_slot = static_cast<std::int16_t>(i + 1);
        bytes += encode(p);
    }
    mustWork(writeWholeFile(dir / "BENCH.TNT", bytes));
    return dir;
}

// A fixed score per record and hole lets the readback check every hole without storing what was
// sent. (record * 7 + hole * 5) % 4 lies in 0..3, so scores are 3 to 6. For example, record 1 at
// hole 1 gives 12 % 4 = 0, which is a score of 3.
int scoreOf(int record, int hole)
{
    return 3 + (record * 7 + hole * 5) % 4;
}

// The phones: on their own thread and event loop, so the server's thread
// does nothing but serve.
class Phones : public QObject {
public:
    struct Group {
        std::string code;
        std::vector<int> records;
    };
    Phones(quint16 port, std::vector<Group> groups) : port_(port), groups_(std::move(groups)) {}

    // These vectors are filled only by handlers on the phones' thread. They are read after
    // thread.wait(), so they need no locking. `failures` is atomic all the same.
    std::vector<double> holeMs;   // each entered hole's answer time
    std::vector<qint64> answered; // when each answer came (ms on `clock`)
    std::vector<qint64> events;   // when each leaderboard event came
    std::atomic<int> failures{0};
    // Answer times and event times are both measured on this clock, which is what makes the board
    // delay computable.
    QElapsedTimer clock;

    // Starts the clock, opens the board's event stream and starts one group on each of up to 200
    // sockets. It then runs the loop until nextGroup quits it, which happens when the last working
    // connection runs out of groups. With no groups, running_ stays 0 and the loop is never
    // entered.
    void run()
    {
        clock.start();
        QEventLoop loop;
        loop_ = &loop;
        watchBoard();
        const int connections = std::min<int>(kMostConnections, static_cast<int>(groups_.size()));
        for (int i = 0; i < connections; ++i)
            nextGroup(new QTcpSocket);
        if (running_ > 0)
            loop.exec();
        // The board socket was created on this thread, and it is aborted and deleted here before
        // run returns.
        board_->abort();
        delete board_;
    }

private:
    // Holds one connection's progress through its current group. The readyRead handler captures it
    // by shared_ptr, so it lives as long as that handler.
    struct Entry {
        std::size_t group = 0;
        std::size_t player = 0;
        int hole = 1;
        qint64 sent = 0;
        QByteArray answer;
    };

    void watchBoard()
    {
        board_ = new QTcpSocket;
        // Each "data: " found in a chunk counts as one leaderboard event and is stamped with the
        // time of that read.
        QObject::connect(board_, &QTcpSocket::readyRead, board_, [this] {
            const QByteArray bytes = board_->readAll();
            for (qsizetype at = bytes.indexOf("data: "); at >= 0; at = bytes.indexOf("data: ", at + 1))
                events.push_back(clock.elapsed());
        });
        board_->connectToHost(QStringLiteral("127.0.0.1"), port_);
        board_->waitForConnected(5000);
        board_->write("GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }

    // Gives the socket the next unworked group. If none is left, the socket is closed and
    // scheduled for deletion. The caller has already decremented running_, so the last connection
    // to finish sees 0 and quits the loop.
    void nextGroup(QTcpSocket* socket)
    {
        if (next_ >= groups_.size()) {
            socket->disconnectFromHost();
            socket->deleteLater();
            if (running_ == 0 && loop_)
                loop_->quit();
            return;
        }
        ++running_;
        auto entry = std::make_shared<Entry>();
        entry->group = next_++;
        // Collects bytes until the headers have arrived, then until the body has too. Only then
        // does it record the answer and send the next hole.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, entry] {
            entry->answer += socket->readAll();
            const auto end = entry->answer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const auto lengthAt = entry->answer.toLower().indexOf("content-length: ");
            // The offset 16 skips "content-length: " in the lowercased copy, and the offsets match
            // the original bytes. A missing header counts as an empty body.
            const int length = lengthAt < 0 ? 0 : entry->answer.mid(lengthAt + 16, 6).split('\r').front().toInt();
            if (entry->answer.size() < end + 4 + length)
                return;
            // A non-200 answer is counted as refused, but it is still timed and the group still
            // moves on.
            if (!entry->answer.startsWith("HTTP/1.1 200"))
                ++failures;
            holeMs.push_back(static_cast<double>(clock.nsecsElapsed() - entry->sent) / 1e6);
            answered.push_back(clock.elapsed());
            entry->answer.clear();
            // Every player of the group enters a hole before the hole advances. A group of four
            // therefore makes 4 × 18 = 72 posts.
            if (++entry->player == groups_[entry->group].records.size()) {
                entry->player = 0;
                ++entry->hole;
            }
            if (entry->hole > 18) {
                // The connection goes on with the next group.
                QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                --running_;
                nextGroup(socket);
                return;
            }
            send(socket, *entry);
        });
        // Only a new socket connects here. A reused one keeps its open connection.
        if (socket->state() != QAbstractSocket::ConnectedState) {
            socket->connectToHost(QStringLiteral("127.0.0.1"), port_);
            socket->waitForConnected(5000);
        }
        // Sends the group's first hole. Every later post is sent from the readyRead handler.
        send(socket, *entry);
    }

    // Posts {"code", "player", "hole", "score"} as JSON. `sent` is stamped just before the write,
    // and the handler measures the answer time from it.
    void send(QTcpSocket* socket, Entry& e)
    {
        const Group& g = groups_[e.group];
        const int record = g.records[e.player];
        const QByteArray body = QByteArray::fromStdString(
            "{\"code\":\"" + g.code + "\",\"player\":" + std::to_string(record) + ",\"hole\":" +
            std::to_string(e.hole) + ",\"score\":" + std::to_string(scoreOf(record, e.hole)) + "}");
        e.sent = clock.nsecsElapsed();
        socket->write("POST /api/score HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    quint16 port_;
    std::vector<Group> groups_;
    std::size_t next_ = 0;
    int running_ = 0;
    QEventLoop* loop_ = nullptr;
    QTcpSocket* board_ = nullptr;
};

// Takes the value at index floor(p × n), clamped to the last element, from a sorted copy. With n =
// 100, p = 0.99 gives index 99 (the largest) and p = 0.50 gives index 50.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_LiveScoringLoad(benchmark::State& state)
{
    benchApplication();
    const int players = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = groupedClub(players);
        Workspace ws(dir);
        start_load(ws);
        ws.settings.retro_method = "R";
        mustWork(openTournament(ws, "BENCH.TNT", 1));
        ws.loaded = true;
        FixedClock clock;
        LiveServer server(ws, clock);
        // Port 0 lets the system choose the port, which server.port() reports later. Any non-empty
        // result from start is treated as failure.
        if (!server.start({.bind = "127.0.0.1", .port = 0, .certFile = {}, .keyFile = {}}).empty()) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::vector<Phones::Group> groups;
        // Rebuilds each group's records as 4(g - 1) + 1 up to min(players, 4g). For example, 160
        // players give 40 groups.
        for (const auto& [group, code] : server.codes().byGroup) {
            Phones::Group g{code, {}};
            for (int r = 4 * (group - 1) + 1; r <= std::min(players, 4 * group); ++r)
                g.records.push_back(r);
            groups.push_back(std::move(g));
        }
        Phones phones(server.port(), std::move(groups));
        QThread thread;
        phones.moveToThread(&thread);
        // Connected with `phones` as the context, so run executes on the phones' thread. When run
        // returns, the thread's own loop is quit.
        QObject::connect(&thread, &QThread::started, &phones, [&] {
            phones.run();
            thread.quit();
        });
        // The benchmark thread spins `serving`, which lets the server answer the phones until the
        // phones' thread finishes.
        QEventLoop serving;
        QObject::connect(&thread, &QThread::finished, &serving, &QEventLoop::quit);
        // Only the span from starting the phones to their finishing is timed.
        state.ResumeTiming();
        thread.start();
        serving.exec();
        thread.wait();
        state.PauseTiming();

        // Nothing lost: every hole of every record as entered.
        int lost = 0;
        for (int r = 1; r <= players; ++r) {
            const Player p = ws.playerAt(r);
            for (int h = 1; h <= 18; ++h)
                lost += p.gross_hole_scores[static_cast<std::size_t>(h - 1)] != scoreOf(r, h);
        }
        // The leaderboard: each answer's delay to the next event, and the board itself.
        std::vector<double> delays;
        // Events are sorted so that lower_bound can find the first event at or after each answer.
        // An answer with no later event adds no delay.
        std::sort(phones.events.begin(), phones.events.end());
        for (qint64 t : phones.answered) {
            const auto next = std::lower_bound(phones.events.begin(), phones.events.end(), t);
            if (next != phones.events.end())
                delays.push_back(static_cast<double>(*next - t));
        }
        // The full board request is timed on its own timer while the benchmark timing is paused.
        QElapsedTimer boardTime;
        boardTime.start();
        QTcpSocket board;
        board.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        board.waitForConnected(5000);
        board.write("GET /api/board?view=net HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        QEventLoop reading;
        QObject::connect(&board, &QTcpSocket::readyRead, &reading, [&] {
            answer += board.readAll();
            const auto end = answer.indexOf("\r\n\r\n");
            const auto at = answer.toLower().indexOf("content-length: ");
            if (end >= 0 && at >= 0 && answer.size() >= end + 4 + answer.mid(at + 16, 9).split('\r').front().toInt())
                reading.quit();
        });
        // Ends the wait after 30 s even if the answer is still incomplete.
        QTimer::singleShot(30'000, &reading, &QEventLoop::quit);
        reading.exec();
        const double boardMs = static_cast<double>(boardTime.elapsed());
        server.stop();

        state.counters["holes"] = static_cast<double>(phones.holeMs.size());
        state.counters["lost"] = lost;
        state.counters["refused"] = phones.failures.load();
        state.counters["hole_p50_ms"] = percentile(phones.holeMs, 0.50);
        state.counters["hole_p99_ms"] = percentile(phones.holeMs, 0.99);
        state.counters["board_event_p50_ms"] = percentile(delays, 0.50);
        state.counters["board_event_p99_ms"] = percentile(delays, 0.99);
        state.counters["board_ms"] = boardMs;
        // The counters are still reported when the case is marked as an error.
        if (lost > 0 || phones.failures.load() > 0)
            state.SkipWithError("holes were lost or refused");
        state.ResumeTiming();
    }
}

// Runs a single iteration per size. Real time is used because the work spans two threads and their
// event loops.
BENCHMARK(BM_LiveScoringLoad)->Arg(160)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace fairlog::bench
