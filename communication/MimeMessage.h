#pragma once

#include "communication/MimeEncoding.h"

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fairlog {

// The pieces of the mail the program sends, every line ending in CR LF: the
// typed text as plain text and as HTML (multipart/alternative), or a pasted
// page as it is, and the files attached to it (multipart/related).

inline constexpr const char* kMimeBoundary = "NextMimePart";
inline constexpr const char* kAlternativeBoundary = "AlternativeMimePart";

// One entry of the attachment table: the content id, the file's path and the
// name it is sent under (its own, or "NAME (2).htm" beside another of that name).
struct MailAttachment {
    std::string contentId;
    std::string path;
    std::string name;
};

struct MailContent {
    std::string fromName; // shown in quotes before the address
    std::string fromAddress;
    std::string subject; // UTF-8
    std::string body;    // UTF-8; its line ends become CR LF
    std::vector<MailAttachment> attachments;
    std::tm date{};        // local time of the send, with its offset (tm_gmtoff)
    std::string messageId; // "random@domain", without the angle brackets
};

// "MIME-Version: 1.0" up to the body part's transfer encoding, for a body that
// is plain 7-bit text (`ascii`) or needs UTF-8 in quoted-printable.
std::string getMimeHeader(const std::string& boundary, bool ascii = true);

// One attachment part: the boundary, its headers and the file's base64 text.
// The name goes into the headers quoted when it is plain ASCII, else as
// RFC 2231 UTF-8 (filename*=utf-8''...); the Content-ID is a token made of
// the content id at `domain`. Empty when the file cannot be read.
std::string encodeFile(const MailAttachment& attachment, const std::string& domain,
                       const std::string& boundary);

// The text after the last "/" or "\" of a path; with omitExtension also
// without the text from its last ".".
std::string getFilename(const std::string& path, bool omitExtension = false);

// "Date: " value with English names and the numeric zone of `local`
// (tm_gmtoff): "Tue, 03 Mar 2026 14:05:09 +0100".
std::string mailDate(const std::tm& local);

// True for a body that is a page the user pasted: it begins with "<html".
bool isPastedPage(std::string_view body);
// Typed text as HTML: escaped, every line break a "<br>".
std::string textAsHtml(std::string_view text);

// The whole data section of the message.
std::string composeMessage(const MailContent& content);

// The recipients of a list separated by "," (or by ";" when it holds no
// comma), trimmed, empty entries left out.
std::vector<std::string> splitRecipients(const std::string& list);

// The greeting name: the sender address after its first "@", or the whole
// address when it has none.
std::string greetingName(const std::string& fromAddress);
// The domain a Message-ID or Content-ID is made at: the sender's, when it is
// a plain domain name, else "localhost".
std::string messageDomain(const std::string& fromAddress);
// A Message-ID's left part: 32 random hexadecimal digits.
std::string randomMessageToken();

// The content id of an attachment-list entry: its last path component in
// lower case; an entry without any "/" or "\" has ":" replaced by "_".
std::string contentIdFor(const std::string& entry);

} // namespace fairlog
