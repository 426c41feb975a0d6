/*
 * Backs the settings screen. open() copies the settings record into SettingsBoxes as text, putting
 * defaults in place of unset values, and keeps a copy in opened_ so later calls can tell what the
 * user changed. The screen edits boxes directly and calls the leave and set helpers as boxes lose
 * focus or are ticked. save() checks every box, asks its questions, writes the record (restoring
 * it in memory if the write fails), and only then rescales or recomputes player handicaps through
 * AllPlayers, which saves every player at once before the indexes are rebuilt.
 */
#include "players/ProgramSettings.h"

#include "data/AllPlayers.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/TimeText.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapMethod.h"
#include "scoring/Retro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fairlog {
namespace {

std::string wholeText(long v)
{
    return std::to_string(v);
}

// Zero becomes an empty box: 0 gives "", 4 gives "4".
std::string blankIfZero(long v)
{
    return v == 0 ? std::string() : wholeText(v);
}

// Fixed-width record text, trimmed and converted from Windows-1252 to UTF-8 for display.
template <std::size_t N>
std::string shown(const FixedText<N>& field)
{
    return cp1252ToUtf8(field.trimmed());
}

// The reverse of shown: the UTF-8 box text is converted to Windows-1252 and trimmed before it is
// set into the record field.
template <std::size_t N>
void store(FixedText<N>& field, const std::string& utf8)
{
    field.set(FixedText<256>(utf8ToCp1252(utf8)).trimmed());
}

} // namespace

ProgramSettings::ProgramSettings(Workspace& ws, Dialogs& dialogs, const MailAccountLookup& mail,
                                 Random& random)
    : ws_(ws), dialogs_(dialogs), mail_(mail), random_(random)
{
}

void ProgramSettings::open(const std::string& keptFtpPassword)
{
    const Settings& s = ws_.settings;
    SettingsBoxes b;
    b.organisation = organisationText(s.organisation_name);
    // A percentage of 0 or below shows as 100. The opened percentages are parsed back from the box
    // text, so save() compares against what was shown. For example, a stored 0 opens as 100, and
    // saving 100 asks no rescale question.
    b.menPct = wholeText(s.men_pct > 0 ? s.men_pct : 100);
    b.ladiesPct = wholeText(s.ladies_pct > 0 ? s.ladies_pct : 100);
    openedMenPct_ = wholeNumber(b.menPct);
    openedLadiesPct_ = wholeNumber(b.ladiesPct);
    b.startTime = s.start_time > 0 ? minutes_to_time(s.start_time) : std::string();
    // An unset tee interval shows 7.5, and an unset start time shows blank.
    b.increment = s.tee_interval > 0 ? floatText(s.tee_interval) : std::string("7.5");
    b.helpTips = s.help_tips.is("Y");
    b.allowStats = s.allow_stats.is("Y");
    b.calcHandicaps = s.calc_handicaps.is("Y");
    // Group nines shows ticked only while handicaps are calculated, as setGroupNines enforces.
    b.groupNines = b.calcHandicaps && s.group_nines.is("Y");
    // Any stored tie-break letter other than G or H shows as R.
    b.retroMethod = s.retro_method.is("G") ? 'G' : s.retro_method.is("H") ? 'H' : 'R';
    b.worldHandicapSystem = handicap::methodKind(s) == handicap::MethodKind::Whs;
    openedWhs_ = b.worldHandicapSystem;
    b.hiddenMultiplier = s.hidden_multiplier != 0 ? floatText(s.hidden_multiplier) : std::string();
    for (std::size_t i = 0; i < 6; ++i)
        b.hiddenHoles[i] = blankIfZero(s.hidden_holes[i]);
    // 0 shows as 0, so the box always shows what is stored.
    b.lowestScores = wholeText(std::max<int>(s.lowest_scores, 0));
    for (std::size_t i = 0; i < 6; ++i)
        b.quota[i] = blankIfZero(s.quota_values[i]);
    b.quotaWorse = s.quota_worse != 0 ? wholeText(roundHalfEven(s.quota_worse)) : std::string();
    b.homeEmail = shown(s.home_email);
    b.smtpServer = shown(s.smtp_server);
    b.ftpServer = shown(s.ftp_server);
    b.ftpUser = shown(s.ftp_user);
    // A password still held in the record wins over the one kept outside the data folder.
    b.ftpPassword = s.ftp_password.isBlank() ? keptFtpPassword : shown(s.ftp_password);
    // The port field is signed 16-bit. The unsigned cast shows ports above 32767 as stored (a
    // field holding -1 shows 65535), and 0 shows the default 21.
    b.ftpPort = wholeText(s.ftp_port != 0 ? static_cast<std::uint16_t>(s.ftp_port) : 21); // ports up to 65535
    b.ftpTls = tlsUseOf(s);
    // Whether the record already holds a TLS choice; tlsNote and save() depend on it.
    tlsChosen_ = tlsUseChosen(s);
    b.recipientsPerMessage = wholeText(recipientsPerMessage(s));
    boxes = b;
    problems_.clear();
    problemBox_.reset();
    mailNote_.clear();

    // Only blank mail boxes are filled from the platform's default account. This happens before
    // opened_ is taken, so the filled values count as opened and do not by themselves make
    // changed() true.
    if (s.smtp_server.isBlank() || s.home_email.isBlank()) {
        const auto account = mail_.defaultAccount();
        if (!account) {
            mailNote_ = "Unable to Find Email Addresses. Enter Manually";
        } else {
            if (s.home_email.isBlank())
                boxes.homeEmail = account->address;
            if (s.smtp_server.isBlank())
                boxes.smtpServer = account->smtpServer;
        }
    }
    opened_ = boxes;
}

std::string ProgramSettings::tlsNote() const
{
    // Empty once the record has a choice or the user has changed the box.
    if (tlsChosen_ || boxes.ftpTls != opened_.ftpTls)
        return {};
    return "No \"Use TLS\" choice is stored for this data folder: with \"If offered\" the FTP password may "
           "travel unencrypted to a server without TLS.";
}

std::string ProgramSettings::netAccessCaption() const
{
    // org_title works on a copy, so the workspace settings are left as they are.
    Settings copy = ws_.settings;
    return org_title(copy) + " ";
}

void ProgramSettings::leaveStartTime()
{
    // The box is rewritten only when tidyStartTime can read it; otherwise the typed text stays for
    // leaveBox to check.
    if (const auto shownTime = tidyStartTime(boxes.startTime))
        boxes.startTime = *shownTime;
    leaveBox({SettingBox::Kind::StartTime, 0});
}

void ProgramSettings::leaveQuotaBox(int index)
{
    // Leaving par or a later box rewrites all four as the absolute value of their leading number:
    // "-3" becomes "3", and "0" becomes "". Double bogey and bogey keep their sign.
    if (index < 2 || index > 5)
        return;
    for (std::size_t i = 2; i < 6; ++i)
        boxes.quota[i] = blankIfZero(std::labs(static_cast<long>(leadingNumber(boxes.quota[i]))));
}

std::string ProgramSettings::quotaTableNote() const
{
    for (const std::string& box : boxes.quota)
        if (leadingNumber(box) != 0)
            return {};
    return "All six are 0, so the Stableford table counts: Double Bogey 0, Bogey 1, Par 2, Birdie 3, "
           "Eagle 4, Double Eagle 5";
}

std::string ProgramSettings::tieBreakMeaning(char method)
{
    switch (method) {
    case 'R': return "last holes first, one by one (the standard)";
    case 'G': return "totals of the last 9, 6, 3 and 1 holes";
    case 'H': return "hardest holes first, by handicap rank";
    default: return {};
    }
}

void ProgramSettings::setCalcHandicaps(bool on)
{
    boxes.calcHandicaps = on;
    if (!on)
        boxes.groupNines = false;
}

void ProgramSettings::setGroupNines(bool on)
{
    boxes.groupNines = on && groupNinesEnabled();
}

void ProgramSettings::randomSelection()
{
    // Draws three different values, retrying on a repeat, sorts them and writes them to
    // hiddenHoles[at..at+2]. The range must offer at least three values.
    auto draw = [this](int lo, int hi, std::size_t at) {
        std::array<int, 3> picked{};
        for (std::size_t k = 0; k < 3; ++k) {
            int v = 0;
            do
                v = random_.uniform(lo, hi);
            while (std::find(picked.begin(), picked.begin() + static_cast<long>(k), v) !=
                   picked.begin() + static_cast<long>(k));
            picked[k] = v;
        }
        std::sort(picked.begin(), picked.end());
        for (std::size_t k = 0; k < 3; ++k)
            boxes.hiddenHoles[at + k] = std::to_string(picked[k]);
    };
    draw(1, 9, 0);
    draw(10, 18, 3);
}

// Moves each player's handicap from the old to the new percentage for his sex, saves the whole
// player file once, then rebuilds the indexes. A load or save failure is returned before the
// indexes are touched.
Status ProgramSettings::rescaleHandicaps(int oldMen, int newMen, int oldLadies, int newLadies)
{
    BusyGuard busy(dialogs_);
    // Every handicap at once, as one whole file: all of them or none.
    AllPlayers all(ws_);
    if (!all.status())
        return all.status();
    for (Player& p : all) {
        // Sex 1 takes the ladies' percentages; any other value takes the men's.
        const bool lady = p.sex == 1;
        const int from = lady ? oldLadies : oldMen;
        const int to = lady ? newLadies : newMen;
        if (from == 0)
            continue; // nothing to scale from; leave the handicap alone
        const int h = handicap::change_allowance(p.handicap, from, to);
        if (h == p.handicap)
            continue;
        p.handicap = static_cast<std::int16_t>(h);
        netsFollowHandicap(p);
    }
    if (Status written = all.save(); !written)
        return written;
    // The handicap list and the net order follow the new handicaps and nets.
    return build_indexes(ws_);
}

// Only players with a gross total are re-ranked, and only while the workspace course number lies
// in 1..courseCount().
void ProgramSettings::netsFollowHandicap(Player& p) const
{
    // A scored player's net follows his new handicap, as after a handicap
    // change on the player screen, tie fraction included.
    if (p.gross_total > 0 && ws_.courseNumber >= 1 && ws_.courseNumber <= ws_.courseCount())
        rerankWithFraction(p, ws_.course, ws_.settings);
}

void ProgramSettings::recomputeHandicaps()
{
    BusyGuard busy(dialogs_);
    // The current course is reread first, so course handicaps are worked out on it as stored.
    if (ws_.courseNumber >= 1 && ws_.courseNumber <= ws_.courseCount())
        ws_.readCourse(ws_.courseNumber);
    else
        return; // no course to work a handicap out on
    const handicap::HandicapMethod& method = handicap::methodFor(ws_.settings);
    AllPlayers all(ws_);
    for (Player& p : all) {
        if (p.handicap_index == 0)
            continue; // a handicap typed by hand has no index to work from
        int h = method.courseHandicap(p.handicap_index, p, ws_.course, handicap::kOpenFileBias);
        h = handicap::apply_allowance(h, handicap::percentageFor(ws_.settings, p), handicap::kOpenFileBias);
        if (h == p.handicap)
            continue;
        p.handicap = static_cast<std::int16_t>(h);
        netsFollowHandicap(p);
    }
    // Every handicap at once, as one whole file: all of them or none.
    int changed = 0;
    // A player file that failed to load gets the same warning as a failed save, because its status
    // takes the place of the write.
    if (Status written = all.status() ? all.save(&changed) : all.status(); !written) {
        const std::string why = fileErrorMessage(written);
        dialogs_.message("The tournament file could not be written" + (why.empty() ? "" : " (" + why + ")") +
                             ": the course handicaps were not recomputed.",
                         "Attention", Dialogs::Icon::Warning);
        return;
    }
    // The handicap list and the net order follow the new handicaps and nets.
    if (changed) {
        // The indexes are rebuilt only when the save reports at least one changed player.
        if (Status built = build_indexes(ws_); !built)
            dialogs_.message(fileErrorMessage(built), "Attention", Dialogs::Icon::Warning);
    }
}

bool ProgramSettings::save()
{
    // Nothing is stored, and nothing asked, while a box holds a value that cannot be.
    if (!checkBoxes())
        return false;
    const Settings before = ws_.settings;
    Settings& s = ws_.settings;
    // Without an open tournament file there are no players, so neither handicap question is asked.
    const int players = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    s.men_pct = static_cast<std::int16_t>(wholeNumber(boxes.menPct));
    s.ladies_pct = static_cast<std::int16_t>(wholeNumber(boxes.ladiesPct));
    // Asked only when a percentage differs from the opened one and players exist. The answer is
    // acted on only after the settings are written.
    const bool rescale = (s.men_pct != openedMenPct_ || s.ladies_pct != openedLadiesPct_) && players > 0 &&
                         dialogs_.askYesNo("Change Player Handicaps to New Percentage?");

    // checkBoxes has already accepted this text with startTimeMinutes, so the 0 fallback is not
    // reached from the screen.
    s.start_time = static_cast<std::int16_t>(startTimeMinutes(boxes.startTime).value_or(0));
    s.tee_interval = static_cast<float>(leadingNumber(boxes.increment));
    s.lowest_scores = static_cast<std::int16_t>(wholeNumber(boxes.lowestScores));
    s.data_path = "";
    s.allow_stats = boxes.allowStats ? "Y" : "N";
    // Switching handicaps off clears the nine-hole grouping and the method flag. Switching on
    // keeps a stored Y or N flag and otherwise sets Y.
    if (!boxes.calcHandicaps) {
        s.calc_handicaps = "N";
        s.group_nines = "";
        s.method_flag = "";
        boxes.groupNines = false;
    } else {
        s.calc_handicaps = "Y";
        s.group_nines = boxes.groupNines ? "Y" : "N";
        if (!s.method_flag.is("Y") && !s.method_flag.is("N"))
            s.method_flag = "Y";
    }
    // The World Handicap System stays chosen while handicaps are not
    // calculated: course handicaps are still worked out from the index.
    if (boxes.worldHandicapSystem)
        s.method_flag = "W";
    // Offered only when the method box differs from how the screen opened and players exist.
    const bool recompute =
        boxes.worldHandicapSystem != openedWhs_ && players > 0 &&
        dialogs_.askYesNo("Handicap Method Changed. Recompute Every Player's Course Handicap Now?");
    s.retro_method =
        std::string(1, boxes.retroMethod == 'G' || boxes.retroMethod == 'H' ? boxes.retroMethod : 'R');
    store(s.home_email, boxes.homeEmail);
    store(s.smtp_server, boxes.smtpServer);
    store(s.ftp_server, boxes.ftpServer);
    store(s.ftp_user, boxes.ftpUser);
    // Unless the form could not keep the password elsewhere, the record's password is blanked.
    store(s.ftp_password, ftpPasswordStaysInRecord ? boxes.ftpPassword : std::string());
    s.ftp_port = static_cast<std::int16_t>(wholeNumber(boxes.ftpPort));
    // A folder without a choice keeps none until one is made here.
    if (tlsChosen_ || boxes.ftpTls != opened_.ftpTls)
        setTlsUse(s, boxes.ftpTls);
    s.recipients_per_message = static_cast<std::int16_t>(wholeNumber(boxes.recipientsPerMessage));
    s.help_tips = boxes.helpTips ? "Y" : "N";
    // The entry mode is always written as 1.
    s.entry_mode = 1;
    s.quota_worse = static_cast<float>(leadingNumber(boxes.quotaWorse));
    for (std::size_t i = 0; i < 6; ++i)
        s.quota_values[i] = static_cast<std::int16_t>(wholeNumber(boxes.quota[i]));
    for (std::size_t i = 0; i < 6; ++i)
        s.hidden_holes[i] = static_cast<std::int16_t>(std::abs(wholeNumber(boxes.hiddenHoles[i])));
    s.hidden_multiplier = static_cast<float>(leadingNumber(boxes.hiddenMultiplier));
    s.organisation_name = organisationCodes(boxes.organisation);
    org_title(s);
    // The settings are stored first: when they cannot be, nothing changes.
    if (Status written = ws_.writeSettings(); !written) {
        // The in-memory settings return to their state before save(), although the questions have
        // already been answered.
        ws_.settings = before;
        const std::string why = fileErrorMessage(written);
        dialogs_.message("The settings could not be written to \"tntnet.txt\"" +
                             (why.empty() ? std::string() : " (" + why + ")") +
                             ". Check that the data folder " + ws_.dataDir().string() +
                             " can be written to, then save again.",
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // The percentages the screen opened with serve as the old values.
    if (rescale) {
        if (Status written = rescaleHandicaps(openedMenPct_, s.men_pct, openedLadiesPct_, s.ladies_pct);
            !written) {
            dialogs_.message("The settings are saved, but the players' handicaps could not be changed to the "
                             "new percentage: " +
                                 fileErrorMessage(written),
                             "Attention", Dialogs::Icon::Warning);
            // The screen stays open although the settings are already stored.
            return false;
        }
    }
    // After the settings: the handicaps follow the method now stored.
    if (recompute)
        recomputeHandicaps();
    // Recompute problems are reported inside recomputeHandicaps and do not change the result.
    return true;
}

} // namespace fairlog
