/*
 * Runs the Python SMTP test server, which saves each message it accepts as a JSON file in a
 * temporary inbox, and reads those files back for tests. The two free functions pull strings out
 * of the parsed JSON.
 */
#pragma once

#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <string>
#include <vector>

namespace fairlog::test {

// The tests' SMTP server and the messages it took, as the server parsed them.
struct MailServer {
    TempDir inbox;
    std::unique_ptr<TestServer> server;

    explicit MailServer(std::vector<std::string> args = {})
    {
        // The inbox folder option goes first, ahead of any options a test passes.
        args.insert(args.begin(), {"--dir", inbox.path().string()});
        server = std::make_unique<TestServer>("smtp_server.py", args);
    }
    static MailServer withTls(std::vector<std::string> args = {})
    {
        // The certificate options go after the caller's options.
        const auto& c = testCertificate();
        args.insert(args.end(), {"--cert", c.cert.string(), "--key", c.key.string()});
        return MailServer(args);
    }
    MailServer(MailServer&&) = default;

    std::string address() const { return "127.0.0.1:" + std::to_string(server->port()); }

    std::vector<QJsonObject> mails() const
    {
        std::vector<QJsonObject> out;
        QDir dir(QString::fromStdString(inbox.path().string()));
        // Files are read in name order. One that cannot be opened is skipped, and one that is not
        // a JSON object gives an empty object.
        for (const QString& name : dir.entryList({QStringLiteral("mail*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out.push_back(QJsonDocument::fromJson(f.readAll()).object());
        }
        return out;
    }
};

// A value that is not an array gives an empty list.
inline std::vector<std::string> strings(const QJsonValue& array)
{
    std::vector<std::string> out;
    for (const QJsonValue& v : array.toArray())
        out.push_back(v.toString().toStdString());
    return out;
}

inline std::string text(const QJsonObject& o, const char* key)
{
    // A missing key or a non-string value gives an empty string.
    return o.value(QString::fromLatin1(key)).toString().toStdString();
}

} // namespace fairlog::test
