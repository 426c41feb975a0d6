/*
 * Shows one player's score history in a grid of HandicapHistory::kRows rows and lets the user edit
 * a score and its putts. The dialog keeps no data of its own. Choosing a player or a grid row,
 * editing and sorting each call HandicapHistory, and then showGrid() and showBoxes() copy its
 * rows, figures, explanation and box texts back onto the screen. Grid rows on screen count from 0
 * while the logic counts from 1, so every crossing adds or subtracts one. The text in the score
 * and putts boxes reaches the logic only when an edit runs.
 */
#include "ui/HandicapHistoryForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fairlog::ui {

namespace {

QLabel* figurePanel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    // Wide enough for five digits, so a figure does not resize its panel.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    return l;
}

QPushButton* commandButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(q(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so Enter in a box does not press a button; the boxes handle Enter through
    // enterPressed().
    b->setAutoDefault(false);
    return b;
}

} // namespace

HandicapHistoryForm::HandicapHistoryForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), logic_(ws, dialogs)
{
    setWindowTitle(QStringLiteral("Display/Edit Scores and Handicaps"));
    build();
    addTips(ws.settings.help_tips.is("Y"));
    // open() runs before the player list is filled from players().
    logic_.open();
    for (const auto& entry : logic_.players())
        list_->addItem(q(entry.text));
    // Shows the grid as the logic stands right after open(), before any player is clicked.
    showGrid();
    list_->setFocus(Qt::OtherFocusReason);
}

void HandicapHistoryForm::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("players"));
    // A fixed-pitch font keeps the parts of each entry's text lined up in columns.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // As on the main screen: the record number rides out of sight at the end.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideNone);
    // Room for about 26 wide characters of each entry.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26);
    top->addWidget(list_, 1);

    auto* right = new QVBoxLayout;
    // All rows and columns exist from the start; showGrid() creates the cell items on its first
    // call.
    grid_ = new QTableWidget(HandicapHistory::kRows, 4, this);
    grid_->setObjectName(QStringLiteral("history"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Differ"), QStringLiteral("Score"), QStringLiteral("Putts")});
    // Cells are read-only; changes go through the score and putts boxes.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row height is fixed from the font so that the height sum below is exact.
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Exactly the heading and the 20 rows: nothing to scroll, no empty space.
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() +
                          grid_->verticalHeader()->defaultSectionSize() * HandicapHistory::kRows +
                          2 * grid_->frameWidth());
    // At least six date widths across the four stretched columns.
    grid_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00")) * 6);
    right->addWidget(grid_);

    auto* figures = new QGridLayout;
    averageScore_ = figurePanel("averageScore", this);
    averagePutts_ = figurePanel("averagePutts", this);
    games_ = figurePanel("games", this);
    esc_ = figurePanel("esc", this);
    gamesCaption_ = new QLabel(QStringLiteral("Games"), this);
    const std::pair<QLabel*, QLabel*> pairs[] = {
        {new QLabel(QStringLiteral("Avg. Score"), this), averageScore_},
        {new QLabel(QStringLiteral("Avg. Putts"), this), averagePutts_},
        {gamesCaption_, games_},
        {new QLabel(QStringLiteral("ESC"), this), esc_}};
    // Each caption goes on row 0 with its panel beneath it on row 1, one column per pair.
    for (int i = 0; i < 4; ++i) {
        pairs[i].first->setAlignment(Qt::AlignCenter);
        figures->addWidget(pairs[i].first, 0, i);
        figures->addWidget(pairs[i].second, 1, i);
    }
    right->addLayout(figures);
    // How the index came about; the differentials that make it are bold.
    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("indexExplanation"));
    explanation_->setWordWrap(true);
    explanation_->setMinimumHeight(explanation_->fontMetrics().height() * 2 + 4);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(explanation_);
    right->addStretch();
    top->addLayout(right, 1);
    root->addLayout(top, 1);

    auto* bottom = new QHBoxLayout;
    auto* boxes = new QGridLayout;
    auto* caption = new QLabel(QStringLiteral("Score    Putts"), this);
    score_ = new FilteredLineEdit(KeyMode::Digits, &dialogs_, this);
    score_->setObjectName(QStringLiteral("scoreBox"));
    // Up to 3 digits for a score and 2 for putts; a full box with nothing selected beeps on the
    // next digit.
    score_->setMaxLength(3);
    putts_ = new FilteredLineEdit(KeyMode::Digits, &dialogs_, this);
    putts_->setObjectName(QStringLiteral("puttsBox"));
    putts_->setMaxLength(2);
    for (auto* b : {score_, putts_})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    caption->setBuddy(score_);
    boxes->addWidget(caption, 0, 0, 1, 2);
    boxes->addWidget(score_, 1, 0);
    boxes->addWidget(putts_, 1, 1);
    bottom->addLayout(boxes);
    bottom->addStretch();
    edit_ = commandButton("edit", "&Edit", this);
    sort_ = commandButton("sort", "&Sort", this);
    exit_ = commandButton("exit", "E&xit", this);
    for (auto* b : {edit_, sort_, exit_})
        bottom->addWidget(b);
    root->addLayout(bottom);

    tipLine_ = new QLabel(this);
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    // Any change of current row, by arrow keys or by click, chooses that player.
    connect(list_, &QListWidget::currentRowChanged, this, &HandicapHistoryForm::choosePlayer);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the player already shown shows it again (after "&Sort").
        choosePlayer(list_->row(item));
    });
    // The lambdas keep only the row and ignore the column arguments.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { chooseRow(row); });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row) { chooseRow(row); });
    // Enter walks from the score to the putts and then saves.
    connect(score_, &FilteredLineEdit::enterPressed, this, [this] { putts_->setFocus(Qt::TabFocusReason); });
    // Enter in the putts box saves, just as the Edit button does.
    connect(putts_, &FilteredLineEdit::enterPressed, this, &HandicapHistoryForm::edit);
    connect(edit_, &QPushButton::clicked, this, &HandicapHistoryForm::edit);
    connect(sort_, &QPushButton::clicked, this, &HandicapHistoryForm::sort);
    // Exit accepts the dialog rather than rejecting it.
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);

    resize(760, 620);
}

void HandicapHistoryForm::addTips(bool enabled)
{
    tips_ = new HelpTips(this, tipLine_, enabled, &dialogs_);
    tips_->add(list_, QStringLiteral("  Player Listing. Click to display scores"));
    tips_->add(grid_, QStringLiteral("  Player differentials, etc. Click on row to edit"));
    tips_->add(score_, QStringLiteral("  Displays score and putts for editing. Clears if score is 0 "));
    tips_->add(putts_, QStringLiteral("  Displays score and putts for editing. Clears if score is 0 "));
    tips_->add(edit_, QStringLiteral("  Saves changes entered in the above text boxes "));
    tips_->add(sort_, QStringLiteral("  Sorts differentials from low to high  "));
    tips_->add(gamesCaption_, QStringLiteral("  Number of games played"));
    tips_->add(games_, QStringLiteral("  Number of games played"));
    tips_->add(explanation_,
               QStringLiteral("  How the handicap index is made from the differentials in bold"));
}

void HandicapHistoryForm::choosePlayer(int row)
{
    // A false return leaves the grid and the boxes as they were.
    if (!logic_.choosePlayer(row))
        return;
    showGrid();
    showBoxes();
}

void HandicapHistoryForm::chooseRow(int row)
{
    // currentCellChanged sends -1 when the grid has no current cell; that case is ignored.
    if (row < 0)
        return;
    // Grid row 0 is logic row 1.
    logic_.chooseRow(row + 1);
    showBoxes();
}

void HandicapHistoryForm::edit()
{
    // The box text reaches the logic only here, so typing alone changes nothing in it.
    logic_.scoreBox = u8(score_->text());
    logic_.puttsBox = u8(putts_->text());
    // If edit() refuses, the boxes keep what the user typed.
    if (!logic_.edit())
        return;
    showGrid();
    showBoxes();
}

void HandicapHistoryForm::sort()
{
    logic_.sort();
    showGrid();
    showBoxes();
}

void HandicapHistoryForm::showGrid()
{
    // Grid signals are blocked so that selectRow() below does not fire currentCellChanged, call
    // chooseRow() and reload the boxes.
    const QSignalBlocker quiet(grid_);
    for (int r = 1; r <= HandicapHistory::kRows; ++r) {
        const auto& cells = logic_.row(r);
        for (int c = 0; c < 4; ++c) {
            auto* item = grid_->item(r - 1, c);
            // Items are made on the first call and reused afterwards, keeping the alignment set
            // here.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(c == HandicapHistory::Date ? Qt::AlignCenter
                                                                  : Qt::AlignRight | Qt::AlignVCenter);
                grid_->setItem(r - 1, c, item);
            }
            item->setText(q(cells[static_cast<std::size_t>(c)]));
            // A row that counts towards the index is bold in every cell, but only its Differ cell
            // is tinted.
            const bool counts = logic_.counts(r);
            QFont font = grid_->font();
            font.setBold(counts);
            item->setFont(font);
            item->setBackground(counts && c == HandicapHistory::Differ ? QBrush(QColor(0xd8, 0xec, 0xd8))
                                                                       : QBrush());
            item->setToolTip(counts ? QStringLiteral("Counts towards the handicap index") : QString());
        }
    }
    // chosenRow() counts from 1 and 0 means none; for example, chosen row 3 selects grid row 2.
    if (logic_.chosenRow() > 0)
        grid_->selectRow(logic_.chosenRow() - 1);
    else
        grid_->clearSelection();
    averageScore_->setText(q(logic_.averageScore()));
    averagePutts_->setText(q(logic_.averagePutts()));
    games_->setText(q(logic_.games()));
    esc_->setText(q(logic_.esc()));
    explanation_->setText(q(logic_.explanation()));
}

void HandicapHistoryForm::showBoxes()
{
    // Writes the logic's box texts back, so whatever edit(), chooseRow() or sort() left there is
    // shown.
    score_->setText(q(logic_.scoreBox));
    putts_->setText(q(logic_.puttsBox));
}

} // namespace fairlog::ui
