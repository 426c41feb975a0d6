#pragma once

#include <string>

namespace fairlog {

struct Settings;

// The settings of the "Net Access" tab that live in the settings record's
// formerly reserved bytes: whether FTP uses TLS, and how many recipients
// one mail message goes to.

enum class TlsUse {
    Required,  // no login without TLS; implicit TLS for "ftps://" or port 990
    IfOffered, // TLS when the server offers it, else the login goes in the clear
    Never,     // plain FTP
};

// The choice stored; a record with none (every folder made before the choice
// existed, or written by another tool) reads as IfOffered.
TlsUse tlsUseOf(const Settings& settings);
// False while the record holds no choice: the tab then says that the
// password may travel unencrypted.
bool tlsUseChosen(const Settings& settings);
void setTlsUse(Settings& settings, TlsUse use);

// "Required", "If offered", "Never".
std::string tlsUseCaption(TlsUse use);

inline constexpr int kDefaultRecipientsPerMessage = 25;
inline constexpr int kMostRecipientsPerMessage = 500;

// The recipients per message stored: 1 to 500, else 25.
int recipientsPerMessage(const Settings& settings);

} // namespace fairlog
