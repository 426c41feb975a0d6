/*
 * Serves the open tournament file over HTTP or HTTPS, so phones can enter hole scores and follow a
 * leaderboard. Connections pass through GuardedListener, which screens each request's size before
 * QAbstractHttpServer parses it. handleRequest then routes the request to a page, a group's card,
 * a score entry, the board, the QR code or the event stream. A score is written to the workspace
 * at once, but its answer waits in waiting_ until commit syncs the file once for the whole queue.
 * Each batch that changed a card bumps version_, which makes the cached boards stale and, after a
 * short delay, is pushed to every open event stream.
 */
#include "live/LiveServer.h"

#include "results/ReportPlayers.h"
#include "data/DiskSync.h"
#include "data/HeadlessDialogs.h"
#include "live/BufferKeeper.h"
#include "data/RecordCodec.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "live/GroupCard.h"
#include "live/RequestGuard.h"
#include "render/QrCode.h"
#include "scoring/HoleEntry.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace fairlog {
namespace {

using Status_ = QHttpServerResponder::StatusCode;

// Cap on open Server-Sent Events connections; serveEvents refuses one more with 503.
constexpr int kMostStreams = 1000;

// Every page and JSON answer carries this policy: content comes only from this server's own
// origin.
const QByteArray kPolicy = QByteArrayLiteral("default-src 'self'");

// Accepts connections and watches each one's bytes before the HTTP server
// reads them (RequestFraming), so an oversized request is refused and
// dropped without being held; speaks TLS when given a configuration.
class GuardedListener : public QTcpServer {
public:
    // tls_ points at the server's configuration, which is a member of the server that owns this
    // listener; null means plain TCP.
    GuardedListener(const QSslConfiguration* tls, QObject* parent) : QTcpServer(parent), tls_(tls) {}

protected:
    // Overridden so the socket can be a QSslSocket and so the framing check is attached before the
    // HTTP server reads anything.
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* socket = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        // A descriptor that cannot be adopted leaves nothing to serve, so the socket is dropped.
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Shared by the lambda across every readyRead of this connection, so the framing state
        // carries from one chunk to the next.
        auto framing = std::make_shared<RequestFraming>();
        // Connected before the HTTP server's own reader, so this sees the bytes first.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, framing] {
            // Once the verdict is anything but Fine, later bytes are discarded so the HTTP server
            // never parses them.
            if (framing->verdict() != RequestFraming::Verdict::Fine) {
                socket->readAll();
                return;
            }
            // peek leaves the bytes in the socket, so the HTTP server's reader, connected after
            // this one, still receives them.
            const QByteArray bytes = socket->peek(socket->bytesAvailable());
            const auto verdict = framing->feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            if (verdict == RequestFraming::Verdict::Fine)
                return;
            // A body over the limit gets 413, oversized headers get 431, and any other refusal
            // from the framing check gets 400.
            const char* status = verdict == RequestFraming::Verdict::BodyTooLarge      ? "413 Payload Too Large"
                                 : verdict == RequestFraming::Verdict::HeadersTooLarge ? "431 Request Header Fields Too Large"
                                                                                       : "400 Bad Request";
            // Draining the buffer before answering keeps the HTTP server's reader from seeing the
            // refused request.
            socket->readAll();
            socket->write(QByteArray("HTTP/1.1 ") + status +
                          "\r\nContent-Length: 0\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n\r\n");
            socket->disconnectFromHost();
        });
        // Each socket deletes itself once closed; streams_ and waiting_ hold QPointers, so they
        // see it go.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // For TLS, the certificate and key loaded by start are applied and the handshake begins
        // before the socket is handed on.
        if (auto* secure = qobject_cast<QSslSocket*>(socket)) {
            secure->setSslConfiguration(*tls_);
            secure->startServerEncryption();
        }
        // Queues the socket so the HTTP server bound to this listener can take it as a pending
        // connection.
        addPendingConnection(socket);
    }

private:
    const QSslConfiguration* tls_;
};

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Every error answer has the same shape: an object with one "error" field holding the words.
QByteArray problem(const std::string& words)
{
    QJsonObject o;
    o[QStringLiteral("error")] = QString::fromStdString(words);
    return json(o);
}

// Every answer sent through a responder gets the same security and no-store headers; the status
// defaults to 200.
void reply(QHttpServerResponder responder, const QByteArray& body, const QByteArray& type,
           Status_ status = Status_::Ok)
{
    responder.write(body,
                    {{"Content-Type", type},
                     {"Content-Security-Policy", kPolicy},
                     {"X-Content-Type-Options", "nosniff"},
                     {"X-Frame-Options", "DENY"},
                     {"Referrer-Policy", "no-referrer"},
                     {"Cache-Control", "no-store"}},
                    status);
}

void replyJson(QHttpServerResponder responder, const QByteArray& body, Status_ status = Status_::Ok)
{
    reply(std::move(responder), body, "application/json; charset=utf-8", status);
}

// An answer written straight to the connection (one the server gives after
// the event loop has come round again).
void writeRaw(QTcpSocket* socket, const char* status, const QByteArray& body)
{
    // A queued score has no responder, so the status line and headers are written by hand to match
    // reply's. Content-Length lets the phone read the body on a kept-alive connection.
    socket->write(QByteArray("HTTP/1.1 ") + status +
                  "\r\nContent-Type: application/json; charset=utf-8"
                  "\r\nContent-Security-Policy: default-src 'self'"
                  "\r\nX-Content-Type-Options: nosniff"
                  "\r\nX-Frame-Options: DENY"
                  "\r\nReferrer-Policy: no-referrer"
                  "\r\nCache-Control: no-store"
                  "\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

// Accepts only a JSON number that is whole and within ±1,000,000, so the cast to int cannot
// overflow: 4.0 gives 4, while 4.5, the string "4" and 1e7 give nothing.
std::optional<int> wholeNumber(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != static_cast<double>(static_cast<long long>(d)) || d < -1e6 || d > 1e6)
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

std::string addressForPhones(const std::string& bind)
{
    const QHostAddress given(QString::fromStdString(bind));
    if (!bind.empty() && given != QHostAddress::Any && given != QHostAddress::AnyIPv4 && given != QHostAddress::AnyIPv6)
        return bind;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (!(nic.flags() & QNetworkInterface::IsUp) || (nic.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : nic.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return e.ip().toString().toStdString();
    }
    return "127.0.0.1";
}

LiveServer::LiveServer(Workspace& ws, const Clock& clock, QObject* parent)
    : QAbstractHttpServer(parent), ws_(ws), dateClock_(clock), wrongCodes_(std::make_unique<WrongCodeLimit>())
{
    // nowMs counts from here; the wrong-code limit and the board cache only compare these readings
    // with one another.
    clock_.start();
    broadcastTimer_.setSingleShot(true);
    // Changes that arrive within 50 ms of one another produce one event to the streams.
    broadcastTimer_.setInterval(50);
    connect(&broadcastTimer_, &QTimer::timeout, this, &LiveServer::broadcast);
    commitTimer_.setSingleShot(true);
    // With interval 0, commit runs when control returns to the event loop, so score requests
    // handled before then share its one sync.
    commitTimer_.setInterval(0);
    connect(&commitTimer_, &QTimer::timeout, this, &LiveServer::commit);
    // boardDue_ has no fixed interval: serveBoard starts it with the time left until a stale board
    // may be remade, and its timeout sends an event so pages ask again.
    boardDue_.setSingleShot(true);
    connect(&boardDue_, &QTimer::timeout, this, &LiveServer::broadcast);
    keepAlive_.setInterval(15000);
    // Lines starting with a colon are comments in an event stream; one every 15 s keeps idle
    // streams active without giving pages a new version.
    connect(&keepAlive_, &QTimer::timeout, this, [this] {
        for (const auto& s : streams_)
            if (s)
                s->write(": still here\n\n");
    });
}

LiveServer::~LiveServer()
{
    // Queued answers are sent and the streams and listeners closed before the members are
    // destroyed.
    stop();
}

std::string LiveServer::start(const Options& options)
{
    // A running server is stopped first, so start also restarts it with new options; every later
    // failure leaves it stopped.
    stop();
    if (!ws_.hasTournamentFile() || ws_.tournamentName.empty())
        return "Load a Tournament File First!";
    // 0 takes any free port (tests); the screens and commands ask for 1 to 65535.
    if (options.port < 0 || options.port > 65535)
        return "The port must be from 1 to 65535";
    // An empty bind listens on every address. Otherwise the text must parse as an address; whether
    // the machine owns it shows only when listen fails.
    QHostAddress address = QHostAddress::Any;
    if (!options.bind.empty() && !address.setAddress(QString::fromStdString(options.bind)))
        return "\"" + options.bind + "\" is not an address of this machine";
    secure_ = false;
    if (!options.certFile.empty() || !options.keyFile.empty()) {
        // Giving only one of the two files is refused rather than falling back to plain HTTP.
        if (options.certFile.empty() || options.keyFile.empty())
            return "TLS needs both a certificate and its key";
        const auto certs = QSslCertificate::fromPath(QString::fromStdString(options.certFile), QSsl::Pem);
        QFile keyFile(QString::fromStdString(options.keyFile));
        if (certs.isEmpty())
            return "No certificate could be read from " + options.certFile;
        if (!keyFile.open(QIODevice::ReadOnly))
            return "The key " + options.keyFile + " could not be read";
        const QByteArray keyBytes = keyFile.readAll();
        // The key is tried as RSA, then as EC; a PEM key of any other type is refused.
        QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
        if (key.isNull())
            return "No private key could be read from " + options.keyFile;
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_.setLocalCertificateChain(certs);
        tls_.setPrivateKey(key);
        // Phones are not asked for client certificates.
        tls_.setPeerVerifyMode(QSslSocket::VerifyNone);
        secure_ = true;
    }
    {
        BufferKeeper keep(ws_);
        // Codes are made for the groups before any listener exists, so a failure here leaves
        // nothing listening.
        if (Status s = ensureGroupCodes(ws_, codes_); !s)
            return "The group codes could not be kept: " + fileErrorMessage(s);
    }
    // A Qt child of this server; the tls_ it points at is a member, so the pointer stays valid
    // while the listener lives.
    auto* listener = new GuardedListener(secure_ ? &tls_ : nullptr, this);
    if (!listener->listen(address, static_cast<quint16>(options.port))) {
        const std::string why = listener->errorString().toStdString();
        delete listener;
        return "The server could not listen on port " + std::to_string(options.port) + ": " + why;
    }
    // Hands the listener to QAbstractHttpServer, which takes its connections from now on.
    bind(listener);
    tournament_ = ws_.tournamentName;
    // The port is read back, so a requested 0 shows the port the system chose; a nonzero port_ is
    // what running() reports.
    port_ = listener->serverPort();
    host_ = addressForPhones(options.bind);
    // Clearing the stamp forces the codes file to be read now.
    codesStamp_.clear();
    reloadCodesIfChanged();
    keepAlive_.start();
    return {};
}

void LiveServer::stop()
{
    // Queued scores are already in the workspace; committing syncs them and answers their phones
    // before the connections close.
    if (!waiting_.empty())
        commit();
    keepAlive_.stop();
    broadcastTimer_.stop();
    boardDue_.stop();
    for (const auto& s : streams_)
        if (s)
            s->disconnectFromHost();
    streams_.clear();
    // These are the listeners bound by start; each is closed now and deleted once the event loop
    // runs.
    for (QTcpServer* server : servers()) {
        server->close();
        server->deleteLater();
    }
    // Zero marks the server as stopped for running() and for every caller of it.
    port_ = 0;
}

bool LiveServer::running() const
{
    return port_ != 0;
}

quint16 LiveServer::port() const
{
    return port_;
}

std::string LiveServer::baseAddress() const
{
    QString host = QString::fromStdString(host_);
    if (QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol)
        host = QStringLiteral("[") + host + QStringLiteral("]");
    return (secure_ ? "https://" : "http://") + host.toStdString() + ":" + std::to_string(port_);
}

// The same code-making step as start, followed by a forced reread of the codes file.
std::string LiveServer::refreshGroups()
{
    BufferKeeper keep(ws_);
    if (Status s = ensureGroupCodes(ws_, codes_); !s)
        return "The group codes could not be kept: " + fileErrorMessage(s);
    codesStamp_.clear();
    reloadCodesIfChanged();
    return {};
}

void LiveServer::reloadCodesIfChanged()
{
    // The organiser may arrange the groups again or close the round out
    // while the server runs: the file of codes says so.
    // Every write of the file replaces it (a new file moved into place).
    const auto identity = identityOf(ws_.pathFor(liveFileName(tournament_)));
    // Device, file number and length are joined, so a file moved into place gets a new stamp even
    // at the same length; a missing file stamps "none".
    const std::string stamp = identity ? std::to_string(identity->device) + "/" + std::to_string(identity->file) +
                                             "/" + std::to_string(identity->length)
                                       : "none";
    if (stamp == codesStamp_)
        return;
    GroupCodes fresh;
    // A file that cannot be read leaves the current codes in place, but its stamp is still stored,
    // so it is not read again until it changes.
    if (readGroupCodes(ws_, fresh))
        codes_ = fresh;
    codesStamp_ = stamp;
}

bool LiveServer::tournamentStillOpen(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Once the workspace holds another file or none, requests get 503, since the codes and cards
    // belong to the file the server started on.
    if (ws_.hasTournamentFile() && ws_.tournamentName == tournament_)
        return true;
    replyJson(makeResponder(request, socket), problem("The tournament is not open"), Status_::ServiceUnavailable);
    return false;
}

int LiveServer::groupFor(const QHttpServerRequest& request, QTcpSocket* socket, const std::string& code)
{
    // Wrong codes are counted per remote address. A waiting address is refused before its code is
    // looked up, and Retry-After tells the phone how many seconds remain.
    const std::string address = request.remoteAddress().toString().toStdString();
    if (wrongCodes_->waiting(address, nowMs())) {
        const int wait = wrongCodes_->secondsLeft(address, nowMs());
        auto responder = makeResponder(request, socket);
        responder.write(problem("Too many wrong codes: try again in " + std::to_string(wait) + " seconds"),
                        {{"Content-Type", "application/json; charset=utf-8"},
                         {"Retry-After", QByteArray::number(wait)},
                         {"Content-Security-Policy", kPolicy},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Cache-Control", "no-store"}},
                        Status_::TooManyRequests);
        return 0;
    }
    // The codes file is checked on every lookup, so regrouping or closing the round takes effect
    // on the next request.
    reloadCodesIfChanged();
    const int group = groupOfCode(codes_, code);
    if (group > 0)
        return group;
    // A closed round's code gets 409 and is not counted as a wrong guess.
    if (isClosedCode(codes_, code)) {
        replyJson(makeResponder(request, socket), problem("This round is closed"), Status_::Conflict);
        return 0;
    }
    wrongCodes_->noteWrong(address, nowMs());
    replyJson(makeResponder(request, socket), problem("Wrong code"), Status_::Forbidden);
    return 0;
}

// Returning false sends the request to missingHandler and its 404. Only /api/score takes POST; any
// other method, and a POST to another path, ends there.
bool LiveServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString path = request.url().path();
    const auto method = request.method();
    if (method == QHttpServerRequest::Method::Post && path == QStringLiteral("/api/score")) {
        serveScore(request, socket);
        return true;
    }
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head)
        return false;
    // Each static path maps to a Qt resource and its content type, so no path can reach files on
    // disk.
    static const std::map<QString, std::pair<QString, QByteArray>> pages{
        {QStringLiteral("/"), {QStringLiteral(":/live/start.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/board"), {QStringLiteral(":/live/board.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/live.css"), {QStringLiteral(":/live/live.css"), "text/css; charset=utf-8"}},
        {QStringLiteral("/start.js"), {QStringLiteral(":/live/start.js"), "text/javascript; charset=utf-8"}},
        {QStringLiteral("/marker.js"), {QStringLiteral(":/live/marker.js"), "text/javascript; charset=utf-8"}},
        {QStringLiteral("/board.js"), {QStringLiteral(":/live/board.js"), "text/javascript; charset=utf-8"}},
    };
    if (const auto found = pages.find(path); found != pages.end()) {
        servePage(request, socket, found->second.first, found->second.second);
        return true;
    }
    static const QString groupPage = QStringLiteral("/group/");
    static const QString groupApi = QStringLiteral("/api/group/");
    // The code part of a group page must be 1 to 19 characters, or the request falls through to
    // 404; the same page serves every group.
    if (path.startsWith(groupPage) && path.size() > groupPage.size() && path.size() < groupPage.size() + 20) {
        servePage(request, socket, QStringLiteral(":/live/marker.html"), "text/html; charset=utf-8");
        return true;
    }
    // Everything after /api/group/ is taken as the code; groupFor refuses any code it does not
    // know.
    if (path.startsWith(groupApi)) {
        serveGroup(request, socket, path.mid(groupApi.size()).toStdString());
        return true;
    }
    if (path == QStringLiteral("/api/board")) {
        serveBoard(request, socket);
        return true;
    }
    if (path == QStringLiteral("/events")) {
        // The event stream is written straight to the socket and left open, without a responder.
        serveEvents(socket);
        return true;
    }
    if (path == QStringLiteral("/qr.svg")) {
        // The QR code holds the board's address as phones reach it, so it follows host_, port_ and
        // the scheme.
        reply(makeResponder(request, socket), QByteArray::fromStdString(qrSvg(qrCode(boardAddress()))), "image/svg+xml");
        return true;
    }
    return false;
}

void LiveServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    reply(makeResponder(request, socket), QByteArrayLiteral("Not found\n"), "text/plain; charset=utf-8", Status_::NotFound);
}

void LiveServer::servePage(const QHttpServerRequest& request, QTcpSocket* socket, const QString& resource,
                           const QByteArray& type)
{
    QFile file(resource);
    // A resource that cannot be opened is answered as not found.
    if (!file.open(QIODevice::ReadOnly)) {
        missingHandler(request, socket);
        return;
    }
    reply(makeResponder(request, socket), file.readAll(), type);
}

void LiveServer::serveGroup(const QHttpServerRequest& request, QTcpSocket* socket, const std::string& code)
{
    // The workspace is checked first, then the code; each check answers the phone itself when it
    // fails.
    if (!tournamentStillOpen(request, socket))
        return;
    const int group = groupFor(request, socket, code);
    if (group < 1)
        return;
    BufferKeeper keep(ws_);
    const Course course = readAttachedCourse(ws_);
    replyJson(makeResponder(request, socket), QByteArray::fromStdString(groupJson(ws_, course, group)));
}

void LiveServer::serveScore(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (!tournamentStillOpen(request, socket))
        return;
    QJsonParseError parsed{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parsed);
    const QJsonObject o = doc.object();
    // Any body that is not a JSON object with a string code gets one 400. The code is checked
    // before the numbers, so a wrong code counts even when the rest is bad.
    if (parsed.error != QJsonParseError::NoError || !doc.isObject() || !o.value(QStringLiteral("code")).isString()) {
        replyJson(makeResponder(request, socket), problem("Send the group's code, the player, the hole and the score"),
                  Status_::BadRequest);
        return;
    }
    const int group = groupFor(request, socket, o.value(QStringLiteral("code")).toString().toStdString());
    if (group < 1)
        return;
    const auto player = wholeNumber(o.value(QStringLiteral("player")));
    const auto hole = wholeNumber(o.value(QStringLiteral("hole")));
    const auto score = wholeNumber(o.value(QStringLiteral("score")));
    if (!hole || *hole < 1 || *hole > 18) {
        replyJson(makeResponder(request, socket), problem("The hole must be from 1 to 18"), Status_::BadRequest);
        return;
    }
    // 0 is accepted and clears the hole; kMostHoleStrokes is the upper bound.
    if (!score || *score < 0 || *score > kMostHoleStrokes) {
        replyJson(makeResponder(request, socket),
                  problem("The score of a hole must be from 1 to " + std::to_string(kMostHoleStrokes) +
                          " (0 takes it away)"),
                  Status_::BadRequest);
        return;
    }
    BufferKeeper keep(ws_);
    // The player must be a record number within the file and in the code's group, so one group's
    // code cannot write another group's cards; a missing player field fails here too.
    const bool member = player && *player >= 1 && *player <= count_players(ws_) &&
                        ws_.playerAt(*player).group_number == group;
    if (!member) {
        replyJson(makeResponder(request, socket), problem("That player is not in your group"), Status_::Forbidden);
        return;
    }
    const Course course = readAttachedCourse(ws_);
    // Nobody sits at the screen for a phone's request: no question is asked.
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    Player stored;
    // The card as it was is kept, so only an entry that altered the stored card counts as a
    // change; resending the same score answers as saved without sending an event.
    const Player before = ws_.playerAt(*player);
    const Status written =
        enterHole(ws_, course, *player, *hole, *score, quiet, dateClock_, &stored, false);
    if (!written) {
        const std::string why = fileErrorMessage(written);
        replyJson(makeResponder(request, socket),
                  problem(why.empty() ? "Score Not Saved" : "Score Not Saved: " + why), Status_::ServiceUnavailable);
        return;
    }
    QJsonObject o2;
    o2[QStringLiteral("saved")] = true;
    o2[QStringLiteral("player")] = *player;
    o2[QStringLiteral("hole")] = *hole;
    // The answer gives the values stored for the hole and the rounded totals, not the values sent.
    o2[QStringLiteral("score")] = stored.gross_hole_scores[static_cast<std::size_t>(*hole - 1)];
    o2[QStringLiteral("net")] = stored.net_hole_scores[static_cast<std::size_t>(*hole - 1)];
    o2[QStringLiteral("gross")] = static_cast<int>(std::lround(stored.gross_total));
    o2[QStringLiteral("netTotal")] = static_cast<int>(std::lround(stored.net_total));
    // Only the last message the entry gave to the quiet dialogs reaches the phone, as a note.
    if (!quiet.messages.empty())
        o2[QStringLiteral("note")] = QString::fromStdString(quiet.messages.back());
    // The answer waits for the disk: every hole entered meanwhile shares one sync.
    waiting_.push_back({QPointer<QTcpSocket>(socket), json(o2), *player, encode(before) != encode(stored)});
    // Only the first entry of a batch starts the timer; later ones join the queue and the same
    // commit.
    if (!commitTimer_.isActive())
        commitTimer_.start();
}

void LiveServer::commit()
{
    std::vector<Waiting> done;
    // The queue is taken before syncing, so waiting_ is empty again before any answer is written
    // or any signal is emitted.
    done.swap(waiting_);
    // With no file open there is nothing to sync, and every waiting phone is answered as saved.
    const Status synced = ws_.hasTournamentFile() ? ws_.tournamentFile().sync() : Status::ok();
    const std::string why = fileErrorMessage(synced);
    const QByteArray refusal = problem(why.empty() ? "Score Not Saved" : "Score Not Saved: " + why);
    bool any = false;
    for (const Waiting& w : done) {
        // A phone that has since disconnected gets no answer, but its card still counts as
        // changed.
        if (w.socket)
            writeRaw(w.socket, synced ? "200 OK" : "503 Service Unavailable", synced ? w.body : refusal);
        if (synced && w.changed) {
            emit cardChanged(w.record);
            any = true;
        }
    }
    // One version bump covers the whole batch, however many cards it changed.
    if (any)
        changed();
}

void LiveServer::serveBoard(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (!tournamentStillOpen(request, socket))
        return;
    BoardView view = BoardView::Gross;
    const std::string word = request.query().queryItemValue(QStringLiteral("view")).toStdString();
    if (!word.empty() && !boardViewFromWord(word, view)) {
        replyJson(makeResponder(request, socket), problem("The view must be gross, net, points or skins"), Status_::BadRequest);
        return;
    }
    // One cache per view, keyed by the enum's number.
    MadeBoard& cached = boards_[static_cast<int>(view)];
    // For example, a board that took 120 ms may be remade 600 ms after it was made, and one that
    // took 300 ms waits the 1000 ms cap. A first board is always made, since its JSON is empty.
    const std::int64_t every = std::min<std::int64_t>(1000, 5 * cached.tookMs);
    const bool stale = cached.json.empty() || cached.version != version_;
    const std::int64_t age = nowMs() - cached.madeMs;
    // A stale board asked for too soon is served as it stands, with its old version, and boardDue_
    // later sends an event so pages ask again.
    if (stale && !cached.json.empty() && age < every) {
        if (!boardDue_.isActive())
            boardDue_.start(static_cast<int>(every - age));
    } else if (stale) {
        BufferKeeper keep(ws_);
        // Building the board may raise questions; no one is at the screen, so each is cancelled.
        HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
        const std::int64_t started = nowMs();
        cached.json = boardJson(buildBoard(ws_, view, quiet, dateClock_), view);
        cached.version = version_;
        cached.madeMs = nowMs();
        // The time taken sets how soon the next board of this view may be made.
        cached.tookMs = cached.madeMs - started;
    }
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(cached.json));
    QJsonObject o = doc.object();
    // The version goes in as text, which keeps an unsigned 64-bit count exact where a JSON number
    // would not.
    o[QStringLiteral("version")] = QString::number(cached.version);
    replyJson(makeResponder(request, socket), json(o));
}

void LiveServer::serveEvents(QTcpSocket* socket)
{
    // Streams whose sockets are gone drop out before the count is checked.
    streams_.removeAll(nullptr);
    if (streams_.size() >= kMostStreams) {
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 10\r\n\r\n");
        return;
    }
    // The headers carry no length, so the connection stays open and each later write is one event.
    // retry: 1000 asks the browser to reconnect after a second, and the first event gives the
    // current version at once.
    socket->write("HTTP/1.1 200 OK\r\n"
                  "Content-Type: text/event-stream; charset=utf-8\r\n"
                  "Cache-Control: no-store\r\n"
                  "Content-Security-Policy: default-src 'self'\r\n"
                  "X-Content-Type-Options: nosniff\r\n"
                  "Connection: keep-alive\r\n\r\n"
                  "retry: 1000\n");
    socket->write("data: " + QByteArray::number(version_) + "\n\n");
    streams_.append(QPointer<QTcpSocket>(socket));
}

void LiveServer::changed()
{
    // Bumped once per batch that changed a card; serveBoard compares it with each cached board's
    // version.
    ++version_;
    if (!broadcastTimer_.isActive())
        broadcastTimer_.start();
}

void LiveServer::broadcast()
{
    const QByteArray event = "data: " + QByteArray::number(version_) + "\n\n";
    // Deleted sockets are pruned first, so every pointer written to is live.
    streams_.removeAll(nullptr);
    for (const auto& s : streams_)
        s->write(event);
}

} // namespace fairlog
