/*
 * Builds label texts from player records and lays them out as printed lines. labelGeometry gives
 * each size's columns, width and row spacing. rowLine joins one line across a row of labels, and
 * labelSheet walks the labels a row at a time, choosing page breaks and empty lines. mailingLabels
 * and handicapLabels pick and order the players. printLabels then opens the print channel with
 * labelOpening, adds the whole sheet as a single report item and closes it. An empty label list
 * returns NothingProduced without opening the channel.
 */
#include "listings/Labels.h"

#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "groupings/TeeTimes.h"
#include "listings/ListingRun.h"
#include "results/NumberFormats.h"
#include "results/ReportPlayers.h"
#include "results/ReportText.h"

#include <algorithm>

namespace fairlog {
namespace {

// The printer's font for every label sheet.
constexpr const char* kLabelFont = "Courier New";
constexpr int kLabelFontSize = 11;

std::string shownField(const std::string& raw)
{
    // A field that is blank after trimming becomes one blank, so the label still prints that line.
    std::string s = trimRight(raw);
    return s.empty() ? std::string(" ") : s;
}

// "GROUP #3 06:15 AM"; a player in no group (a single label asked for him)
// gets no tee time, since his group has none.
std::string groupLine(const Player& p, const Settings& settings)
{
    std::string line = "GROUP #" + plainNumberTrimmed(p.group_number);
    // A group number of 0 or less gives "GROUP #0" with no time after it.
    if (p.group_number > 0)
        line += " " + teeTime(settings, p.group_number);
    return line;
}

// Cut or padded to `width` characters; the text is single-byte.
std::string fit(std::string text, int width)
{
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

std::string leftTrimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Line `k` of one row of labels, as printed.
std::string rowLine(const std::vector<const LabelText*>& row, std::size_t k, const LabelGeometry& g)
{
    // A label shorter than the tallest in its row gives empty text for its missing lines.
    auto lineOf = [k](const LabelText* label) { return k < label->size() ? (*label)[k] : std::string(); };
    // One across uses a three-blank margin and the line as stored, without fitting it to a width.
    if (g.across == 1)
        return "   " + lineOf(row[0]);
    std::string line = "  ";
    if (g.across == 2) {
        // The left label is left-trimmed and fitted to the width, then ten blanks follow; with
        // width 32 the right label starts after 2 + 32 + 10 = 44 characters and is not fitted
        // itself.
        line += fit(leftTrimmed(lineOf(row[0])), g.width);
        if (row.size() > 1)
            line += std::string(10, ' ') + lineOf(row[1]);
        return line;
    }
    // Three across fits each label and puts one blank between them: 2 + 28 + 1 + 28 + 1 + 28 = 88
    // characters at width 28.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += fit(lineOf(row[i]), g.width);
    }
    return line;
}

RunStatus printLabels(ListingRun& run, const std::vector<LabelText>& labels, LabelSize size)
{
    if (labels.empty())
        return RunStatus::of(RunStatus::Code::NothingProduced);
    const RunStatus::Code opened =
        run.out.open(Destination::Print, labelOpening(size), run.players.count(), run.ws.dataDir());
    if (opened != RunStatus::Code::Done)
        return RunStatus::of(opened);
    ReportItem sheet;
    sheet.paper = labelSheet(labels, size);
    run.out.add(sheet);
    return run.out.close();
}

} // namespace

LabelText mailingLabel(const Player& p)
{
    return {firstLast(p), shownField(p.street.raw()), shownField(p.city.raw()), shownField(p.zip_code.raw())};
}

LabelText handicapLabel(const Player& p, const Settings& settings)
{
    return {groupLine(p, settings), firstLast(p), "HANDICAP " + handicapText(p.handicap)};
}

LabelText handicapLabelThreeAcross(const Player& p, const Settings& settings)
{
    return {groupLine(p, settings) + " HC: " + handicapText(p.handicap),
            firstLast(p) + " FL:" + plainNumber(p.flight), std::string()};
}

LabelGeometry labelGeometry(LabelSize size)
{
    switch (size) {
    case LabelSize::TwoAcross1: return {2, 32, 6, 0, 10, 1, true};
    case LabelSize::TwoAcross133: return {2, 32, 8, 0, 7, 1, true};
    case LabelSize::TwoAcross15: return {2, 32, 9, 0, 7, 1, true};
    // One-inch labels three across: ten rows of six lines, as two across.
    case LabelSize::ThreeAcross: return {3, 28, 6, 0, 10, 2, false};
    case LabelSize::Continuous1: return {1, 0, 6, 1, 0, 1, false};
    case LabelSize::Continuous133: return {1, 0, 8, 1, 0, 1, false};
    case LabelSize::Continuous15: return {1, 0, 9, 1, 0, 1, false};
    // A4 sheets: seven or eight rows spread over the page's lines.
    case LabelSize::A4Across3x7: return {3, 26, 8, 0, 7, 2, false};
    case LabelSize::A4Across2x7: return {2, 32, 8, 0, 7, 1, true};
    case LabelSize::A4Across2x8: return {2, 32, 7, 0, 8, 1, true};
    }
    // Returned only for a value outside the enumeration: the struct's own defaults.
    return {};
}

std::vector<PaperLine> labelSheet(const std::vector<LabelText>& labels, LabelSize size)
{
    const LabelGeometry g = labelGeometry(size);
    // The last line index on which a label row may still end.
    const int lastLine = PrintDocument::kLinesPerPage - 1;
    std::vector<PaperLine> lines;
    int line = g.firstLine; // where the next line lands
    int rowsOnPage = 0;
    int gap = 0; // empty lines owed to the row above, printed only when a row follows on the page
    bool pageBreak = false;

    auto push = [&](const std::string& text) {
        PaperLine& l = lines.emplace_back();
        // Only the first line pushed after openPage(false) carries the page-start mark.
        if (pageBreak)
            l.startsPage();
        pageBreak = false;
        l.text(cp1252ToUtf8(text));
        ++line;
    };
    auto openPage = [&](bool first) {
        pageBreak = !first;
        line = g.firstLine;
        rowsOnPage = 0;
        gap = 0;
        if (g.blankLineFirst)
            push(" ");
    };

    openPage(true);
    const auto across = static_cast<std::size_t>(g.across);
    for (std::size_t i = 0; i < labels.size(); i += across) {
        std::vector<const LabelText*> row;
        std::size_t height = 0;
        for (std::size_t j = i; j < std::min(labels.size(), i + across); ++j) {
            row.push_back(&labels[j]);
            height = std::max(height, labels[j].size());
        }
        const int rowLines = static_cast<int>(height);
        // Sheets with a fixed row count turn the page after that many rows; continuous stock (0)
        // turns it only for lack of room.
        const bool full = g.rowsPerPage > 0 && rowsOnPage == g.rowsPerPage;
        // The rowsOnPage check keeps a row too tall for an empty page on that page instead of
        // opening page after page.
        const bool noRoom = rowsOnPage > 0 && line + gap + g.before + rowLines - 1 > lastLine;
        if (full || noRoom)
            openPage(false);
        for (int k = 0; k < gap + g.before; ++k)
            push({});
        for (std::size_t k = 0; k < height; ++k)
            push(rowLine(row, k, g));
        // The gap is owed, not yet printed, and never negative: a row taller than the pitch leaves
        // none.
        gap = std::max(0, g.pitch - g.before - rowLines);
        ++rowsOnPage;
    }
    return lines;
}

ReportOpening labelOpening(LabelSize size)
{
    ReportOpening o;
    // Every size prints in this fixed-width font, so fitted columns line up.
    o.fixedFont = PrintFont{kLabelFont, kLabelFontSize};
    o.firstLine = labelGeometry(size).firstLine;
    o.hasPage = false;
    return o;
}

RunStatus mailingLabels(ListingRun& run, const PlayerChoice& choice, LabelSize size)
{
    std::vector<LabelText> labels;
    for (int r : choosePlayers(nameOrder(run.ws), run.players, choice)) {
        const Player& p = run.players.at(r);
        // Players without a last name or a street are passed over; when none is left, printLabels
        // returns NothingProduced.
        if (!p.last_name.isBlank() && !p.street.isBlank())
            labels.push_back(mailingLabel(p));
    }
    return printLabels(run, labels, size);
}

RunStatus handicapLabels(ListingRun& run, const PlayerChoice& choice, LabelSize size)
{
    const bool threeAcross = labelGeometry(size).across == 3;
    std::vector<int> walk;
    // Three across walks NameIndex, keeping only players with a group slot above 0; the other
    // sizes walk GroupSlots as stored.
    if (threeAcross) {
        for (int r : nameOrder(run.ws))
            if (run.players.at(r).group_slot > 0)
                walk.push_back(r);
    } else {
        walk = slotOrder(run.ws);
    }
    std::vector<LabelText> labels;
    // A single chosen player is taken even when he is not in the walk, which is the case
    // groupLine's no-group line covers.
    for (int r : choosePlayers(walk, run.players, choice)) {
        const Player& p = run.players.at(r);
        labels.push_back(threeAcross ? handicapLabelThreeAcross(p, run.ws.settings)
                                     : handicapLabel(p, run.ws.settings));
    }
    return printLabels(run, labels, size);
}

} // namespace fairlog
