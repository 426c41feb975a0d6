#include "competitions/Skins.h"

#include "competitions/NumberFormats.h"
#include "competitions/ReportBlocks.h"
#include "competitions/ReportText.h"
#include "competitions/ResultsOutput.h"
#include "competitions/RunSupport.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"

namespace fairlog {
namespace {

constexpr int kNoSkin = 19; // a score of 19 or more never wins

constexpr const char* kSkinsHeading1 = "  HOLE  NAME                                 GRS    NET";
constexpr const char* kSkinsHeading2 = "  ----  ----                                 ---    ---";
constexpr std::string_view kSkinsCellFont = "<font size=\"3\" color=\"#000000\">";

class SkinsRun {
public:
    SkinsRun(Workspace& ws, const RunSelection& sel, ResultsOutput& out, const Clock& clock)
        : ws_(ws), sel_(sel), out_(out), players_(ws), net_(sel.sort != SortFor::Gross),
          date_(clock.reportDate()), organisation_(org_title(ws.settings))
    {
    }

    RunStatus run()
    {
        if (const auto c = open(); c != RunStatus::Code::Done)
            return RunStatus::of(c);
        if (sel_.flight.isAllFlights()) {
            const int flights = players_.highestFlight();
            std::vector<std::vector<SkinCard>> byFlight(static_cast<std::size_t>(flights) + 1);
            for (int r = 1; r <= players_.count(); ++r) {
                const Player& p = players_.at(r);
                if (p.in_competition.is("Y") && p.flight >= 1 && p.flight <= flights)
                    byFlight[static_cast<std::size_t>(p.flight)].push_back(card(r));
            }
            for (int f = 1; f <= flights; ++f) {
                if (f > 1)
                    flightHeading(f);
                emit(judgeSkins(byFlight[static_cast<std::size_t>(f)]));
            }
        } else {
            std::vector<SkinCard> cards;
            for (int r = 1; r <= players_.count(); ++r) {
                const Player& p = players_.at(r);
                if (!p.in_competition.is("Y"))
                    continue;
                if (sel_.flight.isFlight() && p.flight != sel_.flight.flight)
                    continue;
                cards.push_back(card(r));
            }
            emit(judgeSkins(cards));
        }
        return out_.close();
    }

private:
    SkinCard card(int r) const
    {
        const Player& p = players_.at(r);
        return {r, net_ ? p.net_hole_scores : p.gross_hole_scores};
    }

    std::string sortWord() const { return net_ ? "Net" : "Gross"; }

    RunStatus::Code open()
    {
        const FlightFilter& ff = sel_.flight;
        switch (sel_.destination) {
        case Destination::Display: {
            std::string caption = sortWord() + " Skins Competition ";
            if (ff.isTotalField())
                caption += "  Total Field";
            else if (ff.isFlight())
                caption += "  Flight" + plainNumber(ff.flight);
            out_.openDisplay(caption, ws_.count_players());
            out_.grid().setHeading(0, "Hol");
            out_.grid().setHeading(1, "Hol");
            break;
        }
        case Destination::Print: {
            const RunStatus::Code c = out_.openPrint();
            if (c != RunStatus::Code::Done)
                return c;
            PrintDocument& doc = out_.document();
            printTitleBlock(doc, organisation_, "Skins" + ff.titleWord(), "  ", date_);
            doc.text(kSkinsHeading1);
            doc.endLine();
            doc.text(kSkinsHeading2);
            doc.endLine();
            doc.setBold(false);
            break;
        }
        case Destination::Html: {
            out_.openHtml(std::string("Skins ") + (net_ ? "N" : "G") + ".htm", ws_.dataDir());
            HtmlPage& page = out_.page();
            std::string flightWord;
            HtmlPrologueOptions options;
            if (ff.isAllFlights()) {
                flightWord = " All Flights";
                options.basefontFirst = true;
                options.writeBasefont = false;
            } else {
                flightWord = ff.isFlight() ? "  Flight" + plainNumber(ff.flight) : "  Flight All";
                options.breakAfterHeading = true;
            }
            writeHtmlPrologue(page, organisation_,
                              htmlSortLine("SKINS  " + sortWord(), upperCp1252(flightWord), date_), options);
            if (!ff.isAllFlights())
                page.setCellFont(kSkinsCellFont);
            page.row({{"left", "HOL"},
                      {"left", "HOL"},
                      {"", "PLAYERS' NAMES      "},
                      {"Right", "GRS"},
                      {"right", "NET"}});
            break;
        }
        }
        return RunStatus::Code::Done;
    }

    void flightHeading(int f)
    {
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            grid.setCell(grid.nextRow(), 2, " Flight" + plainNumber(f));
            break;
        }
        case Destination::Print: {
            PrintDocument& doc = out_.document();
            doc.text(" ");
            doc.endLine();
            doc.text("   Flight" + plainNumber(f));
            doc.endLine();
            break;
        }
        case Destination::Html: {
            HtmlPage& page = out_.page();
            page.line(kBasefont3);
            page.row({{"left", "&nbsp;"}});
            page.row({{"left", "&nbsp;"}, {"left", "&nbsp;"}, {"", "Flight #" + plainNumber(f)}});
            break;
        }
        }
    }

    void emit(const std::array<HoleSkin, 18>& skins)
    {
        for (int h = 1; h <= 18; ++h) {
            const HoleSkin& s = skins[static_cast<std::size_t>(h - 1)];
            if (s.score != 0)
                entry(h, s.score, players_.at(s.record));
        }
    }

    void entry(int hole, int score, const Player& p)
    {
        switch (sel_.destination) {
        case Destination::Display: {
            GridSink& grid = out_.grid();
            const int row = grid.nextRow();
            grid.setCell(row, net_ ? 1 : 0, plainNumberTrimmed(hole));
            grid.setCell(row, 2, " " + cp1252ToUtf8(lastFirst(p)));
            grid.setCell(row, 3, cp1252ToUtf8(p.in_competition.raw()));
            grid.setCell(row, net_ ? 6 : 4, plainNumberTrimmed(score));
            break;
        }
        case Destination::Print: {
            PrintDocument& doc = out_.document();
            doc.tab(2);
            doc.text(integerField(hole, 4));
            doc.tab(9);
            doc.text(cp1252ToUtf8(lastFirst(p)));
            doc.tab(net_ ? 52 : 45);
            doc.text(integerField(score, 3));
            doc.endLine();
            break;
        }
        case Destination::Html: {
            const std::string h = plainNumberTrimmed(hole);
            const std::string s = plainNumberTrimmed(score);
            out_.page().row({{"left", net_ ? "&nbsp;" : h},
                             {"left", net_ ? h : "&nbsp;"},
                             {"", htmlEscape(lastFirst(p))},
                             {"Right", net_ ? "&nbsp;" : s},
                             {"right", net_ ? s : "&nbsp;"}});
            break;
        }
        }
    }

    Workspace& ws_;
    const RunSelection& sel_;
    ResultsOutput& out_;
    PlayerTable players_;
    bool net_;
    std::string date_;
    std::string organisation_;
};

} // namespace

std::array<HoleSkin, 18> judgeSkins(const std::vector<SkinCard>& cards)
{
    std::array<HoleSkin, 18> skins{};
    for (std::size_t h = 0; h < 18; ++h) {
        int lowest = kNoSkin;
        int winner = 0;
        bool tie = false;
        for (const auto& [record, scores] : cards) {
            const int s = scores[h];
            if (s == lowest) {
                tie = true;
            } else if (s >= 1 && s < lowest) {
                lowest = s;
                winner = record;
                tie = false;
            }
        }
        if (!tie && lowest < kNoSkin)
            skins[h] = {lowest, winner};
    }
    return skins;
}

RunStatus skins_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                       const Clock& clock)
{
    if (ws.count_players() == 0)
        return RunStatus::of(RunStatus::Code::NoRecords);
    BusyGuard busy(dialogs);
    CurrentRecordKeeper keep(ws);
    SkinsRun run(ws, selection, out, clock);
    return run.run();
}

} // namespace fairlog
