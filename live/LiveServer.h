#pragma once

#include "data/GroupCodes.h"
#include "live/Leaderboard.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <map>
#include <memory>
#include <string>

class QTcpSocket;

namespace fairlog {

class Clock;
class Workspace;
class WrongCodeLimit;

// The live scoring server: markers enter their group's holes from their
// phones and the leaderboard follows, on the club's own network. It serves
// the open tournament file of `ws` from the program's own thread, so it is
// the one writer of that file: any number of phones can enter at once.
//
// Only the listed paths are served, every page from the program's
// resources:
//   GET  /                 the start page (type the group's code)
//   GET  /group/CODE       the marker's page of a group
//   GET  /board            the leaderboard page
//   GET  /live.css, /start.js, /marker.js, /board.js
//   GET  /qr.svg           the QR code of the leaderboard's address
//   GET  /api/group/CODE   the group's players and scores (JSON)
//   POST /api/score        {"code","player","hole","score"}: one hole
//   GET  /api/board?view=  the leaderboard (gross, net, points, skins)
//   GET  /events           Server-Sent Events: "data: N" whenever a card
//                          changed (N counts the changes)
class LiveServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 8080;

    struct Options {
        std::string bind;   // the address to listen on; empty: every address of the machine
        int port = kDefaultPort;
        std::string certFile; // TLS when both are given (PEM)
        std::string keyFile;
    };

    LiveServer(Workspace& ws, const Clock& clock, QObject* parent = nullptr);
    ~LiveServer() override;

    // Starts serving the open tournament file: every playing group gets its
    // code (kept ones stay). Empty when serving, else why not, in words.
    std::string start(const Options& options);
    void stop();
    bool running() const;
    quint16 port() const;
    bool secure() const { return secure_; }

    // The address phones use: the machine's network address (the listening
    // one when bound to one) and the port, "http://192.168.1.20:8080".
    std::string baseAddress() const;
    std::string boardAddress() const { return baseAddress() + "/board"; }
    std::string groupAddress(const std::string& code) const { return baseAddress() + "/group/" + code; }

    const GroupCodes& codes() const { return codes_; }
    // The tournament file served (as named when the server started).
    const std::string& tournament() const { return tournament_; }
    // The groups were arranged again by hand: codes for new groups.
    std::string refreshGroups();

signals:
    // A phone changed record N: every screen showing it reads it again.
    void cardChanged(int record);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void serveScore(const QHttpServerRequest& request, QTcpSocket* socket);
    void serveGroup(const QHttpServerRequest& request, QTcpSocket* socket, const std::string& code);
    void serveBoard(const QHttpServerRequest& request, QTcpSocket* socket);
    void serveEvents(QTcpSocket* socket);
    void servePage(const QHttpServerRequest& request, QTcpSocket* socket, const QString& resource,
                   const QByteArray& type);
    // The group of `code`, or 0 after answering why not (and counting a wrong code).
    int groupFor(const QHttpServerRequest& request, QTcpSocket* socket, const std::string& code);
    bool tournamentStillOpen(const QHttpServerRequest& request, QTcpSocket* socket);
    void reloadCodesIfChanged();
    void changed();
    void broadcast();
    // Puts the holes entered since the last time on the disk with one sync,
    // then answers their phones.
    void commit();
    std::int64_t nowMs() const { return clock_.elapsed(); }

    Workspace& ws_;
    const Clock& dateClock_;
    std::string tournament_;
    GroupCodes codes_;
    std::string codesStamp_;
    std::unique_ptr<WrongCodeLimit> wrongCodes_;
    QElapsedTimer clock_;
    bool secure_ = false;
    QSslConfiguration tls_;
    std::string host_;
    quint16 port_ = 0;
    QList<QPointer<QTcpSocket>> streams_;
    QTimer broadcastTimer_;
    QTimer commitTimer_;
    struct Waiting {
        QPointer<QTcpSocket> socket;
        QByteArray body;
        int record = 0;
        bool changed = false;
    };
    std::vector<Waiting> waiting_;
    QTimer keepAlive_;
    unsigned long long version_ = 0;
    // The last board of each view: its version, when it was made and how
    // long that took, its JSON. A board is made again no sooner than five
    // times its making took (at most a second: a large field's), so the
    // phones' holes are not held up; a page asking sooner gets the last one,
    // and an event follows when a newer one is due.
    struct MadeBoard {
        unsigned long long version = 0;
        std::int64_t madeMs = 0;
        std::int64_t tookMs = 0;
        std::string json;
    };
    std::map<int, MadeBoard> boards_;
    QTimer boardDue_;
};

// The machine's address on the network for `bind` (empty or 0.0.0.0: the
// first address of an interface that is up and not the loopback).
std::string addressForPhones(const std::string& bind);

} // namespace fairlog
