#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace fairlog {

// The SMTP user name and password of a server.
struct SmtpLogin {
    std::string user;
    std::string password;
    bool empty() const { return user.empty() && password.empty(); }
};

// Where the SMTP logins are kept, out of the data folder, keyed by the SMTP
// server box's text.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<SmtpLogin> load(const std::string& server) const = 0;
    // Stores (or, for an empty login, forgets) the login. Returns an error
    // text for the user, empty on success.
    virtual std::string save(const std::string& server, const SmtpLogin& login) const = 0;
};

// The store of the user's desktop: the keyring when one runs, otherwise a
// file only the user may read (0600) in the user's configuration folder.
class SystemCredentialStore : public CredentialStore {
public:
    // `configDir` is where the fallback file lives; by default
    // $XDG_CONFIG_HOME/fairlog (~/.config/fairlog).
    explicit SystemCredentialStore(std::filesystem::path configDir = defaultConfigDir());

    static std::filesystem::path defaultConfigDir();

    // True when a keyring service answers on the session bus. Decided without
    // waiting: no session bus means no keyring.
    static bool keyringRuns();

    std::optional<SmtpLogin> load(const std::string& server) const override;
    std::string save(const std::string& server, const SmtpLogin& login) const override;

    std::filesystem::path fallbackFile() const { return configDir_ / "smtp-logins"; }

private:
    std::optional<SmtpLogin> loadFromFile(const std::string& server) const;
    std::string saveToFile(const std::string& server, const SmtpLogin* login) const;

    std::filesystem::path configDir_;
};

} // namespace fairlog
