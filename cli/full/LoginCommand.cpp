/*
 * Runs the "login" command, which stores or forgets the SMTP or FTP login of the server named in
 * the settings. The password is read without echo and saved through SystemCredentialStore, keyed
 * by the server text. For FTP, the user name is written back to the settings and the password
 * there is blanked. A copy of the settings taken beforehand restores the in-memory record when the
 * settings file cannot be written.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "communication/CredentialStore.h"
#include "communication/CurlSupport.h"
#include "communication/FtpTransfer.h"
#include "data/CodePage.h"
#include "data/RecordCodec.h"
#include "data/Status.h"
#include "data/UserSession.h"

#include <iostream>
#include <ostream>
#include <string>

namespace fairlog::cli {
namespace {

std::string whereKept(const SystemCredentialStore& store)
{
    // keyringRuns is asked again at call time, the same test save uses, so the message names the
    // place save chose.
    return SystemCredentialStore::keyringRuns() ? std::string("the desktop keyring")
                                                : store.fallbackFile().string() + " (readable by you alone)";
}

int runLogin(const Invocation& call)
{
    const std::vector<std::string>& words = call.args.words;
    // Exactly one word, smtp or ftp, is accepted.
    if (words.size() != 1 || (words[0] != "smtp" && words[0] != "ftp"))
        return call.usageError("say which login: smtp or ftp");
    const bool smtp = words[0] == "smtp";
    const std::string kind = smtp ? "SMTP" : "FTP";
    if (call.args.has("--forget") && call.args.has("--user"))
        return call.usageError("--forget takes no --user");

    CommandFolder folder = openDataFolder(call);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    Settings& s = ws.settings;
    // The trimmed server box text, converted from code page 1252, is the key of the stored login.
    const std::string server = cp1252ToUtf8((smtp ? s.smtp_server : s.ftp_server).trimmed());
    if (server.empty())
        return call.refuse("no " + kind + " server in the settings; enter it under Default Settings first");
    const SystemCredentialStore store(SystemCredentialStore::defaultConfigDir(),
                                      smtp ? SystemCredentialStore::Service::Smtp
                                           : SystemCredentialStore::Service::Ftp);
    // The copy restores the record after a failed write and shows whether anything changed.
    const Settings before = s;

    if (call.args.has("--forget")) {
        // Saving an empty login forgets it, in the keyring or the fallback file.
        if (const std::string problem = store.save(server, {}); !problem.empty())
            return call.refuse(problem);
        // Nor does a password stay in the settings file.
        if (!smtp && !s.ftp_password.isBlank()) {
            s.ftp_password = "";
            if (const Status written = ws.writeSettings(); !written) {
                // The in-memory settings go back to match the file that could not be rewritten.
                s = before;
                return call.refuse("the FTP password could not be blanked in the settings file: " +
                                   fileErrorMessage(written));
            }
        }
        call.out << "The " << kind << " login for " << server << " is forgotten.\n";
        return 0;
    }

    // The user name comes from --user; otherwise FTP takes the settings' ftp_user, and SMTP takes
    // the stored login's user, then the settings' home_email.
    std::string user = call.args.text("--user");
    if (user.empty() && !smtp)
        user = cp1252ToUtf8(s.ftp_user.trimmed());
    if (user.empty() && smtp) {
        const auto kept = store.load(server);
        user = kept && !kept->user.empty() ? kept->user : cp1252ToUtf8(s.home_email.trimmed());
    }
    if (user.empty())
        return call.usageError("no user name in the settings; give --user NAME");
    if (holdsControl(user))
        return call.usageError("--user holds a control character");
    // An FTP user name must fit the size the settings' ftp_user field reports, as it is written
    // there below.
    if (!smtp && user.size() > s.ftp_user.size())
        return call.usageError("--user takes at most " + std::to_string(s.ftp_user.size()) +
                               " characters for FTP");
    // The check runs for both kinds but refuses only an FTP user name, since only that one goes
    // into the settings.
    if (const std::string problem = unstorableText("--user", user); !smtp && !problem.empty())
        return call.usageError(problem);

    const std::string password = readUnshownLine(call.err, "Password of " + user + " at " + server + ": ");
    // An empty line from the terminal stores nothing, so an accidental Enter cannot blank a kept
    // login.
    if (password.empty())
        return call.refuse("no password given; nothing was stored");
    if (holdsControl(password))
        return call.refuse("the password holds a control character; nothing was stored");
    // The password is saved before the settings are touched; a failed save leaves the settings as
    // they were.
    if (const std::string problem = store.save(server, {user, password}); !problem.empty())
        return call.refuse(problem);
    if (!smtp) {
        // The user name lives in the settings, the password never does.
        s.ftp_user = utf8ToCp1252(user);
        s.ftp_password = "";
        // The settings file is written only when the encoded record differs: the same user with an
        // already blank password writes nothing.
        if (encode(s) != encode(before)) {
            if (const Status written = ws.writeSettings(); !written) {
                s = before;
                return call.refuse("the login is kept, but the settings file could not be written: " +
                                   fileErrorMessage(written));
            }
        }
    }
    call.out << "The " << kind << " login of " << user << " for " << server << " is kept in "
             << whereKept(store) << ".\n";
    return 0;
}

} // namespace

// The login command: --data is required, and --forget cannot be combined with --user.
const Command kLoginCommand = {
    "login",
    "keep the SMTP or FTP login for the settings' server outside the data folder (the desktop keyring, or "
    "a file readable by you alone); the password is read from the terminal without echo, or from standard "
    "input; the user name is --user, or the one the settings name; --forget removes it",
    {
        text("--data", "DIR").require(),
        text("--user", "NAME"),
        flag("--forget"),
    },
    "smtp|ftp",
    Command::Needs::Core, // the keyring is reached through Qt's event loop
    runLogin,
};

} // namespace fairlog::cli
