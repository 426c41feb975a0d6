#pragma once

#include <array>
#include <string>

namespace fairlog {

class Dialogs;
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
    std::string ftpPassword;
    std::string ftpPort;
};

// The settings screen's logic: fills the boxes from the settings record and
// writes them back on save. Nothing is written until save().
class ProgramSettings {
public:
    ProgramSettings(Workspace& ws, Dialogs& dialogs, const MailAccountLookup& mail, Random& random);

    // Loads the boxes; fills blank mail boxes from the platform's account.
    void open();

    SettingsBoxes boxes;

    // Read-only caption of the "Net Access" tab: the organisation name and a space.
    std::string netAccessCaption() const;

    void leaveStartTime();
    // Index 0..5 of the quota boxes; the four from par onwards lose their sign.
    void leaveQuotaBox(int index);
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
    void rescaleHandicaps(int oldMen, int newMen, int oldLadies, int newLadies);
    void recomputeHandicaps();

    Workspace& ws_;
    Dialogs& dialogs_;
    const MailAccountLookup& mail_;
    Random& random_;
    int openedMenPct_ = 100;
    int openedLadiesPct_ = 100;
    bool openedWhs_ = false;
};

} // namespace fairlog
