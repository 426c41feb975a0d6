#pragma once

#include "communication/CurlSupport.h"
#include "screens/ListEntry.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fairlog {

class CredentialStore;
class Dialogs;
class Runner;
class Workspace;

// "Email Players": one message, with the chosen files attached, to one
// player, the players of one flight, or every player with an address. The
// send runs through the Runner (a worker thread on the screen), so the
// screen stays live; status() follows the sender's progress.
class EmailPlayers {
public:
    EmailPlayers(Workspace& ws, Dialogs& dialogs, Runner& runner, const CredentialStore* logins = nullptr);
    ~EmailPlayers();

    // Fills the player list and the page list; the selector on "All Players".
    void open();

    // Recipient selector: 0 "All Players", 1 "Single Player", n "Flight n-1".
    int selector() const { return selector_; }
    std::string selectorCaption() const { return caption_; }
    void spinUp();
    void spinDown();
    bool singlePlayer() const { return selector_ == 1; }
    bool inCompetition = false;

    // Up to 5 letters of a last name; refills the player list.
    void leaveNameEntry(const std::string& text);
    const std::vector<ListEntry>& players() const { return players_; }
    // Reads the player's record and puts the address in the address box.
    void choosePlayer(int record);
    int chosenPlayer() const { return chosen_; }
    // Single Player with an address given straight away (the command line):
    // the player of that address when there is one.
    void addressDirectly(const std::string& address);

    std::string emailAddress;
    std::string subject;
    std::string message;

    // The paste button: the clipboard's text replaces the message.
    void paste(const std::string& clipboardText) { message = clipboardText; }

    // The "*.htm" pages of the data folder; clicking one attaches it.
    std::vector<std::string> htmFiles() const;
    void clickHtmFile(const std::string& name);
    const std::vector<std::string>& attachments() const { return attachments_; }
    // Files dropped from the desktop (folders are left out).
    void dropFiles(const std::vector<std::string>& paths);
    // Clicking an attachment takes it off the list.
    void clickAttachment(int index);

    // Send: checks, composes and starts the send; false when a check refused
    // it (the user has been told), the user would not send to the whole
    // selection, or a send is already running. The address typed in "Email
    // Address" is used with "Single Player", or when the file has no players;
    // "All Players" and a flight first ask "Send to all 40 players?".
    bool send();
    // Whether Send asks before mailing a whole selection (the command line
    // names its recipients itself and is not asked).
    bool askBeforeSendingToMany = true;
    // Recipients per message; the settings' "Recipients per message" unless
    // given here (the command line's --batch).
    void setBatchSize(int recipients) { batchSize_ = recipients; }
    bool sending() const { return sending_; }
    // Exit while sending: aborts the send.
    void cancel();
    const std::string& status() const { return status_; }
    // True once the last send ended with the server accepting the message.
    bool lastSent() const { return lastSent_; }
    // The addresses of the last send, as handed to the sender.
    const std::string& lastRecipients() const { return lastRecipients_; }

    // Authorities for the server's certificate (a club CA, or the tests').
    void setTls(TlsOptions tls) { tls_ = std::move(tls); }
    // Keep "session.txt" in the data folder with what each send says.
    void setSaveSession(bool on) { saveSession_ = on; }
    // How long to wait for the server to answer, in seconds.
    void setResponseTimeout(int seconds) { responseTimeout_ = seconds; }

    // Called whenever the status, the lists or the boxes changed.
    std::function<void()> onChanged;

    // The help tip of number n (1 to 11).
    static std::string tip(int n);

private:
    void changed();
    std::string recipientsOfWalk() const;

    Workspace& ws_;
    Dialogs& dialogs_;
    Runner& runner_;
    const CredentialStore* logins_;
    int selector_ = 0;
    std::string caption_ = "All Players";
    std::vector<ListEntry> players_;
    int chosen_ = 0;
    std::vector<std::string> attachments_;
    bool sending_ = false;
    bool lastSent_ = false;
    std::string status_;
    std::string lastRecipients_;
    TlsOptions tls_;
    int responseTimeout_ = 25;
    int batchSize_ = 0;
    bool saveSession_ = false;
    std::shared_ptr<std::atomic_bool> cancel_;
    std::shared_ptr<bool> alive_;
};

inline constexpr const char* kDefaultBody = "Tournament information in attachment";

} // namespace fairlog
