#pragma once

#include "results/ReportItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// Building blocks the results runs compose their reports from.

// The two title lines of a printed report, in bold: two blanks and the
// organisation name in upper case; two blanks, `words` in upper case, the gap
// and the date. `words` is the competition word and the flight title word as
// the run joins them. UTF-8.
std::vector<PaperLine> titleBlock(std::string_view organisation, std::string_view words, std::string_view gap,
                                  std::string_view date);

// Lines printed in bold as they stand (heading lines).
std::vector<PaperLine> boldLines(const std::vector<std::string>& lines);

// How a run's page differs from the standard prologue.
struct HtmlPrologueOptions {
    bool basefontFirst = false;     // a size-3 basefont line before the first line
    bool writeBasefont = true;      // the size-2 basefont line (line 3)
    bool breakAfterHeading = false; // a "<br>" line after the organisation line
};

// The page's head line: it names the page's encoding (the file is UTF-8 with
// a byte-order mark, see HtmlPage::save).
inline constexpr std::string_view kPageHead =
    "<html><head><meta charset=\"utf-8\"><title>Golf Scores</title></head>";
inline constexpr std::string_view kBasefont3 = "<basefont face =\"arial\"size = \"3\">";

// The eight prologue lines of a results page. `organisation` is UTF-8 (it is
// upper-cased, converted and escaped here); `sortLine` is line 7 as markup.
std::vector<HtmlLine> resultsPrologue(std::string_view organisation, std::string_view sortLine,
                                      HtmlPrologueOptions options = {});

// Line 7: "SORT:", two &nbsp;, `competition`, three &nbsp;, `flight`, twelve
// &nbsp;, " DATE: " and the date. The parts are markup, in the case wanted.
std::string htmlSortLine(std::string_view competition, std::string_view flight, std::string_view date);

// The page's heading row of a ranking: the two place columns (`first` and
// `second`), "PLAYERS' NAMES", "GRS", "HCP" where the report shows the
// handicap, and "NET".
HtmlLine namesHeadingRow(std::string_view first, std::string_view second, bool withHandicap);

// The flight heading of the individual rankings, for flight f: " Flight #f"
// in grid column 2; "   Flight #f" on a printed line of its own, then the
// page check; a page row (" ", "&nbsp;", "Flight #f") closed by
// "</b></td> </tr>".
ReportItem numberedFlightHeading(int f);

} // namespace fairlog
