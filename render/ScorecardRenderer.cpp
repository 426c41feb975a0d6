/*
 * Draws golf scorecards, one card to a page, on any paged device, and writes them as a PDF through
 * writePdfPages. drawCard lays each card out from the top of the printable area in units of the
 * page width divided by 190. It draws heading lines, then a grid with a name column and 23 cells,
 * and for each player a Par row, a Hcp rank row and a score row. It ends with signature lines and,
 * when the card has a live scoring code, that code and a QR code of its address. The running y is
 * the only state the steps share, so their order is the order down the page.
 */
#include "render/ScorecardRenderer.h"

#include "data/NumberText.h"
#include "listings/Scorecards.h"
#include "render/PrintRenderer.h"
#include "render/QrCode.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>

namespace fairlog::render {
namespace {

const QString kDot = QStringLiteral("\u25CF");

QString q(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Sums the half-open range from `from` up to `to`, so (0, 9) is holes 1 to 9 and (9, 18) is holes
// 10 to 18.
int sum(const std::array<std::int16_t, 18>& v, std::size_t from, std::size_t to)
{
    int s = 0;
    for (std::size_t i = from; i < to; ++i)
        s += v[i];
    return s;
}

// One card on the page's width `w` (device units), from the top.
void drawCard(QPainter& p, const Scorecard& card, double w)
{
    // Printing A4 at 300 dpi with 10 mm margins gives w of about 2244 pixels, so unit is about
    // 11.8 pixels.
    const double unit = w / 190.0; // a millimetre of an A4 page's printable width
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 0.25 * unit));
    double y = 0;
    // Each heading line advances y by 0.55 units per point size, so a 14-point line takes 7.7
    // units.
    const auto line = [&](const QString& text, double size, bool bold) {
        QFont f = font;
        f.setPointSizeF(size);
        f.setBold(bold);
        p.setFont(f);
        const double lineHeight = size * 0.55 * unit;
        p.drawText(QRectF(0, y, w * 0.7, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += lineHeight;
    };
    line(q(card.organisation), 14, true);
    line(q(card.event) + QStringLiteral("   ") + q(card.date), 11, false);
    line(q(card.course), 10, false);
    // A group of 0 leaves out the group and tee time line.
    if (card.group > 0)
        line(QStringLiteral("Group %1   Tee time %2").arg(card.group).arg(q(card.teeTime)), 11, true);
    y += 3 * unit;

    // The grid: name, 9 holes, Out, 9 holes, In, Tot, Net.
    const double nameWidth = 40 * unit;
    // The 23 cells are the 18 holes plus Out, In, Tot, Hcp and Net.
    const double cell = (w - nameWidth) / 23.0;
    const double rowHeight = 5.5 * unit;
    const double scoreHeight = 9 * unit;
    const auto columnX = [&](int c) { return nameWidth + c * cell; };
    // Column of hole h (1..18): the Out column follows hole 9.
    const auto holeColumn = [](int h) { return h <= 9 ? h - 1 : h; };
    const auto text = [&](double x, double top, double width, double height, const QString& t, double size,
                          bool bold = false, Qt::Alignment align = Qt::AlignCenter) {
        QFont f = font;
        f.setPointSizeF(size);
        f.setBold(bold);
        p.setFont(f);
        p.drawText(QRectF(x, top, width, height), align, t);
    };
    const auto box = [&](double x, double top, double width, double height) { p.drawRect(QRectF(x, top, width, height)); };

    // Heading row.
    box(0, y, w, rowHeight);
    text(1 * unit, y, nameWidth, rowHeight, QStringLiteral("Hole"), 8, true, Qt::AlignLeft | Qt::AlignVCenter);
    for (int h = 1; h <= 18; ++h)
        text(columnX(holeColumn(h)), y, cell, rowHeight, QString::number(h), 8, true);
    text(columnX(9), y, cell, rowHeight, QStringLiteral("Out"), 7, true);
    text(columnX(19), y, cell, rowHeight, QStringLiteral("In"), 7, true);
    text(columnX(20), y, cell, rowHeight, QStringLiteral("Tot"), 7, true);
    text(columnX(21), y, cell, rowHeight, QStringLiteral("Hcp"), 7, true);
    text(columnX(22), y, cell, rowHeight, QStringLiteral("Net"), 7, true);
    // 24 lines mark the 23 cells' edges, from the end of the name column at c = 0 to the right
    // edge w at c = 23.
    for (int c = 0; c <= 23; ++c)
        p.drawLine(QPointF(columnX(c), y), QPointF(columnX(c), y + rowHeight));
    y += rowHeight;

    for (const ScorecardPlayer& pl : card.players) {
        // Par and handicap rank of the player's tees.
        for (int kind = 0; kind < 2; ++kind) {
            const auto& values = kind == 0 ? pl.pars : pl.ranks;
            box(0, y, w, rowHeight * 0.8);
            text(1 * unit, y, nameWidth, rowHeight * 0.8, kind == 0 ? QStringLiteral("Par") : QStringLiteral("Hcp rank"), 7,
                 false, Qt::AlignLeft | Qt::AlignVCenter);
            for (int hole = 1; hole <= 18; ++hole)
                text(columnX(holeColumn(hole)), y, cell, rowHeight * 0.8,
                     QString::number(values[static_cast<std::size_t>(hole - 1)]), 7);
            if (kind == 0) {
                text(columnX(9), y, cell, rowHeight * 0.8, QString::number(sum(values, 0, 9)), 7);
                text(columnX(19), y, cell, rowHeight * 0.8, QString::number(sum(values, 9, 18)), 7);
                text(columnX(20), y, cell, rowHeight * 0.8, QString::number(sum(values, 0, 18)), 7);
            }
            for (int c = 0; c <= 23; ++c)
                p.drawLine(QPointF(columnX(c), y), QPointF(columnX(c), y + rowHeight * 0.8));
            y += rowHeight * 0.8;
        }
        // The score boxes, a dot for each stroke received.
        p.setPen(QPen(Qt::black, 0.5 * unit));
        box(0, y, w, scoreHeight);
        text(1 * unit, y, nameWidth - 2 * unit, scoreHeight, q(pl.name), 9, true, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 0; c <= 23; ++c)
            p.drawLine(QPointF(columnX(c), y), QPointF(columnX(c), y + scoreHeight));
        for (int hole = 1; hole <= 18; ++hole) {
            const int strokes = pl.strokes[static_cast<std::size_t>(hole - 1)];
            QString dots;
            // Positive strokes give one dot each. Negative strokes give a plus count instead, so
            // -2 shows "+2". Zero draws nothing.
            for (int i = 0; i < strokes; ++i)
                dots += kDot;
            if (strokes < 0)
                dots = QStringLiteral("+") + QString::number(-strokes);
            if (!dots.isEmpty())
                text(columnX(holeColumn(hole)), y + 0.3 * unit, cell - 0.6 * unit, 3 * unit, dots, 5, false,
                     Qt::AlignRight | Qt::AlignTop);
        }
        // Only the handicap is printed in the score row; the other cells, Net included, stay
        // empty.
        text(columnX(21), y, cell, scoreHeight, QString::fromStdString(handicapText(pl.handicap)), 9, true);
        p.setPen(QPen(Qt::black, 0.25 * unit));
        y += scoreHeight;
    }
    y += 8 * unit;

    // Signature and code.
    const double qrSize = 32 * unit;
    // The marker's line spans 0 to 80 units, and the player's line runs from 90 units to 6 units
    // short of the QR code.
    p.drawLine(QPointF(0, y + 8 * unit), QPointF(80 * unit, y + 8 * unit));
    text(0, y + 8.5 * unit, 80 * unit, 5 * unit, QStringLiteral("Marker's signature"), 8, false,
         Qt::AlignLeft | Qt::AlignTop);
    p.drawLine(QPointF(90 * unit, y + 8 * unit), QPointF(w - qrSize - 6 * unit, y + 8 * unit));
    text(90 * unit, y + 8.5 * unit, 60 * unit, 5 * unit, QStringLiteral("Player's signature"), 8, false,
         Qt::AlignLeft | Qt::AlignTop);
    // Without a code, neither the QR code nor the label is drawn. With a code but no address, the
    // label is drawn without the QR code.
    if (!card.code.empty()) {
        const QRectF area(w - qrSize, y, qrSize, qrSize);
        if (!card.address.empty())
            drawQrCode(p, qrCode(card.address), area);
        // The label ends 2 units left of the QR code, and the address line below it sits in a
        // wider box ending in the same place.
        text(w - qrSize - 60 * unit, y + 16 * unit, 58 * unit, 6 * unit,
             QStringLiteral("Live scoring code ") + q(card.code), 10, true, Qt::AlignRight | Qt::AlignVCenter);
        if (!card.address.empty())
            text(w - qrSize - 90 * unit, y + 23 * unit, 88 * unit, 5 * unit, q(card.address), 7, false,
                 Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace

Status renderScorecards(const std::vector<Scorecard>& cards, QPagedPaintDevice& device)
{
    QPainter painter;
    // When the device cannot be started this fails at once, without asking again.
    if (!painter.begin(&device))
        return Status::fail(FileError::Other, 0, "the printer could not be started");
    // The viewport width is the printable width in device pixels, which drawCard divides into its
    // units.
    const QRect page = painter.viewport();
    bool first = true;
    for (const Scorecard& card : cards) {
        // Every card after the first starts a new page.
        if (!first)
            device.newPage();
        first = false;
        drawCard(painter, card, page.width());
    }
    painter.end();
    return Status::ok();
}

Status writeScorecardsPdf(const std::vector<Scorecard>& cards, const QString& path, QPageSize::PageSizeId paper)
{
    // On A4, 10 mm side margins leave the 190 mm width that drawCard's unit assumes; other papers
    // scale the card to their width.
    const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    return writePdfPages([&cards](QPagedPaintDevice& device) { return renderScorecards(cards, device); }, layout,
                         300, QStringLiteral("Scorecards"), path);
}

} // namespace fairlog::render
