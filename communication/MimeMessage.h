#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fairlog {

// The pieces of the mail the program sends: one HTML part and the files
// attached to it, every line ending in CR LF.

inline constexpr const char* kMimeBoundary = "NextMimePart";

// One entry of the attachment table: the content id and the file's path.
using MailAttachment = std::pair<std::string, std::string>;

struct MailContent {
    std::string fromName; // shown in quotes before the address
    std::string fromAddress;
    std::string subject; // UTF-8
    std::string body;    // UTF-8; its line ends become CR LF
    std::vector<MailAttachment> attachments;
    std::tm date{}; // local time of the send
};

// Standard base64 in lines of 68 characters, every line (the last partial one
// too) ending in CR LF.
std::string encodeBase64(std::string_view bytes);

// "MIME-Version: 1.0" up to the body part's transfer encoding, for a body that
// is plain 7-bit text (`ascii`) or needs UTF-8 in quoted-printable.
std::string getMimeHeader(const std::string& boundary, bool ascii = true);

// One attachment part: the boundary, its headers and the file's base64 text.
// Empty when the file cannot be read.
std::string encodeFile(const std::string& path, const std::string& contentId, const std::string& boundary);

// The text after the last "/" or "\" of a path; with omitExtension also
// without the text from its last ".".
std::string getFilename(const std::string& path, bool omitExtension = false);

// "Date: " value with English names: "Tue, 03 Mar 2026 14:05:09".
std::string mailDate(const std::tm& local);

// The whole data section of the message.
std::string composeMessage(const MailContent& content);

// A header value as RFC 2047 encoded words when it holds letters outside
// ASCII; unchanged otherwise.
std::string headerText(const std::string& utf8);

// Quoted-printable with CR LF line ends and lines of at most 76 characters.
std::string quotedPrintable(std::string_view utf8);

// Body text with every line end (CR LF, CR or LF) made CR LF.
std::string crlfLines(std::string_view text);

// The recipients of a list separated by "," (or by ";" when it holds no
// comma), trimmed, empty entries left out.
std::vector<std::string> splitRecipients(const std::string& list);

// The greeting name: the sender address after its first "@", or the whole
// address when it has none.
std::string greetingName(const std::string& fromAddress);

// The content id of an attachment-list entry: its last path component in
// lower case; an entry without any "/" or "\" has ":" replaced by "_".
std::string contentIdFor(const std::string& entry);

bool holdsLineBreak(std::string_view text);
bool isAscii(std::string_view text);

} // namespace fairlog
