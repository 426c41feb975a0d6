// The live scoring server over real HTTP on 127.0.0.1.

#include "data/GroupCodes.h"
#include "live/LiveServer.h"
#include "tests/live/LiveApp.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// Holds one HTTP answer. send stores header names lower-cased, so header() must be asked with a
// lower-case name and returns empty when the header is absent. error() reads the error field of a
// JSON body.
struct Answer {
    int status = 0;
    QByteArray body;
    std::map<QByteArray, QByteArray> headers;
    QByteArray header(const char* name) const
    {
        const auto found = headers.find(name);
        return found == headers.end() ? QByteArray() : found->second;
    }
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    std::string error() const { return json().value(QStringLiteral("error")).toString().toStdString(); }
};

// A club of two groups of two on a par-4 course, served on a free port.
struct ServedClub : PlayerFile {
    FixedClock clock;
    LiveServer server{ws, clock};
    QNetworkAccessManager net;
    GroupCodes codes;

    // Whatever options are passed, bind is forced to loopback and port to 0 so the server picks a
    // free port. start returns an empty string on success, and the group codes are taken from the
    // running server.
    explicit ServedClub(LiveServer::Options options = {})
    {
        liveApp();
        ws.settings.calc_handicaps = "Y";
        EXPECT_TRUE(ws.writeSettings());
        // Player 1's name carries markup and an ampersand. Group 1 + i / 2 puts records 1-2 in
        // group 1 and records 3-4 in group 2.
        const char* names[] = {"<B>O'NEIL & CO", "SMITH", "JONES", "BROWN"};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = names[i], .first = "ANN", .handicap = 9, .course = 1,
                                                    .inCompetition = "Y", .group = 1 + i / 2, .position = 1 + i % 2})));
        ws.loaded = true;
        options.bind = "127.0.0.1";
        options.port = 0;
        EXPECT_EQ(server.start(options), "");
        codes = server.codes();
    }

    std::string base() const { return server.baseAddress(); }

    // Sends method to path and waits in a local event loop until the reply finishes or 5 seconds
    // pass. A reply that never came leaves status 0. SSL errors are ignored so that the TLS test's
    // own certificate is accepted.
    Answer send(const QByteArray& method, const std::string& path, const QByteArray& body = {})
    {
        QNetworkRequest request(QUrl(QString::fromStdString(base() + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = net.sendCustomRequest(request, method, body);
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError>&) { reply->ignoreSslErrors(); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            a.headers[name.toLower()] = value;
        reply->deleteLater();
        return a;
    }

    // Builds the JSON body of a score post by plain concatenation, so the code is inserted
    // unescaped.
    Answer score(const std::string& code, int player, int hole, int strokes)
    {
        return send("POST", "/api/score",
                    QByteArray::fromStdString("{\"code\":\"" + code + "\",\"player\":" + std::to_string(player) +
                                              ",\"hole\":" + std::to_string(hole) + ",\"score\":" +
                                              std::to_string(strokes) + "}"));
    }
};

TEST(LiveServer, OnlyTheListedPathsAreServedAndEveryAnswerCarriesTheSafetyHeaders)
{
    ServedClub club;
    struct Case {
        const char* path;
        int status;
        const char* type;
    };
    // Served pages get their content types. The data files, a parent-directory path (plain or
    // percent-encoded) and any unlisted path get 404. An unknown board view gets 400.
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/board", 200, "text/html; charset=utf-8"},
        {"/group/ABC234", 200, "text/html; charset=utf-8"},
        {"/live.css", 200, "text/css; charset=utf-8"},
        {"/marker.js", 200, "text/javascript; charset=utf-8"},
        {"/qr.svg", 200, "image/svg+xml"},
        {"/api/board?view=net", 200, "application/json; charset=utf-8"},
        {"/CLUB.TNT", 404, nullptr},
        {"/tntnet.txt", 404, nullptr},
        {"/../CLUB.TNT", 404, nullptr},
        {"/%2e%2e/CLUB.live", 404, nullptr},
        {"/live/start.html", 404, nullptr},
        {"/api/board?view=secret", 400, nullptr},
    };
    for (const Case& c : cases) {
        const Answer a = club.send("GET", c.path);
        EXPECT_EQ(a.status, c.status) << c.path;
        if (c.type) {
            EXPECT_EQ(a.header("content-type"), c.type) << c.path;
        }
        // Every 200 answer carries both headers.
        if (a.status == 200) {
            EXPECT_EQ(a.header("content-security-policy"), "default-src 'self'") << c.path;
            EXPECT_EQ(a.header("x-content-type-options"), "nosniff") << c.path;
        }
    }
    // An unlisted method on a listed path is 404 as well.
    EXPECT_EQ(club.send("DELETE", "/api/score").status, 404);
}

TEST(LiveServer, AMarkerEntersHisOwnGroupOnlyAndTheNamesComeEscaped)
{
    ServedClub club;
    std::vector<int> changed;
    // cardChanged reports the record number of each card that changed.
    QObject::connect(&club.server, &LiveServer::cardChanged, [&](int r) { changed.push_back(r); });
    const std::string one = club.codes.byGroup.at(1);
    const Answer group = club.send("GET", "/api/group/" + one);
    ASSERT_EQ(group.status, 200);
    // The group's answer names players first name first, with <, > and & escaped and the
    // apostrophe left as it is.
    EXPECT_TRUE(group.body.contains("\"name\":\"ANN &lt;B&gt;O'NEIL &amp; CO\"")) << group.body.toStdString();

    const Answer saved = club.score(one, 2, 7, 6);
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    // Hole 7 is stored at index 6.
    EXPECT_EQ(club.ws.playerAt(2).gross_hole_scores[6], 6);
    EXPECT_EQ(changed, std::vector<int>{2});
    // The same hole again: the answer is the same and no change is announced.
    EXPECT_EQ(club.score(one, 2, 7, 6).status, 200);
    EXPECT_EQ(changed.size(), 1u);

    struct Refusal {
        std::string code;
        int player, hole, strokes, status;
        const char* error;
    };
    const std::string two = club.codes.byGroup.at(2);
    // Player 3 is in group 2 and player 1 in group 1, so each code gets 403 for the other group's
    // player. An out-of-range hole or score gets 400, and an unknown code gets 403.
    const Refusal refusals[] = {
        {one, 3, 1, 4, 403, "That player is not in your group"},
        {two, 1, 1, 4, 403, "That player is not in your group"},
        {one, 1, 19, 4, 400, "The hole must be from 1 to 18"},
        {one, 1, 1, 20, 400, "The score of a hole must be from 1 to 19 (0 takes it away)"},
        {"WRONG2", 1, 1, 4, 403, "Wrong code"},
    };
    for (const Refusal& r : refusals) {
        const Answer a = club.score(r.code, r.player, r.hole, r.strokes);
        EXPECT_EQ(a.status, r.status) << r.error;
        EXPECT_EQ(a.error(), r.error);
    }
    EXPECT_EQ(club.send("POST", "/api/score", "not json").status, 400);
    // Records 1 and 3 never received a score, so their totals are still 0.
    EXPECT_EQ(club.ws.playerAt(1).gross_total, 0);
    EXPECT_EQ(club.ws.playerAt(3).gross_total, 0);
}

TEST(LiveServer, AfterTheCloseOutTheRoundsCodesAreRefusedAsClosed)
{
    ServedClub club;
    const std::string one = club.codes.byGroup.at(1);
    // The codes are closed while the server runs. The old code then gets 409, and the new code
    // read from the file is accepted.
    ASSERT_TRUE(closeGroupCodes(club.ws));
    const Answer a = club.score(one, 1, 1, 4);
    EXPECT_EQ(a.status, 409);
    EXPECT_EQ(a.error(), "This round is closed");
    GroupCodes next;
    ASSERT_TRUE(readGroupCodes(club.ws, next));
    EXPECT_EQ(club.score(next.byGroup.at(1), 1, 1, 4).status, 200);
}

TEST(LiveServer, FiveWrongCodesInAMinuteMakeTheAddressWait)
{
    ServedClub club;
    // Five well-formed codes that belong to no group, all sent from the same address.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(club.send("GET", "/api/group/BAD" + std::to_string(234 + i)).status, 403);
    // Now even the right code waits.
    const Answer a = club.send("GET", "/api/group/" + club.codes.byGroup.at(1));
    // The wait applies to the address, so even the right code is turned away with 429 and a
    // Retry-After of 60 seconds.
    EXPECT_EQ(a.status, 429);
    EXPECT_EQ(a.header("retry-after"), "60");
}

TEST(LiveServer, ARequestBodyOverFourKilobytesIsRefused)
{
    ServedClub club;
    // A 4097-byte body, one byte over the limit.
    EXPECT_EQ(club.send("POST", "/api/score", QByteArray(4097, ' ')).status, 413);
    // A large body on a connection of its own that never ends is cut off too.
    QTcpSocket raw;
    raw.connectToHost(QStringLiteral("127.0.0.1"), club.server.port());
    ASSERT_TRUE(raw.waitForConnected(2000));
    // Declares a 100000000-byte body but sends only 64 KiB. The server must answer 413 and drop
    // the connection within 3 seconds without waiting for the rest.
    raw.write("POST /api/score HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n");
    raw.write(QByteArray(65536, 'x'));
    QByteArray answer;
    QEventLoop loop;
    QObject::connect(&raw, &QTcpSocket::readyRead, &loop, [&] { answer += raw.readAll(); });
    QObject::connect(&raw, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.toStdString();
    EXPECT_EQ(raw.state(), QAbstractSocket::UnconnectedState);
}

TEST(LiveServer, TheEventStreamAnnouncesAnEnteredHole)
{
    ServedClub club;
    QNetworkRequest request(QUrl(QString::fromStdString(club.base() + "/events")));
    QNetworkReply* stream = club.net.get(request);
    QByteArray seen;
    QObject::connect(stream, &QNetworkReply::readyRead, [&] { seen += stream->readAll(); });
    QEventLoop wait;
    // Allows 300 ms for the first event, which carries 0.
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_TRUE(seen.contains("data: 0\n\n")) << seen.toStdString();
    EXPECT_EQ(stream->header(QNetworkRequest::ContentTypeHeader).toString(),
              QStringLiteral("text/event-stream; charset=utf-8"));
    // A score for record 4, sent with group 2's code.
    ASSERT_EQ(club.score(club.codes.byGroup.at(2), 4, 1, 5).status, 200);
    QElapsedTimer took;
    took.start();
    // Polls in 20 ms slices for up to 2 seconds, though the event must have arrived within 1.
    while (!seen.contains("data: 1\n\n") && took.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(seen.contains("data: 1\n\n")) << seen.toStdString();
    EXPECT_LT(took.elapsed(), 1000);
    stream->abort();
    stream->deleteLater();
}

TEST(LiveServer, WithTheClubsCertificateItSpeaksTls)
{
    const TestCertificate& cert = testCertificate();
    // The empty bind is set to loopback by ServedClub. With a certificate and its key, the base
    // address is https.
    ServedClub club({.bind = {}, .port = 0, .certFile = cert.cert.string(), .keyFile = cert.key.string()});
    ASSERT_EQ(club.base().rfind("https://127.0.0.1:", 0), 0u) << club.base();
    const Answer a = club.send("GET", "/api/group/" + club.codes.byGroup.at(1));
    EXPECT_EQ(a.status, 200);

    FixedClock clock;
    LiveServer lone(club.ws, clock);
    // A server given a certificate but no key, or a certificate path that cannot be read, refuses
    // to start and returns the reason.
    EXPECT_EQ(lone.start({.bind = "127.0.0.1", .port = 0, .certFile = cert.cert.string(), .keyFile = {}}),
              "TLS needs both a certificate and its key");
    EXPECT_EQ(lone.start({.bind = "127.0.0.1", .port = 0, .certFile = "/nonexistent.pem", .keyFile = cert.key.string()}),
              "No certificate could be read from /nonexistent.pem");
}

} // namespace
} // namespace fairlog::test
