#pragma once

#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

namespace fairlog::test {

// A server of the test suite (tests/servers/*.py) run by the Debian system
// python3 on a free 127.0.0.1 port. The script prints "PORT n" once it
// listens; the server ends when this object closes its standard input, and
// is killed if it does not.
class TestServer {
public:
    TestServer(const std::string& script, const std::vector<std::string>& args);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    bool running() const { return port_ > 0; }
    // What the server wrote to its error output, for failure messages.
    std::string errors();
    // Ends the server now (a link broken from the server's side).
    void kill();

private:
    QProcess process_;
    int port_ = 0;
};

// A throwaway self-signed certificate for 127.0.0.1 and localhost, made once
// per test program: cert.pem and key.pem in a temporary folder.
struct TestCertificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};
const TestCertificate& testCertificate();

// Points the user's configuration folder at a temporary one and makes sure
// no desktop keyring is reached, so stored logins go to the fallback file.
void isolateUserConfig(const std::filesystem::path& configHome);

} // namespace fairlog::test
