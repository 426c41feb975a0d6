#include "competitions/StrokePlay.h"

#include "competitions/Callaway.h"
#include "competitions/NumberFormats.h"
#include "competitions/ReportBlocks.h"
#include "competitions/ReportText.h"
#include "competitions/ResultsOutput.h"
#include "competitions/RunSupport.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"

#include <algorithm>
#include <optional>

namespace fairlog {
namespace {

constexpr const char* kHeading1 =
    "  GR  NT  NAME                                                        GRS HC NET";
constexpr const char* kHeading2 =
    " --- ---  ----                                                        --- -- ---";
constexpr int kStrokePageBreak = 58;
constexpr int kGrossNetPageBreak = 53;

// Sorts an order ascending by net; equal nets keep the sequence they were
// appended in.
void sortByNet(OrderList& order)
{
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

// "        " then the hole numbers over their three-character columns, with
// the room of the front-nine total before hole 10.
std::string holeNumberLine()
{
    std::string s = "        ";
    for (int h = 1; h <= 9; ++h)
        s += " " + plainNumber(h);
    s += "    ";
    s += plainNumber(10);
    for (int h = 11; h <= 18; ++h)
        s += plainNumber(h);
    return s;
}

long rounded(double total)
{
    return roundHalfEven(total);
}

// The handicap and net columns of the competition.
struct Columns {
    long gross = 0;
    long hc = 0;
    long net = 0;
};

Columns columnsOf(Competition c, const Player& p)
{
    Columns col;
    col.gross = rounded(p.gross_total);
    switch (c) {
    case Competition::Callaway:
        col.hc = p.callaway_deduction;
        col.net = rounded(p.callaway_net);
        break;
    case Competition::HiddenHole:
        col.hc = p.hidden_handicap;
        col.net = rounded(p.hidden_net);
        break;
    default:
        col.hc = p.handicap;
        col.net = rounded(p.net_total);
        break;
    }
    return col;
}

int frontNine(const Player& p)
{
    int sum = 0;
    for (std::size_t h = 0; h < 9; ++h)
        sum += p.gross_hole_scores[h];
    return sum;
}

// One stroke-play run (either kind): the selection, the output and the
// competition's net order, with the pieces both runs print.
class StrokeRun {
public:
    StrokeRun(Workspace& ws, const RunSelection& sel, ResultsOutput& out, Dialogs& dialogs,
              const Clock& clock)
        : ws_(ws), sel_(sel), out_(out), dialogs_(dialogs), date_(clock.reportDate()),
          organisation_(org_title(ws.settings)), word_(competitionWord(sel.competition))
    {
    }

    // The competition's own computations, then every record read once.
    void prepare()
    {
        if (sel_.competition == Competition::Callaway)
            netOrder_ = callaway_adjust(ws_, dialogs_);
        else if (sel_.competition == Competition::HiddenHole)
            netOrder_ = hidden_hole_adjust(ws_, dialogs_);
        else
            netOrder_ = ws_.netOrder;
        players_.emplace(ws_);
    }

    const PlayerTable& players() const { return *players_; }
    const OrderList& netOrder() const { return netOrder_; }
    Competition competition() const { return sel_.competition; }

    // Opens the output. `sortName` is the Display caption's first words,
    // `code` the file name's sort code, `gap` the printed title's gap.
    RunStatus::Code open(const std::string& sortName, const std::string& code, const std::string& gap,
                         int pageBreak)
    {
        switch (sel_.destination) {
        case Destination::Display:
            out_.openDisplay(sortName + " Sort - " + word_ + sel_.flight.titleWord(), ws_.count_players());
            break;
        case Destination::Print: {
            const RunStatus::Code c = out_.openPrint();
            if (c != RunStatus::Code::Done)
                return c;
            PrintDocument& doc = out_.document();
            printTitleBlock(doc, organisation_, word_ + sel_.flight.titleWord(), gap, date_);
            doc.text(kHeading1);
            doc.endLine();
            doc.text(kHeading2);
            doc.endLine();
            doc.setBold(false);
            doc.text(holeNumberLine());
            doc.endLine();
            doc.setPageBreak(pageBreak, {kHeading1, kHeading2});
            doc.pageCheck();
            break;
        }
        case Destination::Html: {
            out_.openHtml(word_ + code + ".htm", ws_.dataDir());
            HtmlPage& page = out_.page();
            writeHtmlPrologue(page, organisation_,
                              htmlSortLine(upperCp1252(word_), upperCp1252(sel_.flight.titleWord()), date_));
            page.row({{"left", "GRS"},
                      {"left", "NET"},
                      {"", "PLAYERS' NAMES      "},
                      {"Right", "GRS"},
                      {"right", "HCP"},
                      {"right", "NET"}});
            break;
        }
        }
        return RunStatus::Code::Done;
    }

    // Grid columns 3 to 6.
    void gridColumns(GridSink& grid, int row, const Player& p) const
    {
        const Columns col = columnsOf(sel_.competition, p);
        grid.setCell(row, 3, cp1252ToUtf8(p.in_competition.raw()));
        grid.setCell(row, 4, plainNumberTrimmed(col.gross));
        grid.setCell(row, 5, plainNumberTrimmed(col.hc));
        grid.setCell(row, 6, plainNumberTrimmed(col.net));
    }

    // The table row of an entry: the place under GRS or NET, the name and the
    // three numbers.
    void htmlRow(const Player& p, long place, bool grossColumn)
    {
        const Columns col = columnsOf(sel_.competition, p);
        const std::string n = plainNumberTrimmed(place);
        out_.page().row({{"left", grossColumn ? n : "&nbsp;"},
                         {"left", grossColumn ? "&nbsp;" : n},
                         {"", htmlEscape(lastFirst(p))},
                         {"Right", plainNumberTrimmed(col.gross)},
                         {"right", plainNumberTrimmed(col.hc)},
                         {"right", plainNumberTrimmed(col.net)}});
    }

    // The hole scores of the second printed line, the front-nine total in
    // bold after hole 9; scores equal to `highlight` in bold.
    void printHoles(PrintDocument& doc, const Player& p, int highlight, bool onNet) const
    {
        doc.text("        ");
        for (std::size_t h = 0; h < 18; ++h) {
            const int shown = onNet ? p.net_hole_scores[h] : p.gross_hole_scores[h];
            doc.setBold(highlight > 0 && shown == highlight);
            doc.text(integerField(p.gross_hole_scores[h], 3));
            doc.setBold(false);
            if (h == 8) {
                doc.setBold(true);
                doc.text(" " + integerField(frontNine(p), 3));
                doc.setBold(false);
            }
        }
    }

    Columns columns(const Player& p) const { return columnsOf(sel_.competition, p); }

protected:
    Workspace& ws_;
    const RunSelection& sel_;
    ResultsOutput& out_;
    Dialogs& dialogs_;
    std::string date_;
    std::string organisation_;
    std::string word_;

private:
    OrderList netOrder_;
    std::optional<PlayerTable> players_;
};

// ---- stroke_play_report ---------------------------------------------------

class SingleSortRun : public StrokeRun {
public:
    using StrokeRun::StrokeRun;

    RunStatus run()
    {
        gross_ = sel_.sort == SortFor::Gross;
        prepare();
        if (const auto c = open(gross_ ? "Gross" : "Net", gross_ ? "G" : "N", "  ", kStrokePageBreak);
            c != RunStatus::Code::Done)
            return RunStatus::of(c);

        const OrderList& order = gross_ ? ws_.grossOrder : netOrder();
        int summaryFlight = 0;
        if (sel_.flight.isAllFlights()) {
            const int flights = players().highestFlight();
            const auto byFlight = recordsByFlight(order, players(), flights);
            for (int f = 1; f <= flights; ++f) {
                if (f > 1)
                    flightHeading(f);
                int place = 0;
                for (int r : byFlight[static_cast<std::size_t>(f)]) {
                    const Player& p = players().at(r);
                    if (qualifiesInFlight(p))
                        entry(p, ++place);
                }
            }
            summaryFlight = flights;
        } else {
            int place = 0;
            for (const auto& e : order) {
                if (e.record == 0)
                    continue;
                const Player& p = players().at(e.record);
                if (!(p.gross_total > 1))
                    continue;
                if (sel_.flight.isFlight() && p.flight != sel_.flight.flight)
                    continue;
                entry(p, ++place);
            }
            summaryFlight = sel_.flight.isFlight() ? sel_.flight.flight : 0;
        }
        if (gross_ && sel_.destination == Destination::Print)
            holeSummary(summaryFlight);
        return out_.close();
    }

private:
    // All Flights: Callaway and Hidden Hole list the players their adjust
    // procedure valued. A player must have a score now as well, so values
    // left from an earlier round never list a player who has not played.
    bool qualifiesInFlight(const Player& p) const
    {
        if (!(p.gross_total > 0))
            return false;
        if (sel_.competition == Competition::Callaway)
            return p.callaway_net > 0;
        if (sel_.competition == Competition::HiddenHole)
            return p.hidden_net > 0;
        return true;
    }

    void flightHeading(int f)
    {
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            grid.setCell(grid.nextRow(), 2, " Flight #" + plainNumber(f));
            break;
        }
        case Destination::Print: {
            PrintDocument& doc = out_.document();
            doc.text("   Flight #" + plainNumber(f));
            doc.endLine();
            doc.pageCheck();
            break;
        }
        case Destination::Html:
            out_.page().row({{"left", " "}, {"left", "&nbsp;"}, {"", "Flight #" + plainNumber(f)}},
                            HtmlPage::kFlightRowEnd);
            break;
        }
    }

    void entry(const Player& p, int place)
    {
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            const int row = grid.nextRow();
            grid.setCell(row, gross_ ? 0 : 1, plainNumberTrimmed(place));
            grid.setCell(row, 2, " " + cp1252ToUtf8(lastFirst(p)));
            gridColumns(grid, row, p);
            break;
        }
        case Destination::Print: printEntry(p, place); break;
        case Destination::Html: htmlRow(p, place, gross_); break;
        }
    }

    void printEntry(const Player& p, int place)
    {
        PrintDocument& doc = out_.document();
        const Columns col = columns(p);
        doc.setBold(true);
        doc.text(" " + integerField(place, gross_ ? 3 : 7));
        doc.tab(11);
        doc.text(cp1252ToUtf8(lastFirst(p)));
        doc.setBold(false);
        doc.text(" " + cp1252ToUtf8(p.home_course.trimmed()));
        doc.tab(68);
        if (sel_.competition == Competition::Callaway && p.callaway_excess > 0)
            doc.text(" RED: " + plainNumberTrimmed(p.callaway_excess));
        doc.endLine();
        doc.pageCheck();

        printHoles(doc, p, sel_.highlight_score, !gross_);
        doc.setBold(true);
        doc.text(" ");
        doc.tab(68);
        doc.text(plainNumber(col.gross - frontNine(p)) + integerField(col.gross, 3) + " ");
        doc.setBold(false);
        doc.text(integerField(col.hc, 2));
        doc.setBold(true);
        doc.text(" " + integerField(col.net, 3));
        doc.endLine();
        doc.setBold(false);
        doc.pageCheck();
    }

    void holeSummary(int flight)
    {
        const HoleCounts counts = scoring_summary(ws_, flight, dialogs_);
        const Settings& s = ws_.settings;
        PrintDocument& doc = out_.document();
        doc.endLine();
        doc.pageCheck();
        doc.setBold(true);
        doc.text("           AVERAGE STROKES PER HOLE - PLAYERS:");
        doc.number(s.per_hole_average_players);
        doc.endLine();
        doc.setBold(false);
        doc.pageCheck();
        doc.endLine();
        doc.pageCheck();
        double total = 0;
        for (int nine = 0; nine < 2; ++nine) {
            doc.text("         ");
            double sum = 0;
            for (std::size_t h = static_cast<std::size_t>(nine) * 9;
                 h < static_cast<std::size_t>(nine + 1) * 9; ++h) {
                const double average = s.per_hole_averages[h];
                doc.text(oneDecimalField(average, 5));
                sum += average;
            }
            total += sum;
            // The front line closes with its nine holes, the back line with all 18.
            const double shown = nine == 0 ? sum : total;
            doc.text(oneDecimalField(static_cast<double>(roundHalfEven(shown * 10)) / 10, 7));
            doc.endLine();
        }
        doc.pageCheck();
        doc.endLine();
        doc.pageCheck();
        doc.text("           PARS:");
        doc.number(counts.pars);
        doc.text("   BIRDIES:");
        doc.number(counts.birdies);
        doc.text("   EAGLES");
        doc.number(counts.eagles);
        doc.endLine();
    }

    bool gross_ = true;
};

// ---- gross_net_report -----------------------------------------------------

class GrossNetRun : public StrokeRun {
public:
    using StrokeRun::StrokeRun;

    RunStatus run()
    {
        prepare();
        if (const auto c = open("Gross/Net", " GN", "     ", kGrossNetPageBreak); c != RunStatus::Code::Done)
            return RunStatus::of(c);
        taken_.assign(static_cast<std::size_t>(players().count()) + 1, false);

        if (sel_.flight.isAllFlights()) {
            const int flights = players().highestFlight();
            const auto grossByFlight = recordsByFlight(ws_.grossOrder, players(), flights);
            const auto netByFlight = recordsByFlight(netOrder(), players(), flights);
            for (int f = 1; f <= flights; ++f) {
                if (f > 1)
                    flightHeading(f);
                prizes(candidates(grossByFlight[static_cast<std::size_t>(f)]),
                       candidates(netByFlight[static_cast<std::size_t>(f)]));
            }
        } else {
            prizes(candidates(recordsOf(ws_.grossOrder)), candidates(recordsOf(netOrder())));
        }
        return out_.close();
    }

private:
    std::vector<int> recordsOf(const OrderList& order) const
    {
        std::vector<int> records;
        records.reserve(order.size());
        for (const auto& e : order)
            if (e.record != 0)
                records.push_back(e.record);
        return records;
    }

    // Players with a score inside the flight filter (Hidden Hole: in
    // competition too), in the sequence given.
    std::vector<int> candidates(const std::vector<int>& records) const
    {
        std::vector<int> out;
        for (int r : records) {
            const Player& p = players().at(r);
            if (!(p.gross_total > 1))
                continue;
            if (sel_.flight.isFlight() && p.flight != sel_.flight.flight)
                continue;
            if (sel_.competition == Competition::HiddenHole && !p.in_competition.is("Y"))
                continue;
            out.push_back(r);
        }
        return out;
    }

    // Best gross not yet listed, then best net not yet listed, in turn, until
    // either list has nobody new. A listed player never comes back into
    // reach, so each list is walked once.
    void prizes(const std::vector<int>& gross, const std::vector<int>& net)
    {
        std::size_t g = 0, n = 0;
        int place = 0;
        for (;;) {
            while (g < gross.size() && taken_[static_cast<std::size_t>(gross[g])])
                ++g;
            if (g == gross.size())
                break;
            taken_[static_cast<std::size_t>(gross[g])] = true;
            entry(players().at(gross[g]), place++);
            while (n < net.size() && taken_[static_cast<std::size_t>(net[n])])
                ++n;
            if (n == net.size())
                break;
            taken_[static_cast<std::size_t>(net[n])] = true;
            entry(players().at(net[n]), place++);
        }
    }

    void flightHeading(int f)
    {
        const std::string text = "Flight" + plainNumber(f);
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            grid.setCell(grid.nextRow(), 2, text);
            break;
        }
        case Destination::Print: {
            PrintDocument& doc = out_.document();
            doc.text(text);
            doc.endLine();
            doc.pageCheck();
            break;
        }
        case Destination::Html: out_.page().row({{"left", "&nbsp;" + text}}); break;
        }
    }

    // `place` counts from 0: even places are gross prizes, odd ones net
    // prizes, two places to a prize number.
    void entry(const Player& p, int place)
    {
        const bool grossPrize = place % 2 == 0;
        const int prize = place / 2 + 1;
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            const int row = grid.nextRow();
            grid.setCell(row, grossPrize ? 0 : 1, plainNumberTrimmed(prize));
            grid.setCell(row, 2, " " + cp1252ToUtf8(firstLast(p)));
            gridColumns(grid, row, p);
            break;
        }
        case Destination::Print: printEntry(p, prize, grossPrize); break;
        case Destination::Html: htmlRow(p, prize, grossPrize); break;
        }
    }

    void printEntry(const Player& p, int prize, bool grossPrize)
    {
        PrintDocument& doc = out_.document();
        const Columns col = columns(p);
        doc.setBold(true);
        doc.text(" " + integerField(prize, grossPrize ? 3 : 7));
        doc.tab(12);
        doc.text(cp1252ToUtf8(lastFirst(p)));
        doc.setBold(false);
        std::string tail = " " + cp1252ToUtf8(p.home_course.trimmed());
        if (grossPrize && sel_.competition == Competition::Callaway && p.callaway_excess > 0)
            tail += " RED: " + plainNumberTrimmed(p.callaway_excess);
        doc.text(tail);
        doc.endLine();
        doc.pageCheck();

        printHoles(doc, p, 0, false);
        doc.setBold(true);
        doc.text(plainNumber(col.gross - frontNine(p)) + " " + integerField(col.gross, 3) + " ");
        doc.setBold(false);
        doc.text(integerField(col.hc, 2));
        doc.setBold(true);
        doc.text(" " + integerField(col.net, 3));
        doc.endLine();
        doc.setBold(false);
        doc.pageCheck();
    }

    std::vector<bool> taken_;
};

// Shared start of both runs: no records, no run.
template <class Run>
RunStatus runStroke(Workspace& ws, const RunSelection& sel, ResultsOutput& out, Dialogs& dialogs,
                    const Clock& clock)
{
    if (ws.count_players() == 0)
        return RunStatus::of(RunStatus::Code::NoRecords);
    BusyGuard busy(dialogs);
    CurrentRecordKeeper keep(ws);
    ensureOrders(ws);
    Run run(ws, sel, out, dialogs, clock);
    return run.run();
}

} // namespace

std::string competitionWord(Competition c)
{
    switch (c) {
    case Competition::Callaway: return "Callaway ";
    case Competition::HiddenHole: return "Hidden Hole ";
    default: return "Standard ";
    }
}

OrderList callaway_adjust(Workspace& ws, Dialogs& dialogs)
{
    const int count = ws.count_players();
    if (count == 0) {
        dialogs.beep();
        return {};
    }
    const Course course = readAttachedCourse(ws);
    OrderList order;
    order.reserve(static_cast<std::size_t>(count));
    for (int r = 1; r <= count; ++r) {
        Player p = ws.playerAt(r);
        if (!(p.gross_total > 0))
            continue;
        std::array<std::int16_t, 18> pars{};
        for (std::size_t h = 0; h < 18; ++h)
            pars[h] = static_cast<std::int16_t>(parOf(course, p, h));
        const callaway::Result c = callaway::compute(p.gross_hole_scores, pars);
        p.callaway_excess = static_cast<std::int16_t>(c.excess);
        p.callaway_deduction = static_cast<std::int16_t>(c.roundedDeduction);
        p.callaway_net = c.net;
        ws.writePlayer(r, p); // a failed write leaves the old values; the run goes on
        order.push_back({r, p.callaway_net});
    }
    order.resize(static_cast<std::size_t>(count)); // unused places: record 0
    sortByNet(order);
    return order;
}

OrderList hidden_hole_adjust(Workspace& ws, Dialogs& dialogs)
{
    const int count = ws.count_players();
    if (count == 0) {
        dialogs.beep();
        return {};
    }
    ensureOrders(ws);
    const Course course = readAttachedCourse(ws);
    const Settings& s = ws.settings;
    OrderList order;
    order.reserve(static_cast<std::size_t>(count));
    for (const auto& e : ws.grossOrder) {
        if (!(e.key > 0) || e.record < 1 || e.record > count)
            continue;
        Player p = ws.playerAt(e.record);
        if (!p.in_competition.is("Y"))
            continue;
        int over = 0;
        for (const std::int16_t hole : s.hidden_holes) {
            if (hole < 1 || hole > 18)
                continue;
            const auto h = static_cast<std::size_t>(hole - 1);
            const int par = parOf(course, p, h);
            over += std::clamp(p.gross_hole_scores[h] - par, 0, std::max(par, 0));
        }
        const long handicap = roundHalfEven(over * static_cast<double>(s.hidden_multiplier) + 0.01);
        p.hidden_handicap = static_cast<std::int16_t>(handicap);
        p.hidden_net = p.gross_total - static_cast<double>(handicap) + 0.014 * static_cast<double>(handicap);
        ws.writePlayer(e.record, p);
        order.push_back({e.record, p.hidden_net});
    }
    order.resize(static_cast<std::size_t>(count));
    sortByNet(order);
    return order;
}

HoleCounts scoring_summary(Workspace& ws, int flight, Dialogs& dialogs)
{
    HoleCounts counts;
    const int count = ws.count_players();
    if (count == 0) {
        dialogs.beep();
        return counts;
    }
    ensureOrders(ws);
    Settings& s = ws.settings;
    s.per_hole_averages.fill(0);
    ws.writeSettings();
    const Course course = readAttachedCourse(ws);
    std::array<long, 18> sums{};
    int players = 0;
    for (const auto& e : ws.grossOrder) {
        if (!(e.key > 0) || e.record < 1 || e.record > count)
            continue;
        const Player p = ws.playerAt(e.record);
        if (flight != 0 && p.flight != flight)
            continue;
        ++players;
        for (std::size_t h = 0; h < 18; ++h) {
            const int score = p.gross_hole_scores[h];
            const int par = flight == 0 ? parOf(course, p, h) : course.men_pars[h];
            sums[h] += score;
            // A hole not played is no par, even on a course without pars.
            if (score <= 0)
                continue;
            if (par == score)
                ++counts.pars;
            else if (par == score + 1)
                ++counts.birdies;
            else if (par == score + 2)
                ++counts.eagles;
        }
    }
    if (players > 0)
        for (std::size_t h = 0; h < 18; ++h)
            s.per_hole_averages[h] = static_cast<float>(
                static_cast<double>(roundHalfEven(static_cast<double>(sums[h]) / players * 10)) / 10);
    s.per_hole_average_players = static_cast<std::int16_t>(players);
    ws.writeSettings();
    return counts;
}

RunStatus stroke_play_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                             Dialogs& dialogs, const Clock& clock)
{
    return runStroke<SingleSortRun>(ws, selection, out, dialogs, clock);
}

RunStatus gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock)
{
    return runStroke<GrossNetRun>(ws, selection, out, dialogs, clock);
}

} // namespace fairlog
