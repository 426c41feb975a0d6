/*
 * Keeps server logins for SMTP or FTP in the desktop keyring through QtKeychain, or, when no
 * keyring answers on the session bus, in a per-service file inside the configuration folder.
 * Logins are keyed by the trimmed, lower-cased server text. Keyring jobs are run to completion on
 * a local event loop, so callers need a running Qt application. A successful keyring save removes
 * any file copy, and a failed keyring job falls back to the file. Each line of the file holds a
 * base64 key, user and password separated by spaces.
 */
#include "communication/CredentialStore.h"

#include "data/WholeFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <cstdlib>
#include <map>

namespace fairlog {
namespace {

QString keyFor(const std::string& server)
{
    // " SMTP.Host " and "smtp.host" give the same key, so spacing and case in the server box do
    // not lose a login.
    return QString::fromStdString(server).trimmed().toLower();
}

QByteArray field(const std::string& text)
{
    // Base64 keeps spaces and line feeds inside a user or password from breaking the file's
    // space-and-line layout.
    return QByteArray::fromStdString(text).toBase64();
}

std::string unfield(const QByteArray& b64)
{
    return QByteArray::fromBase64(b64).toStdString();
}

// The keyring holds "user", a line feed, and "password".
QByteArray packed(const ServerLogin& login)
{
    // load splits at the first line feed, so the password may hold one but the user name may not.
    return QByteArray::fromStdString(login.user) + '\n' + QByteArray::fromStdString(login.password);
}

// Runs a keyring job to its end on a local event loop.
bool runJob(QKeychain::Job& job)
{
    // The job reports only through its finished signal, so a local loop waits for it.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself after finishing.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

SystemCredentialStore::SystemCredentialStore(std::filesystem::path configDir, Service service)
    : configDir_(std::move(configDir)), service_(service)
{
}

QString SystemCredentialStore::keyringService() const
{
    return service_ == Service::Smtp ? QStringLiteral("Fairlog SMTP login")
                                     : QStringLiteral("Fairlog FTP login");
}

std::filesystem::path SystemCredentialStore::defaultConfigDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(
               (base.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : base).toStdString()) /
           "fairlog";
}

bool SystemCredentialStore::keyringRuns()
{
    // No session bus address means no keyring, decided without touching D-Bus.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected() || !session.interface())
        return false;
    // The secrets service or either KWallet daemon counts as a keyring.
    for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"})
        if (session.interface()->isServiceRegistered(QString::fromLatin1(name)).value())
            return true;
    return false;
}

std::optional<ServerLogin> SystemCredentialStore::load(const std::string& server) const
{
    if (keyringRuns()) {
        QKeychain::ReadPasswordJob job(keyringService());
        job.setKey(keyFor(server));
        // A failed read, such as a missing entry, falls through to the file.
        if (runJob(job)) {
            const QByteArray data = job.binaryData();
            const auto nl = data.indexOf('\n');
            ServerLogin login;
            // Data without a line feed is taken as a user name with an empty password.
            login.user = data.left(nl < 0 ? data.size() : nl).toStdString();
            login.password = nl < 0 ? std::string() : data.mid(nl + 1).toStdString();
            return login;
        }
    }
    return loadFromFile(server);
}

std::string SystemCredentialStore::save(const std::string& server, const ServerLogin& login) const
{
    if (keyringRuns()) {
        bool stored = false;
        if (login.empty()) {
            QKeychain::DeletePasswordJob job(keyringService());
            job.setKey(keyFor(server));
            // Deleting an entry that is not there still counts as forgotten.
            stored = runJob(job) || job.error() == QKeychain::EntryNotFound;
        } else {
            QKeychain::WritePasswordJob job(keyringService());
            job.setKey(keyFor(server));
            job.setBinaryData(packed(login));
            stored = runJob(job);
        }
        if (stored) {
            // The keyring has it now: no copy stays behind in the file.
            if (loadFromFile(server))
                return saveToFile(server, nullptr);
            return {};
        }
    }
    // Without a keyring, or after a failed keyring job, the file takes the login, or loses it for
    // an empty login.
    return saveToFile(server, login.empty() ? nullptr : &login);
}

std::optional<ServerLogin> SystemCredentialStore::loadFromFile(const std::string& server) const
{
    QFile file(QString::fromStdString(fallbackFile().string()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = field(keyFor(server).toStdString());
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Only lines of exactly three fields are read; others are skipped.
        if (parts.size() == 3 && parts[0] == key)
            return ServerLogin{unfield(parts[1]), unfield(parts[2])};
    }
    return std::nullopt;
}

std::string SystemCredentialStore::saveToFile(const std::string& server, const ServerLogin* login) const
{
    const QString dir = QString::fromStdString(configDir_.string());
    if (!QDir().mkpath(dir))
        return "The folder " + configDir_.string() + " cannot be made for the " +
               (service_ == Service::Smtp ? std::string("SMTP") : std::string("FTP")) + " login.";
    // The folder is made owner-only; the result of setPermissions is not checked.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Existing lines keyed by their first field; the std::map writes them back sorted by key, one
    // line per server.
    std::map<QByteArray, QByteArray> lines;
    QFile old(QString::fromStdString(fallbackFile().string()));
    if (old.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : old.readAll().split('\n')) {
            const auto space = line.indexOf(' ');
            // Lines with no space, or starting with one, are dropped on rewrite.
            if (space > 0)
                lines[line.left(space)] = line.mid(space + 1);
        }
        old.close();
    }
    const QByteArray key = field(keyFor(server).toStdString());
    if (login)
        lines[key] = field(login->user) + ' ' + field(login->password);
    else
        lines.erase(key);

    QByteArray text;
    for (const auto& [k, v] : lines)
        text += k + ' ' + v + '\n';
    // The whole file is rewritten, created readable by the owner only.
    const Status written = writeWholeFile(fallbackFile(), text.toStdString(), NewFileAccess::OwnerOnly);
    if (!written)
        return "The " + (service_ == Service::Smtp ? std::string("SMTP") : std::string("FTP")) +
               " login could not be stored in " + fallbackFile().string() + ": " +
               (written.error == FileError::Other ? written.detail : fileErrorMessage(written));
    return {};
}

} // namespace fairlog
