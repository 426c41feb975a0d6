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

// Where the logins of one service (the SMTP login, or the FTP password) are
// kept, out of the data folder, keyed by the server box's text.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<ServerLogin> load(const std::string& server) const = 0;
    // Stores (or, for an empty login, forgets) the login. Returns an error
    // text for the user, empty on success.
    virtual std::string save(const std::string& server, const ServerLogin& login) const = 0;
};

// The store of the user's desktop: the keyring when one runs, otherwise a
// file only the user may read (0600) in the user's configuration folder, one
// for each service.
class SystemCredentialStore : public CredentialStore {
public:
    enum class Service { Smtp, Ftp };

    // `configDir` is where the fallback file lives; by default
    // $XDG_CONFIG_HOME/fairlog (~/.config/fairlog).
    explicit SystemCredentialStore(std::filesystem::path configDir = defaultConfigDir(),
                                   Service service = Service::Smtp);
    static SystemCredentialStore forFtp() { return SystemCredentialStore(defaultConfigDir(), Service::Ftp); }

    static std::filesystem::path defaultConfigDir();

    // True when a keyring service answers on the session bus. Decided without
    // waiting: no session bus means no keyring.
    static bool keyringRuns();

    std::optional<ServerLogin> load(const std::string& server) const override;
    std::string save(const std::string& server, const ServerLogin& login) const override;

    Service service() const { return service_; }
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
