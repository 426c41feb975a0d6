/*
 * Gathers the sixteen Command definitions into one table that is built on the first call and
 * returned by reference. The table's order is the order in which the commands are listed.
 */
#include "cli/Commands.h"

namespace fairlog::cli {

const std::vector<const Command*>& commands()
{
    static const std::vector<const Command*> table = {
        &kDemoCommand,   &kReportCommand, &kGroupsCommand,   &kStartingSheetCommand, &kListingCommand,
        &kImportCommand, &kExportCommand, &kCloseOutCommand, &kHistoryCommand,       &kMailCommand,
        &kFtpCommand,    &kLoginCommand,  &kBackupCommand,   &kRestoreCommand,       &kServeCommand,
        &kScorecardsCommand,
    };
    return table;
}

} // namespace fairlog::cli
