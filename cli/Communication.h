#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairlog::cli {

// fairlog-cli mail: sends as the e-mail screen's Send does and prints the
// final status; 0 only when the server took the message ("Mail Sent").
int runMail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// fairlog-cli ftp: one FTP command with the settings' server and login.
int runFtp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// fairlog-cli backup / restore: copies the three files, no questions; 0 on "Done!".
int runBackup(const std::vector<std::string>& args, bool restore, std::ostream& out, std::ostream& err);

extern const char* const kCommunicationUsage;

} // namespace fairlog::cli
