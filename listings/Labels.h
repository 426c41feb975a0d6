#pragma once

#include "listings/ListingChoices.h"
#include "results/ReportItem.h"
#include "results/RunStatus.h"

#include <string>
#include <vector>

namespace fairlog {

struct ListingRun;
struct Player;
struct Settings;

// The lines of one label, as stored text (Windows-1252).
using LabelText = std::vector<std::string>;

// A mailing label: first and last name (each without trailing blanks, one
// blank between), street, city and zip code; a blank field is one blank.
LabelText mailingLabel(const Player& p);
// A handicap label of the one- and two-across sheets: "GROUP #3 06:15 AM",
// the name, "HANDICAP 12".
LabelText handicapLabel(const Player& p, const Settings& settings);
// A handicap label of the three-across sheet: "GROUP #3 06:15 AM HC: 12",
// the name with " FL: 2", and an empty line.
LabelText handicapLabelThreeAcross(const Player& p, const Settings& settings);

// Where the labels of a size sit on the page, in printed lines. A label row
// is `before` empty lines, the label's lines and empty lines up to `pitch`;
// the empty lines after the last row of a page are not printed.
struct LabelGeometry {
    int across = 2;             // labels side by side
    int width = 32;             // characters of a label's line
    int pitch = 6;              // lines from one label row to the next
    int before = 0;             // empty lines above the label's lines
    int rowsPerPage = 0;        // 0: continuous stock, as many whole rows as fit
    int firstLine = 1;          // where each page starts
    bool blankLineFirst = true; // a line holding one blank opens each page
};
LabelGeometry labelGeometry(LabelSize size);

// The printed sheet of `labels` in `size`, left to right, then down; the last
// odd label stands on the left. Each page after the first begins with a line
// marked to start it.
std::vector<PaperLine> labelSheet(const std::vector<LabelText>& labels, LabelSize size);

// The top of a label sheet: Courier New 11, no font dialog, its first line.
ReportOpening labelOpening(LabelSize size);

// Mailing labels for the players with a last name and a street, in NameIndex
// order ("All Flights": flight by flight).
RunStatus mailingLabels(ListingRun& run, const PlayerChoice& choice, LabelSize size);
// Handicap labels for the grouped players in GroupSlots order (NameIndex
// order three across), or for the one player chosen.
RunStatus handicapLabels(ListingRun& run, const PlayerChoice& choice, LabelSize size);

} // namespace fairlog
