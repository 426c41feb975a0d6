/*
 * Maps the one-letter ftp_tls setting to TlsUse and back: "R" is Required, "N" Never, and anything
 * else reads as IfOffered; tlsUseChosen tells an explicit "O" from an unset value.
 */
#include "data/NetAccess.h"

#include "data/Records.h"

namespace fairlog {

TlsUse tlsUseOf(const Settings& s)
{
    if (s.ftp_tls.is("R"))
        return TlsUse::Required;
    if (s.ftp_tls.is("N"))
        return TlsUse::Never;
    return TlsUse::IfOffered;
}

bool tlsUseChosen(const Settings& s)
{
    return s.ftp_tls.is("R") || s.ftp_tls.is("O") || s.ftp_tls.is("N");
}

void setTlsUse(Settings& s, TlsUse use)
{
    s.ftp_tls = use == TlsUse::Required ? "R" : use == TlsUse::Never ? "N" : "O";
}

std::string tlsUseCaption(TlsUse use)
{
    switch (use) {
    case TlsUse::Required: return "Required";
    case TlsUse::IfOffered: return "If offered";
    case TlsUse::Never: return "Never";
    }
    return {};
}

int recipientsPerMessage(const Settings& s)
{
    const int stored = s.recipients_per_message;
    // A stored 0, a negative or anything above the most gives the default.
    return stored >= 1 && stored <= kMostRecipientsPerMessage ? stored : kDefaultRecipientsPerMessage;
}

} // namespace fairlog
