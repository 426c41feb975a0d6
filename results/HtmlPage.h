#pragma once

#include "data/Status.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// A results web page as it is written, line by line, every line ending in
// CR LF. It is built in Windows-1252, like the records it shows; text from
// records goes in through htmlEscape() (ReportText.h), fixed markup as it is.
// The file is written in UTF-8 with a byte-order mark, which a browser trusts
// over whatever encoding the web server announces. The page has no closing
// tags: it ends with the last row written.
class HtmlPage {
public:
    // The font tag that opens the contents of every table cell (and the
    // organisation name), unless a run chooses another with setCellFont().
    static constexpr std::string_view kHeadingFont = "<font size=\"5\" color=\"#008080\">";
    static constexpr std::string_view kRowEnd = "</b></td></tr>";
    static constexpr std::string_view kFlightRowEnd = "</b></td> </tr>";

    // One table cell: its alignment word ("left", "Right", "right", or empty
    // for none) and its contents (markup; "&nbsp;" for an empty cell).
    struct Cell {
        std::string align;
        std::string text;
    };

    // `fileName` must be a plain file name; save() refuses anything else.
    explicit HtmlPage(std::string fileName = {});

    const std::string& fileName() const { return fileName_; }

    // Writes one line and its CR LF.
    void line(std::string_view text);
    // Writes one table row of `cells`, closed by `ending`.
    void row(const std::vector<Cell>& cells, std::string_view ending = kRowEnd);

    void setCellFont(std::string_view tag) { cellFont_ = tag; }
    const std::string& cellFont() const { return cellFont_; }

    // The page so far, in Windows-1252.
    std::string content() const;
    // The bytes of the file: the byte-order mark and the page in UTF-8.
    std::string fileBytes() const;
    std::vector<std::string> lines() const;

    // Writes the page into `folder` under its file name, replacing any older
    // file of that name only once the new one is complete.
    Status save(const std::filesystem::path& folder) const;

    // True for a name that stays inside the folder it is written to: not
    // empty, no path separators or drive colon, not "." or "..".
    static bool isPlainFileName(std::string_view name);

private:
    std::string fileName_;
    std::string cellFont_;
    // The page in pieces of about kPiece bytes, so a long page is never
    // copied to grow.
    static constexpr std::size_t kPiece = 1 << 20;
    std::vector<std::string> pieces_;
    // The last piece, or a new one when it has no room for `size` more bytes.
    std::string& room(std::size_t size);
};

} // namespace fairlog
