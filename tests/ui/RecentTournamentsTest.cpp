#include "ui/RecentTournaments.h"

#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <fstream>

namespace fairlog::ui {
namespace {

TEST(RecentTournaments, EachFolderReopensItsOwnFileWhileItIsThere)
{
    test::uiApp();
    test::TempDir home, club, league;
    QSettings settings(QString::fromStdString((home.path() / "recent.ini").string()), QSettings::IniFormat);
    RecentTournaments recent(settings);
    for (const auto* dir : {&club, &league})
        std::ofstream(dir->path() / "CLUB.TNT").put('\0');
    std::ofstream(league.path() / "SPRING.TNT").put('\0');

    EXPECT_EQ(recent.last(club.path()), "");
    recent.remember(club.path(), "CLUB.TNT");
    recent.remember(league.path(), "SPRING.TNT");
    EXPECT_EQ(recent.last(club.path()), "CLUB.TNT");
    // The same folder named another way.
    EXPECT_EQ(recent.last(league.path() / "." / ""), "SPRING.TNT");

    // Kept for the next start.
    settings.sync();
    QSettings reread(QString::fromStdString((home.path() / "recent.ini").string()), QSettings::IniFormat);
    EXPECT_EQ(RecentTournaments(reread).last(club.path()), "CLUB.TNT");

    // A file deleted since, or a name that is no tournament file, is not reopened.
    std::filesystem::remove(league.path() / "SPRING.TNT");
    EXPECT_EQ(recent.last(league.path()), "");
    recent.remember(club.path(), "../OTHER/CLUB.TNT");
    EXPECT_EQ(recent.last(club.path()), "");
    recent.remember(club.path(), "");
    EXPECT_EQ(recent.last(club.path()), "");
}

} // namespace
} // namespace fairlog::ui
