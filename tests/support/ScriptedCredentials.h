#pragma once

#include "communication/CredentialStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fairlog::test {

// A login store with the logins a test gives it: load() answers from them and
// notes the server asked for; save() keeps what it is given, or says
// `refusal` when the test sets one.
class ScriptedCredentials : public CredentialStore {
public:
    mutable std::map<std::string, ServerLogin> logins;
    mutable std::vector<std::string> asked;
    std::string refusal;

    std::optional<ServerLogin> load(const std::string& server) const override
    {
        asked.push_back(server);
        const auto it = logins.find(server);
        return it == logins.end() ? std::nullopt : std::optional<ServerLogin>(it->second);
    }
    std::string save(const std::string& server, const ServerLogin& login) const override
    {
        if (!refusal.empty())
            return refusal;
        if (login.empty())
            logins.erase(server);
        else
            logins[server] = login;
        return {};
    }
};

} // namespace fairlog::test
