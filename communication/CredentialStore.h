#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace fairlog {

// The user name and password of a server.
struct ServerLogin {
    std::string user;
    std::string password;
    bool empty() const { return user.empty() && password.empty(); }
};

// Keeps the SMTP and FTP logins out of the data folder: in the desktop
// keyring when one runs, otherwise in a file only the user may read (0600) in
// the user's configuration folder, one for each service. Keyed by the
// server box's text.
class CredentialStore {
public:
    enum class Service { Smtp, Ftp };

    // `configDir` is where the fallback file lives; by default
    // $XDG_CONFIG_HOME/fairlog (~/.config/fairlog).
    explicit CredentialStore(std::filesystem::path configDir = defaultConfigDir(),
                             Service service = Service::Smtp);
    static CredentialStore forFtp() { return CredentialStore(defaultConfigDir(), Service::Ftp); }

    static std::filesystem::path defaultConfigDir();

    // True when a keyring service answers on the session bus. Decided without
    // waiting: no session bus means no keyring.
    static bool keyringRuns();

    Service service() const { return service_; }

    std::optional<ServerLogin> load(const std::string& server) const;
    // Stores (or, for an empty login, forgets) the login. Returns an error
    // text for the user, empty on success.
    std::string save(const std::string& server, const ServerLogin& login) const;

    std::filesystem::path fallbackFile() const
    {
        return configDir_ / (service_ == Service::Smtp ? "smtp-logins" : "ftp-logins");
    }

private:
    std::optional<ServerLogin> loadFromFile(const std::string& server) const;
    std::string saveToFile(const std::string& server, const ServerLogin* login) const;
    QString keyringService() const;

    std::filesystem::path configDir_;
    Service service_ = Service::Smtp;
};

} // namespace fairlog
