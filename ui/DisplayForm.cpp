/*
 * Shows a GridSink as a read-only, row-selecting table in a dialog that is not modal. The
 * constructor fixes the column count to GridSink::kColumns and the look; showGrid replaces the
 * caption, the optional title line, the headings with their tooltips and every cell. Grid row 0 is
 * never shown as a cell: rows 1 onward fill the table from its first row, and each column is sized
 * to its widest text with a minimum.
 */
#include "ui/DisplayForm.h"

#include "results/GridSink.h"
#include "ui/QtText.h"

#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace fairlog::ui {

namespace {

QString headingTip(const QString& heading)
{
    // Built once on first use; an unlisted heading yields an empty tooltip.
    static const QHash<QString, QString> tips = {
        {QStringLiteral("GR"), QStringLiteral("GR = gross")},    {QStringLiteral("NT"), QStringLiteral("NT = net")},
        {QStringLiteral("IC"), QStringLiteral("IC = in competition")},
        {QStringLiteral("HC"), QStringLiteral("HC = handicap")},
        {QStringLiteral("PT"), QStringLiteral("PT = points this round")},
        {QStringLiteral("TP"), QStringLiteral("TP = total points")},
    };
    // Trimmed, so a heading padded with spaces still finds its tip.
    return tips.value(heading.trimmed());
}

} // namespace

DisplayForm::DisplayForm(QWidget* parent)
    : QDialog(parent), title_(new QLabel(this)), table_(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Display"));
    setObjectName(QStringLiteral("display"));
    table_->setObjectName(QStringLiteral("grid"));
    // Not modal, so the screen it came from stays usable beside it.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    title_->setObjectName(QStringLiteral("title"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setVisible(false);
    layout->addWidget(title_);
    layout->addWidget(table_);
    table_->setColumnCount(GridSink::kColumns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    // Each row is one text line high plus 6 pixels.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(760, 560);
}

void DisplayForm::showGrid(const GridSink& grid, const QString& title)
{
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    setWindowTitle(grid.caption().empty() ? QStringLiteral("Display") : q(grid.caption()));
    // clearContents keeps the heading items; the row count is then set to the new grid.
    table_->clearContents();
    // Grid row 0 is skipped, so a grid of 11 rows fills 10 table rows, grid row r going to table
    // row r - 1.
    table_->setRowCount(grid.rowCount() - 1);
    QStringList headings;
    for (int c = 0; c < GridSink::kColumns; ++c)
        headings << q(grid.heading(c));
    table_->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < GridSink::kColumns; ++c)
        table_->horizontalHeaderItem(c)->setToolTip(headingTip(headings[c]));
    // Every column takes its longest text (a starting sheet's group heading
    // is wider than any name, a short round's mark than "Y").
    std::array<int, GridSink::kColumns> widths{};
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 0; c < GridSink::kColumns; ++c) {
            const std::string& text = grid.cell(r, c);
            // Empty cells get no item and do not widen their column.
            if (text.empty())
                continue;
            auto& width = widths[static_cast<std::size_t>(c)];
            width = std::max(width, table_->fontMetrics().horizontalAdvance(q(text)));
            auto* item = new QTableWidgetItem(q(text));
            // The name column reads left to right; every other column is right-aligned so numbers
            // line up.
            item->setTextAlignment(c == GridSink::kNameColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                              : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r - 1, c, item);
        }
    }
    // Minimum widths come from the text "00000.00" in the dialog font: four times that for the
    // name column, once for the others.
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("00000.00"));
    for (int c = 0; c < GridSink::kColumns; ++c) {
        const int longest = widths[static_cast<std::size_t>(c)] + 12;
        // Each column takes the larger of its minimum and its longest text plus 12; with a longest
        // text of 50 and a minimum of 60 it gets 60.
        table_->setColumnWidth(c, std::max(c == GridSink::kNameColumn ? narrow * 4 : narrow, longest));
    }
    table_->scrollToTop();
}

} // namespace fairlog::ui
