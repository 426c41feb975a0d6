/*
 * Drives the Email Players screen. A selector spins through All Players, Single Player and the
 * flights, a name entry fills the player list, and clicked or dropped files collect as
 * attachments. send() checks the settings and the boxes, gathers and de-duplicates the recipients,
 * then hands a MimeMailSender to the Runner. The send runs off the screen thread, and its status
 * lines and final result are posted back through the Runner. Each state change ends in changed(),
 * and a shared alive_ flag, cleared by the destructor, makes late callbacks do nothing.
 */
#include "communication/EmailPlayers.h"

#include "communication/CredentialStore.h"
#include "communication/MimeMailSender.h"
#include "communication/Runner.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NetAccess.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "screens/ListEntry.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace fairlog {
namespace {

// Spinning up past this value wraps back to 0, "All Players", so the last flight the selector
// reaches is Flight 299.
constexpr int kHighestSelector = 300;

// Strips blanks, tabs and line ends from both ends; text made only of them gives an empty string.
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Lower-cases byte by byte so that addresses compare without regard to case.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// True for text that starts with a digit, or with "-", "+" or "." followed by a digit: "12" and
// "-3" count, while "-" alone and "A1" do not.
bool readsAsNumber(const std::string& s)
{
    return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) ||
                          ((s[0] == '-' || s[0] == '+' || s[0] == '.') && s.size() > 1 &&
                           std::isdigit(static_cast<unsigned char>(s[1]))));
}

} // namespace

// The certificate authorities start from FAIRLOG_CA_FILE; setTls can replace them before a send.
EmailPlayers::EmailPlayers(Workspace& ws, Dialogs& dialogs, Runner& runner, const CredentialStore* logins)
    : ws_(ws), dialogs_(dialogs), runner_(runner), logins_(logins), tls_{caFileFromEnvironment()},
      alive_(std::make_shared<bool>(true))
{
}

EmailPlayers::~EmailPlayers()
{
    *alive_ = false;
    // The alive flag is cleared first, so callbacks the Runner still delivers find it false and
    // leave the object alone; cancel then asks a running transfer to abort.
    cancel();
}

void EmailPlayers::changed()
{
    if (onChanged)
        onChanged();
}

void EmailPlayers::open()
{
    selector_ = 0;
    caption_ = "All Players";
    leaveNameEntry("XX");
}

void EmailPlayers::spinUp()
{
    // The caption follows the old value a: from 0 the selector reaches 1, "Single Player"; from 3
    // it reaches 4 and reads "Flight 3", so selector n shows Flight n-1.
    const int a = selector_;
    selector_ = a + 1;
    if (selector_ > kHighestSelector) {
        selector_ = 0;
        caption_ = "All Players";
    } else if (a == 0) {
        caption_ = "Single Player";
    } else {
        caption_ = "Flight " + std::to_string(a);
    }
    changed();
}

void EmailPlayers::spinDown()
{
    if (selector_ == 0)
        return; // below "All Players" the caption stays
    selector_ -= 1;
    // Uses the same captions as spinUp: going from 4 down to 3 shows "Flight 2".
    caption_ = selector_ == 0   ? "All Players"
               : selector_ == 1 ? "Single Player"
                                : "Flight " + std::to_string(selector_ - 1);
    changed();
}

void EmailPlayers::leaveNameEntry(const std::string& text)
{
    const std::string t = trim(text);
    // Empty text, or text that reads as a number, leaves the list as it was and fires no change.
    if (t.empty() || readsAsNumber(t))
        return;
    players_.clear();
    // The name is converted to the file's code page before matching; without a tournament file the
    // list stays empty, but onChanged still fires.
    if (ws_.hasTournamentFile())
        players_ = list_players(ws_, utf8ToCp1252(t), 0);
    changed();
}

void EmailPlayers::choosePlayer(int record)
{
    // Records count from 1; a number outside 1 to the player count is ignored and the previous
    // choice stays.
    if (record < 1 || record > count_players(ws_))
        return;
    // readPlayer loads the record into ws_.player, and the stored address is taken from there and
    // converted back to UTF-8.
    ws_.readPlayer(record);
    chosen_ = record;
    emailAddress = cp1252ToUtf8(ws_.player.email.trimmed());
    changed();
}

void EmailPlayers::addressDirectly(const std::string& address)
{
    selector_ = 1;
    caption_ = "Single Player";
    // -1 marks that no record holds the address; because it differs from 0, send() does not refuse
    // the send for lacking a chosen name.
    chosen_ = -1;
    const int count = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    // Addresses are compared trimmed and case-blind, and the first matching record wins; the
    // address itself is kept exactly as given.
    for (int i = 1; i <= count && chosen_ < 0; ++i)
        if (lower(cp1252ToUtf8(ws_.playerAt(i).email.trimmed())) == lower(trim(address)))
            chosen_ = i;
    emailAddress = address;
    changed();
}

std::vector<std::string> EmailPlayers::htmFiles() const
{
    // Lists only regular files matching *.htm, sorted by name without regard to case, and returns
    // their names without the folder.
    QDir dir(QString::fromStdString(ws_.dataDir().string()));
    std::vector<std::string> out;
    for (const QFileInfo& f :
         dir.entryInfoList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        out.push_back(f.fileName().toStdString());
    return out;
}

void EmailPlayers::clickHtmFile(const std::string& name)
{
    // The page is attached by its full path inside the data folder.
    attachments_.push_back((ws_.dataDir() / name).string());
    changed();
}

void EmailPlayers::dropFiles(const std::vector<std::string>& paths)
{
    // Anything that is not an existing regular file, such as a folder, is skipped; onChanged fires
    // even when nothing was added.
    for (const std::string& p : paths)
        if (QFileInfo(QString::fromStdString(p)).isFile())
            attachments_.push_back(p);
    changed();
}

void EmailPlayers::clickAttachment(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(attachments_.size()))
        return;
    attachments_.erase(attachments_.begin() + index);
    changed();
}

std::string EmailPlayers::recipientsOfWalk() const
{
    // Selector n picks flight n-1; with selector 0 the flight test below is skipped and every
    // player with an address qualifies.
    const int flight = selector_ - 1;
    std::string list;
    const int count = count_players(ws_);
    for (int i = 1; i <= count; ++i) {
        const Player p = ws_.playerAt(i);
        const std::string address = cp1252ToUtf8(p.email.trimmed());
        // An empty address sorts below "1" and is skipped, as is any address whose first character
        // sorts below "1".
        if (lower(address) < "1")
            continue;
        if (selector_ != 0 && p.flight != flight)
            continue;
        if (inCompetition && !p.in_competition.is("Y"))
            continue;
        list += "," + address;
    }
    return list;
}

bool EmailPlayers::send()
{
    // A second send while one is running is refused without a message.
    if (sending_)
        return false;
    const Settings& s = ws_.settings;
    const std::string server = cp1252ToUtf8(s.smtp_server.trimmed());
    const std::string from = cp1252ToUtf8(s.home_email.trimmed());
    if (server.empty()) {
        dialogs_.message("No SMTP Address in Default Settings");
        return false;
    }
    if (from.empty()) {
        dialogs_.message("No Email Address in Default Settings");
        return false;
    }
    // Without players to choose from, the typed address is the one to send to.
    const bool playerList = ws_.hasTournamentFile() && count_players(ws_) > 0;
    const bool typedAddress = singlePlayer() || !playerList;
    if (singlePlayer() && playerList && chosen_ == 0) {
        dialogs_.message("No Client Name Entered");
        return false;
    }
    if (typedAddress && trim(emailAddress).empty()) {
        dialogs_.message("Enter Player Email Address");
        return false;
    }
    if (holdsLineBreak(subject)) {
        dialogs_.message("The subject holds a line break. Type it on one line.", "Attention",
                         Dialogs::Icon::Warning);
        return false;
    }
    const std::string to = typedAddress ? emailAddress : recipientsOfWalk();
    std::vector<std::string> addresses;
    for (const std::string& address : splitRecipients(to)) {
        if (holdsControl(address)) {
            dialogs_.message("The address \"" + printableText(trim(address)) +
                                 "\" holds a line break. Correct it; nothing was sent.",
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
        if (std::none_of(addresses.begin(), addresses.end(),
                         [&](const std::string& a) { return lower(a) == lower(address); }))
            addresses.push_back(address);
    }
    // The question counts distinct addresses rather than players, and it is asked only for a whole
    // selection.
    if (!typedAddress && askBeforeSendingToMany && !addresses.empty()) {
        const std::size_t n = addresses.size();
        if (dialogs_.ask("Send to all " + std::to_string(n) + (n == 1 ? " player?" : " players?"),
                         "Attention", Dialogs::Buttons::YesNo,
                         Dialogs::Icon::Question) != Dialogs::Answer::Yes)
            return false;
    }

    const std::string trimmed = trim(message);
    // A message shorter than six characters after trimming, such as "hi", is replaced by the
    // default body.
    const std::string body = trimmed.size() < 6 ? std::string(kDefaultBody) : trimmed;
    auto mailer = std::make_shared<MimeMailSender>();
    for (const std::string& entry : attachments_)
        mailer->addAttachment(entry, contentIdFor(entry));
    mailer->setTls(tls_);
    mailer->setResponseTimeout(responseTimeout_);
    // A batch size above 0 set through setBatchSize wins over the settings.
    mailer->setBatchSize(batchSize_ > 0 ? batchSize_ : recipientsPerMessage(ws_.settings));
    mailer->setSaveSession(saveSession_, ws_.dataDir() / kSessionLogName);
    if (logins_) {
        // A stored login for this server is used when there is one; otherwise no login is set.
        if (const auto login = logins_->load(server))
            mailer->setLogin(login->user, login->password);
    }
    Settings copy = ws_.settings;
    const std::string fromName = org_title(copy);

    // Each send gets a fresh flag, so cancelling one send cannot stop a later one.
    cancel_ = std::make_shared<std::atomic_bool>(false);
    mailer->setCancelFlag(cancel_.get());
    std::weak_ptr<bool> alive = alive_;
    Runner& runner = runner_;
    // Status lines arrive on the worker thread; they are posted to the Runner and applied there
    // only while the object is still alive.
    mailer->setStatusUpdate([this, alive, &runner](const std::string& text, int) {
        runner.post([this, alive, text] {
            if (alive.lock() && *alive.lock()) {
                status_ = text;
                changed();
            }
        });
    });
    sending_ = true;
    lastSent_ = false;
    // Holds the recipient text as it was built, before splitting and de-duplication.
    lastRecipients_ = to;
    status_.clear();
    changed();
    // The result is shared between the worker job, which writes it, and the completion callback,
    // which reads it after the job ends.
    auto ok = std::make_shared<bool>(false);
    // The cancel flag lives as long as the send that reads it.
    runner_.run([mailer, ok, cancel = cancel_, server, fromName, from, to, subj = subject,
                 body] { *ok = mailer->sendEmail(server, fromName, from, to, subj, body); },
                [this, alive, mailer, ok] {
                    // A completion that arrives after destruction does nothing.
                    if (!alive.lock() || !*alive.lock())
                        return;
                    sending_ = false;
                    lastSent_ = *ok;
                    status_ = mailer->lastStatus();
                    // Only a message the server took is cleared away.
                    if (lastSent_) {
                        attachments_.clear();
                        message.clear();
                    }
                    changed();
                    // A problem writing the session log is shown after the result, whether or not
                    // the message went out.
                    if (!mailer->sessionLogError().empty())
                        dialogs_.message(mailer->sessionLogError(), "Attention", Dialogs::Icon::Warning);
                });
    return true;
}

void EmailPlayers::cancel()
{
    // Before the first send there is no flag, and nothing happens.
    if (cancel_)
        cancel_->store(true);
}

std::string EmailPlayers::tip(int n)
{
    static const char* tips[] = {"",
                                 " Enter up to 5 letters of the player's name",
                                 " Select player",
                                 " Enter player's email address",
                                 " Subject of communication",
                                 " Enter message",
                                 " Send via email",
                                 " Paste HTML or enter regular text from clipboard",
                                 " Sends only to players that are in competition",
                                 " Select single, all, or by league",
                                 " Click or drag to bottom list to send as file attachment",
                                 " Email file attachments "};
    // Entry 0 is empty; numbers outside 1 to 11 give an empty tip.
    return n >= 1 && n <= 11 ? tips[n] : std::string();
}

} // namespace fairlog
