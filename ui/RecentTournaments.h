#pragma once

#include <filesystem>
#include <string>

class QSettings;

namespace fairlog::ui {

// The tournament file each data folder had open last, kept in the user's
// settings (QSettings), so the program reopens it on the next start as
// desktop programs reopen their recent files.
class RecentTournaments {
public:
    explicit RecentTournaments(QSettings& settings) : settings_(settings) {}

    // The file last open in `dataDir` (a plain name such as CLUB.TNT), or
    // empty when none was, or it is no longer a tournament file there.
    std::string last(const std::filesystem::path& dataDir) const;
    // `fileName` is now open in `dataDir`; an empty name forgets the folder's.
    void remember(const std::filesystem::path& dataDir, const std::string& fileName);

private:
    QSettings& settings_;
};

} // namespace fairlog::ui
