/*
 * Starts the Python FTP test server on a fresh temporary folder with fixed credentials, optionally
 * with the shared test certificate. It hands tests a matching FtpLogin and the lines of the
 * server's command log.
 */
#pragma once

#include "communication/FtpClient.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fairlog::test {

// The tests' FTP server serving a fresh folder to user "club".
struct FtpServer {
    // Declared before server, so the folder exists when the server starts and outlives it on
    // destruction.
    TempDir root;
    std::unique_ptr<TestServer> server;
    bool tls = false;

    explicit FtpServer(bool withTls = false, std::vector<std::string> args = {}) : tls(withTls)
    {
        // The fixed options go first, so options a test passes come after them.
        args.insert(args.begin(),
                    {"--root", root.path().string(), "--user", "club", "--password", "fairway"});
        if (withTls) {
            const auto& c = testCertificate();
            args.insert(args.end(), {"--cert", c.cert.string(), "--key", c.key.string()});
        }
        server = std::make_unique<TestServer>("ftp_server.py", args);
    }

    // The commands the server was sent, as its --log file has them.
    std::vector<std::string> commands(const std::filesystem::path& log) const
    {
        std::vector<std::string> out;
        // A log file that does not exist yet gives an empty list.
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    FtpLogin login() const
    {
        FtpLogin l{"127.0.0.1", server->port(), "club", "fairway", {}};
        // With TLS the client trusts the test certificate itself as its CA.
        if (tls)
            l.tls.caFile = testCertificate().cert.string();
        return l;
    }
};

} // namespace fairlog::test
