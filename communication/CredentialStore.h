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

// Keeps SMTP logins out of the data folder: in the desktop keyring when one
// runs, otherwise in a file only the user may read (0600) in the user's
// configuration folder. Keyed by the SMTP server box's text.
class CredentialStore {
public:
    // `configDir` is where the fallback file lives; by default
    // $XDG_CONFIG_HOME/fairlog (~/.config/fairlog).
    explicit CredentialStore(std::filesystem::path configDir = defaultConfigDir());

    static std::filesystem::path defaultConfigDir();

    // True when a keyring service answers on the session bus. Decided without
    // waiting: no session bus means no keyring.
    static bool keyringRuns();

    std::optional<SmtpLogin> load(const std::string& server) const;
    // Stores (or, for an empty login, forgets) the login. Returns an error
    // text for the user, empty on success.
    std::string save(const std::string& server, const SmtpLogin& login) const;

    std::filesystem::path fallbackFile() const { return configDir_ / "smtp-logins"; }

private:
    std::optional<SmtpLogin> loadFromFile(const std::string& server) const;
    std::string saveToFile(const std::string& server, const SmtpLogin* login) const;

    std::filesystem::path configDir_;
};

} // namespace fairlog
