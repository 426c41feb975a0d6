#pragma once

#include "cli/CommandFrame.h"

namespace fairlog {
class Workspace;
}

namespace fairlog::cli {

// An FTP password still kept in the settings record moved out of the data
// folder (moveFtpPasswordOutOfSettings); what went wrong is said, and the
// command goes on.
void keepFtpPasswordOutOfSettings(const Invocation& call, Workspace& ws);

} // namespace fairlog::cli
