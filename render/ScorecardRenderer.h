#pragma once

#include "data/Status.h"

#include <QPageSize>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace fairlog {
struct Scorecard;
}

namespace fairlog::render {

// Draws the scorecards, one to a page, on any paged device: the header
// (organisation, event, date, course, group and tee time), per player the
// par and handicap-rank lines of the player's sex and a row of score boxes
// with a dot (U+25CF) for each stroke received, Out, In, Total and Net, the
// marker's signature line, and the group's code with its QR code.
Status renderScorecards(const std::vector<Scorecard>& cards, QPagedPaintDevice& device);

// The cards as a PDF file on A4 or Letter paper.
Status writeScorecardsPdf(const std::vector<Scorecard>& cards, const QString& path,
                          QPageSize::PageSizeId paper = QPageSize::A4);

} // namespace fairlog::render
