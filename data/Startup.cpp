/*
 * Prepares the data folder and settings at start-up, closes the files at exit, and converts the
 * organisation name between UTF-8 text and stored 16-bit codes. start_load removes interrupted
 * writes and settles the file set before opening anything, then reads and repairs the settings,
 * writes them back only when something changed and the folder is writable, and opens the course
 * file last. Folder problems return as a message; softer warnings go to the workspace's notices.
 */
#include "data/Startup.h"

#include "data/CodePage.h"
#include "data/DataFolder.h"
#include "data/Dialogs.h"
#include "data/FileSet.h"
#include "data/NetAccess.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "data/WritePort.h"

namespace fairlog {

std::string start_load(Workspace& ws)
{
    std::error_code ec;
    // When the folder is read-only no folder is created and the repaired settings are never
    // written back.
    const bool readOnly = inReadOnlyFolder(ws.pathFor(kSettingsFileName));
    if (readOnly)
        ws.addNotice(readOnlyFolderText(ws.dataDir()));
    else
        std::filesystem::create_directories(ws.dataDir(), ec);
    // Whatever an interrupted write left behind goes before anything is read;
    // a restore that was stopped is finished or undone.
    removeUnfinishedWrites(ws.dataDir());
    if (std::string settled = settleFileSet(ws.dataDir()); !settled.empty())
        ws.addNotice(std::move(settled));
    const Status settingsOpen = ws.openSettingsFile();
    // A settings record made now takes the safe choices; one that exists
    // keeps what it has.
    const bool newRecord = settingsOpen && ws.settingsFile().count() == 0;
    ws.readSettings();
    bool changed = false;
    if (newRecord) {
        setTlsUse(ws.settings, TlsUse::Required);
        changed = true;
    }
    // Any value other than "N" or "Y", blank included, is repaired to "Y".
    if (!ws.settings.help_tips.is("N") && !ws.settings.help_tips.is("Y")) {
        ws.settings.help_tips = "Y";
        changed = true;
    }
    if (ws.settings.men_pct == 0) {
        ws.settings.men_pct = 100;
        changed = true;
    }
    if (ws.settings.ladies_pct == 0) {
        ws.settings.ladies_pct = 100;
        changed = true;
    }
    Status written = Status::ok();
    // A folder opened for reading only keeps the repaired values in memory.
    if (changed && !readOnly)
        written = ws.writeSettings();
    const Status courseOpen = ws.openCourseFile();

    // An open failure takes precedence over a failed settings write.
    if (!settingsOpen || !courseOpen)
        return "The data folder " + ws.dataDir().string() +
               " cannot be opened. Settings and courses will not be kept.";
    if (!written)
        return "The settings file in " + ws.dataDir().string() +
               " cannot be written. Changes to settings will not be kept.";
    return {};
}

void quit_program(Workspace& ws)
{
    ws.closeTournamentFile();
    ws.courseFile().close();
    ws.settingsFile().close();
}

std::string org_title(Settings& settings)
{
    // Cleared first so a shorter name leaves no codes of a longer earlier one behind.
    settings.title_codes.fill(0);
    bool any = false;
    // A name of only spaces or control codes counts as none.
    for (auto c : settings.organisation_name)
        any = any || c > 32;
    if (any) {
        for (std::size_t i = 0; i < settings.organisation_name.size(); ++i)
            settings.title_codes[i] = settings.organisation_name[i];
    } else {
        const std::string name = kProgramName;
        for (std::size_t i = 0; i < name.size(); ++i)
            settings.title_codes[i] = static_cast<std::int16_t>(name[i]);
    }
    std::string bytes;
    for (auto c : settings.title_codes)
        if (c != 0)
            bytes += static_cast<char>(c & 0xFF);
    return cp1252ToUtf8(bytes);
}

std::array<std::int16_t, 32> organisationCodes(const std::string& utf8Name)
{
    std::array<std::int16_t, 32> codes{};
    const std::string bytes = utf8ToCp1252(utf8Name);
    // Bytes go through unsigned char so codes 128 to 255 stay positive; anything past 32 bytes is
    // dropped.
    for (std::size_t i = 0; i < bytes.size() && i < codes.size(); ++i)
        codes[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]));
    return codes;
}

std::string organisationText(const std::array<std::int16_t, 32>& codes)
{
    std::string bytes;
    for (auto c : codes)
        if (c != 0)
            bytes += static_cast<char>(c & 0xFF);
    return cp1252ToUtf8(bytes);
}

} // namespace fairlog
