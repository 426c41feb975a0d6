/*
 * Runs a Python script from FAIRLOG_TEST_SERVERS as a child process and reads the port it prints
 * on its first output line. On destruction it closes the script's input and kills it if it has not
 * ended. testCertificate makes one self-signed certificate per run. isolateUserConfig points the
 * user configuration at a test folder.
 */
#include "tests/support/TestServer.h"

#include "tests/support/TempDir.h"

#include <QStringList>

#include <stdexcept>

namespace fairlog::test {

TestServer::TestServer(const std::string& script, const std::vector<std::string>& args)
{
    QStringList list{QString::fromStdString((std::filesystem::path(FAIRLOG_TEST_SERVERS) / script).string())};
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    // The Debian python3 holds aiosmtpd and pyftpdlib; one earlier on PATH may not.
    process_.start(QStringLiteral("/usr/bin/python3"), list);
    // If the start or the first line does not arrive within the timeouts, the constructor returns
    // without setting port_.
    if (!process_.waitForStarted(20000))
        return;
    std::string out;
    // Output is gathered until a newline arrives, because the line may come over several reads.
    while (out.find('\n') == std::string::npos) {
        if (!process_.waitForReadyRead(30000))
            return;
        out += process_.readAllStandardOutput().toStdString();
    }
    // Only output that begins with "PORT " sets the port. "PORT 40123\n" gives 40123, since stoi
    // stops at the newline.
    if (out.rfind("PORT ", 0) == 0)
        port_ = std::stoi(out.substr(5));
}

TestServer::~TestServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closing stdin lets the script end by itself. If it has not ended after 5 seconds, it is
    // killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void TestServer::kill()
{
    process_.kill();
    process_.waitForFinished(5000);
}

std::string TestServer::errors()
{
    return process_.readAllStandardError().toStdString();
}

const TestCertificate& testCertificate()
{
    // The folder is allocated on the heap and never deleted, so the certificate files outlive
    // static destruction. The lambda runs once, on the first call.
    static TempDir* dir = new TempDir;
    static TestCertificate made = [] {
        TestCertificate c{dir->path() / "cert.pem", dir->path() / "key.pem"};
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                       QStringLiteral("-keyout"), QString::fromStdString(c.key.string()),
                       QStringLiteral("-out"), QString::fromStdString(c.cert.string())});
        // Not finishing within 60 seconds, or a nonzero exit, throws with openssl's error text.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make the test certificate: " +
                                     openssl.readAllStandardError().toStdString());
        return c;
    }();
    return made;
}

void isolateUserConfig(const std::filesystem::path& configHome)
{
    // Configuration that honours XDG_CONFIG_HOME then lands under configHome, and with no session
    // bus address no desktop bus is reached.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome.string()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace fairlog::test
