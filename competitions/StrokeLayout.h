#pragma once

#include "competitions/RunSelection.h"
#include "data/Indexes.h"
#include "results/ReportItem.h"

#include <string>

namespace fairlog {

struct Player;
struct RunContext;

// What the two individual stroke-play runs (stroke_play_report and
// gross_net_report) share: the competition's columns and net order, the top
// of the report, and the parts of an entry both lay out alike.

// The run's name for itself in titles and file names: "Standard ",
// "Callaway ", "Hidden Hole " (with the trailing blank).
std::string competitionWord(Competition c);

// An entry's numbers: G is always the gross total; HC and NET are the
// competition's handicap and net (Standard: handicap and net_total; Callaway:
// its deduction and net; Hidden Hole: its handicap and net), rounded to
// whole strokes.
// `mark` says why the entry is listed after the complete cards, or that the
// player is out of competition (ShortRounds.h);
// `noNet`: a Callaway or Hidden Hole total without hole scores has no HC and
// no NET, shown blank.
struct StrokeColumns {
    long gross = 0;
    long hc = 0;
    long net = 0;
    std::string mark;
    bool noNet = false;
};
// `fullHoles`: the field's full round, for the mark (0 marks nothing).
StrokeColumns strokeColumns(Competition c, const Player& p, int fullHoles = 0);

// The competition's own computations (Callaway, Hidden Hole), which store
// their values in the records, and its net order. `failure` receives the
// first of those writes that failed.
OrderList prepareNetOrder(RunContext& run, Status& failure);

// The top of both reports. `sortName` opens the Display caption, `code` is
// the file name's sort code, `gap` the printed title's gap before the date.
ReportOpening strokeOpening(const RunContext& run, const std::string& sortName, const std::string& code,
                            const std::string& gap, int pageBreak);

// Grid row of an entry: the place under GR or NT, then " " and `name` (the
// player's name in the run's order), in_competition with the entry's mark,
// and the three numbers.
GridRow strokeGridRow(const std::string& place, bool grossColumn, const std::string& name, const Player& p,
                      const StrokeColumns& col);

// Page row of an entry: the place under GRS or NET, the name with the
// entry's mark, and the three numbers. An empty place shows "&nbsp;".
HtmlLine strokeHtmlRow(const std::string& place, bool grossColumn, const Player& p, const StrokeColumns& col);

// An entry with its grid row and page row, each made only when `faces` asks
// for it; the runs add their printed lines.
ReportItem strokeEntry(const ReportFaces& faces, const std::string& place, bool grossColumn,
                       const std::string& gridName, const Player& p, const StrokeColumns& col);

// The start of a printed second line: eight blanks and the 18 gross hole
// scores, the front-nine total in bold after hole 9; a hole whose gross (or,
// `onNet`, net) score equals `highlight` is printed in bold.
PaperLine holeScores(const Player& p, int highlight, bool onNet);

// Sum of the front nine's gross scores.
int frontNine(const Player& p);

} // namespace fairlog
