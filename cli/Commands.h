#pragma once

#include "cli/CommandFrame.h"

namespace fairlog::cli {

// The commands of fairlog-cli, each defined in the file of its own name.
extern const Command kDemoCommand;          // Demo.cpp
extern const Command kReportCommand;        // Report.cpp
extern const Command kGroupsCommand;        // Groups.cpp
extern const Command kStartingSheetCommand; // StartingSheetCommand.cpp
extern const Command kListingCommand;       // Listing.cpp
extern const Command kImportCommand;        // Spreadsheet.cpp
extern const Command kExportCommand;        // Spreadsheet.cpp
extern const Command kCloseOutCommand;      // Season.cpp
extern const Command kHistoryCommand;       // Season.cpp
extern const Command kMailCommand;          // Communication.cpp
extern const Command kFtpCommand;           // Communication.cpp
extern const Command kLoginCommand;         // LoginCommand.cpp
extern const Command kBackupCommand;        // BackupCommand.cpp
extern const Command kRestoreCommand;       // BackupCommand.cpp
extern const Command kServeCommand;         // ServeCommand.cpp
extern const Command kScorecardsCommand;    // ScorecardsCommand.cpp

} // namespace fairlog::cli
