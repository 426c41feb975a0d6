#pragma once

#include <string>
#include <string_view>

namespace fairlog {

class HtmlPage;
class PrintDocument;

// Building blocks the results runs compose their heading from.

// The two title lines of a printed report, in bold (bold stays on after
// them): two blanks and the organisation name in upper case; two blanks,
// `words` in upper case, the gap and the date. `words` is the competition
// word and the flight title word as the run joins them. UTF-8.
void printTitleBlock(PrintDocument& doc, std::string_view organisation, std::string_view words,
                     std::string_view gap, std::string_view date);

// How a run's page differs from the standard prologue.
struct HtmlPrologueOptions {
    bool basefontFirst = false;     // a size-3 basefont line before the first line
    bool writeBasefont = true;      // the size-2 basefont line (line 3)
    bool breakAfterHeading = false; // a "<br>" line after the organisation line
};

inline constexpr std::string_view kBasefont3 = "<basefont face =\"arial\"size = \"3\">";

// The eight prologue lines of a results page. `organisation` is UTF-8 (it is
// upper-cased, converted and escaped here); `sortLine` is line 7 as markup.
void writeHtmlPrologue(HtmlPage& page, std::string_view organisation, std::string_view sortLine,
                       HtmlPrologueOptions options = {});

// Line 7: "SORT:", two &nbsp;, `competition`, three &nbsp;, `flight`, twelve
// &nbsp;, " DATE: " and the date. The parts are markup, in the case wanted.
std::string htmlSortLine(std::string_view competition, std::string_view flight, std::string_view date);

} // namespace fairlog
