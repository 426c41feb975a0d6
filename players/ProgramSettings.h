#pragma once

#include "data/NetAccess.h"
#include "data/Status.h"
#include "screens/NumberRule.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fairlog {

class Dialogs;
struct Player;
class MailAccountLookup;
class Random;
class Workspace;

// What the boxes of the "Program and Tournament Settings" screen hold. Texts
// are UTF-8 as typed; the check boxes and the tie-break option as chosen.
struct SettingsBoxes {
    std::string organisation;
    std::string menPct;
    std::string ladiesPct;
    std::string startTime;
    std::string increment;
    bool helpTips = false;
    bool allowStats = false;
    bool calcHandicaps = false;
    bool groupNines = false;
    char retroMethod = 'R';           // 'R', 'G' or 'H'
    bool worldHandicapSystem = false; // "Handicap Method": World Handicap System, else the legacy method
    std::string lowestScores;
    std::string hiddenMultiplier;
    std::array<std::string, 6> hiddenHoles; // three front nine, three back nine
    std::array<std::string, 6> quota;       // double bogey, bogey, par, birdie, eagle, double eagle
    std::string quotaWorse;                 // triple bogey or worse
    std::string homeEmail;
    std::string smtpServer;
    std::string ftpServer;
    std::string ftpUser;
    std::string ftpPassword; // kept outside the data folder (the form's credential store)
    std::string ftpPort;
    TlsUse ftpTls = TlsUse::IfOffered; // "Use TLS"
    std::string recipientsPerMessage;
    bool operator==(const SettingsBoxes&) const = default;
};

// The number boxes of the settings screen; `index` tells the six hidden
// holes (0-2 front nine, 3-5 back nine) and the six quota boxes apart.
struct SettingBox {
    enum class Kind {
        MenPct,
        LadiesPct,
        StartTime,
        Increment,
        LowestScores,
        Multiplier,
        HiddenHole,
        Quota,
        QuotaWorse,
        FtpPort,
        RecipientsPerMessage,
    };
    Kind kind = Kind::MenPct;
    int index = 0;
    bool operator==(const SettingBox&) const = default;
};

// The settings screen's logic: fills the boxes from the settings record and
// writes them back on save. Nothing is written until save().
class ProgramSettings {
public:
    ProgramSettings(Workspace& ws, Dialogs& dialogs, const MailAccountLookup& mail, Random& random);

    // Loads the boxes; fills blank mail boxes from the platform's account.
    // The FTP password box shows `keptFtpPassword` (the one kept outside the
    // data folder) unless the record still holds one.
    void open(const std::string& keptFtpPassword = {});

    SettingsBoxes boxes;

    // Read-only caption of the "Net Access" tab: the organisation name and a space.
    std::string netAccessCaption() const;
    // A note on the "Net Access" tab when the mail boxes are blank and the
    // platform names no mail account; empty otherwise. A note rather than a
    // message box, so opening the screen is never interrupted by it.
    const std::string& mailNote() const { return mailNote_; }
    // A note on the "Net Access" tab while the folder has no "Use TLS" choice
    // stored and the screen has not made one; empty otherwise.
    std::string tlsNote() const;
    // Save stores the FTP password in the record only when it could not be
    // kept outside the data folder (the form says so); blank otherwise.
    bool ftpPasswordStaysInRecord = false;

    // What a number box accepts, shown beside it ("1 to 100").
    static NumberRule rule(SettingBox box);
    static std::string rangeHint(SettingBox box);
    // Why the value of a number box cannot be stored; empty when it can.
    // Leaving a box with such a value beeps; "Sa&ve" refuses it.
    std::string boxProblem(SettingBox box) const;
    // Checks a box as it is left.
    void leaveBox(SettingBox box);
    // The box "Sa&ve" last refused over, for the cursor and its tab.
    std::optional<SettingBox> problemBox() const { return problemBox_; }

    // Checks every box as "Sa&ve" does (telling the first problem); true
    // when save() would store them.
    bool checkBoxesBeforeSaving() { return checkBoxes(); }
    // The SMTP server box as the screen opened.
    const std::string& openedSmtpServer() const { return opened_.smtpServer; }

    // Whether any box differs from what the screen opened with.
    bool changed() const { return !(boxes == opened_); }
    // The window's close box: with changes, asks "Save Entries?". True when
    // the user wants them saved (as "Sa&ve" does), false to leave without.
    bool saveOnClose();

    // Shows the start time that will be stored (345 -> 03:45 PM).
    void leaveStartTime();
    // Index 0..5 of the quota boxes; the four from par onwards lose their sign.
    void leaveQuotaBox(int index);
    // With all six quota boxes at 0 the runs count the Stableford table;
    // this says so and shows it. Empty while any box holds a value.
    std::string quotaTableNote() const;
    // What a tie-break letter ("R", "G", "H") means, in a few words.
    static std::string tieBreakMeaning(char method);
    // "Calculate Handicaps" switched off unticks " Group 9-Hole Scores", which
    // can be ticked only while handicaps are calculated.
    void setCalcHandicaps(bool on);
    void setGroupNines(bool on);
    bool groupNinesEnabled() const { return boxes.calcHandicaps; }
    // "&Random Selection": three holes 1-9 and three 10-18, each set ascending.
    void randomSelection();
    // "Sa&ve": writes the settings record in the screen's order. A changed
    // handicap method asks whether every player's course handicap is to be
    // worked out again from the index now. False when the record could not be
    // written (the user has been told; the screen stays).
    bool save();

private:
    Status rescaleHandicaps(int oldMen, int newMen, int oldLadies, int newLadies);
    void recomputeHandicaps();
    void netsFollowHandicap(Player& p) const;
    std::string& textOf(SettingBox box);
    // Notes or clears a box's problem; true when its value may be stored.
    bool checkBox(SettingBox box);
    // Before saving: tells the first box whose value cannot be stored.
    bool checkBoxes();

    Workspace& ws_;
    Dialogs& dialogs_;
    const MailAccountLookup& mail_;
    Random& random_;
    int openedMenPct_ = 100;
    int openedLadiesPct_ = 100;
    bool openedWhs_ = false;
    bool tlsChosen_ = false;
    SettingsBoxes opened_;
    std::string mailNote_;
    std::vector<std::pair<SettingBox, std::string>> problems_;
    std::optional<SettingBox> problemBox_;
};

} // namespace fairlog
