#pragma once

// Expected lines of results pages and printed reports, built the way the
// reports lay them out.

#include <string>
#include <utility>
#include <vector>

namespace fairlog::test {

inline const std::string kF5 = R"(<font size="5" color="#008080">)";
inline const std::string kF3 = R"(<font size="3" color="#000000">)";

struct Cell {
    std::string align; // empty: no alignment
    std::string text;
};

// A table row: the first cell opens with `<tr><td align ="...">`, later cells
// with `</b></td><td align="...">` (or `</b></td><td>`), every cell's
// contents wrapped in the font tag.
inline std::string row(const std::string& font, const std::vector<Cell>& cells,
                       const std::string& end = "</b></td></tr>")
{
    std::string r;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0)
            r += "<tr><td align =\"" + cells[i].align + "\"><b>";
        else if (cells[i].align.empty())
            r += "</b></td><td><b>";
        else
            r += "</b></td><td align=\"" + cells[i].align + "\"><b>";
        r += font + cells[i].text + "</font>";
    }
    return r + end;
}

inline std::string nbsp(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "&nbsp;";
    return s;
}

// Line 7 of a results page; the fixture clock's date.
inline std::string sortLine(const std::string& competition, const std::string& flight)
{
    return "SORT:&nbsp;&nbsp;" + competition + "&nbsp;&nbsp;&nbsp;" + flight + nbsp(12) + " DATE: 12-11-2026";
}

// The eight prologue lines of the fixture club's results pages.
inline std::vector<std::string> standardPrologue(const std::string& line7)
{
    return {"<html><head><meta charset=\"utf-8\"><title>Golf Scores</title></head>",
            "",
            R"(<basefont face ="arial"size = "2">)",
            R"(<body bgcolor="#ffffff"text="#000000" link="#0000ff" vlink="#800080" alink="#ff0000">)",
            R"(<b><font color="#000000"size = "3">)",
            kF5 + "OAK &amp; ELM CLUB</font><p>",
            line7,
            R"(<table width ="90%" border="1" cellspacing="0" cellpadding="0" bordercolor="#008080">)"};
}

// The heading row of the group results.
inline std::string sixColumnHeading()
{
    return row(kF5, {{"left", "GRS"},
                     {"left", "NET"},
                     {"", "PLAYERS' NAMES      "},
                     {"Right", "GRS"},
                     {"right", "HCP"},
                     {"right", "NET"}});
}

// The empty row after a group.
inline std::string sixSpacer()
{
    return row(kF5, {{"left", "&nbsp;"},
                     {"left", "&nbsp;"},
                     {"", "&nbsp;"},
                     {"Right", "&nbsp;"},
                     {"right", "&nbsp;"},
                     {"right", "&nbsp;"}});
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A printed line with each text starting at its column (from 1), trailing
// blanks removed as the dump does.
inline std::string at(const std::vector<std::pair<int, std::string>>& pieces)
{
    std::string line;
    for (const auto& [column, text] : pieces) {
        if (static_cast<int>(line.size()) < column - 1)
            line.append(static_cast<std::size_t>(column - 1) - line.size(), ' ');
        line += text;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace fairlog::test
