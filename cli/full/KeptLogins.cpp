/*
 * Moves an FTP password kept in the workspace settings into the FTP credential store; a problem is
 * printed, and the command continues.
 */
#include "cli/full/KeptLogins.h"

#include "communication/CredentialStore.h"
#include "communication/FtpTransfer.h"

#include <ostream>
#include <string>

namespace fairlog::cli {

void keepFtpPasswordOutOfSettings(const Invocation& call, Workspace& ws)
{
    if (const std::string problem = moveFtpPasswordOutOfSettings(ws, SystemCredentialStore::forFtp());
        !problem.empty())
        call.say() << problem << "\n";
}

} // namespace fairlog::cli
