/*
 * Shows the round's gross and net boards in two read-only tables, each over a small table model.
 * refreshNow reads the workspace once under an operation, builds both boards for the current
 * flight and hands their entries to the models. The models draw the shown player's row bold on
 * yellow. refreshSoon only arms a single-shot timer that calls refreshNow, spaced by how long the
 * last making took. setShownPlayer rebuilds the boards only when the flight changes; otherwise it
 * just moves the mark. A click or Enter on a row emits cardChosen with that row's record.
 */
#include "ui/LeaderboardPanel.h"

#include "competitions/ShortRounds.h"
#include "data/Workspace.h"
#include "ui/QtText.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace fairlog::ui {

// One view of the board (gross or net) for a table.
class BoardModel : public QAbstractTableModel {
public:
    // Columns is the column count, used for index ranges and in rows(). The column order must
    // match the caption and tip arrays in headerData.
    enum Column { Position, Name, Thru, ToPar, Score, Columns };

    using QAbstractTableModel::QAbstractTableModel;

    // A model reset: views drop their selection and all rows are replaced at once. shown is the
    // record to mark.
    void setEntries(std::vector<BoardEntry> entries, int shown)
    {
        beginResetModel();
        entries_ = std::move(entries);
        shown_ = shown;
        endResetModel();
    }
    void setShown(int shown)
    {
        // Only the previously marked row and the newly marked row repaint. A record that is not on
        // the board gives -1 and is skipped.
        const int before = rowOf(shown_);
        shown_ = shown;
        for (const int row : {before, rowOf(shown)})
            if (row >= 0)
                emit dataChanged(index(row, 0), index(row, Columns - 1));
    }
    int recordAt(int row) const
    {
        // A row out of range gives 0, which the row handler in table treats as no card.
        return row >= 0 && row < rowCount() ? entries_[static_cast<std::size_t>(row)].record : 0;
    }
    int rowOf(int record) const
    {
        // A linear scan; the first entry carrying the record wins.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].record == record)
                return static_cast<int>(i);
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        // The arrays are indexed by section directly, one entry per column.
        static const char* const captions[] = {"Pos", "Player", "Thru", "To Par", "Score"};
        static const char* const tips[] = {
            "Place; T: tied", "The player, and why a card ranks after the complete ones",
            "Holes played; F: finished", "Against par over the holes played", "The total"};
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(captions[section]);
        if (role == Qt::ToolTipRole)
            return QString::fromLatin1(tips[section]);
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const BoardEntry& e = entries_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return text(e, index.column());
        if (role == Qt::TextAlignmentRole)
            return index.column() == Name ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        // The row whose record equals shown_ is drawn bold on a pale yellow background.
        if (role == Qt::FontRole && e.record == shown_) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::BackgroundRole && e.record == shown_)
            return QColor(0xff, 0xf5, 0x9d);
        return {};
    }

    static QString text(const BoardEntry& e, int column)
    {
        switch (column) {
        case Position: return q(e.position);
        case Name: return q(e.name + markAfterName(e.mark));
        // Eighteen or more holes shows "F"; nine holes shows "9".
        case Thru: return e.thru >= 18 ? QStringLiteral("F") : QString::number(e.thru);
        case ToPar:
            if (!e.hasToPar)
                return {};
            // Level par shows "E". Over par gets a plus sign, so 3 shows "+3", while -2 keeps its
            // own minus and shows "-2". Without a to-par figure the cell is blank.
            return e.toPar == 0 ? QStringLiteral("E")
                                : (e.toPar > 0 ? QStringLiteral("+") : QString()) + QString::number(e.toPar);
        case Score: return q(e.score);
        default: return {};
        }
    }

private:
    std::vector<BoardEntry> entries_;
    int shown_ = 0;
};

LeaderboardPanel::LeaderboardPanel(Workspace& ws, const Clock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws), clock_(clock), title_(new QLabel), grossModel_(new BoardModel(this)),
      netModel_(new BoardModel(this))
{
    setObjectName(QStringLiteral("leaderboard"));
    title_->setObjectName(QStringLiteral("leaderboardTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    gross_ = table(grossModel_, "grossBoard");
    net_ = table(netModel_, "netBoard");

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(title_);
    auto* tables = new QHBoxLayout;
    // Each table sits in its own captioned group box, and the two boxes share the width equally.
    for (auto [view, caption] : {std::pair{gross_, "Gross"}, std::pair{net_, "Net"}}) {
        auto* box = new QGroupBox(QString::fromLatin1(caption));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(view);
        tables->addWidget(box, 1);
    }
    root->addLayout(tables, 1);

    // Single-shot, so at most one making is pending; refreshSoon relies on this through isActive.
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &LeaderboardPanel::refreshNow);
}

QTableView* LeaderboardPanel::table(BoardModel* model, const char* name)
{
    auto* view = new QTableView;
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The name column takes whatever width the four fitted columns leave.
    view->horizontalHeader()->setSectionResizeMode(BoardModel::Name, QHeaderView::Stretch);
    // Column widths from the rows near the top: a field of thousands costs the same.
    view->horizontalHeader()->setResizeContentsPrecision(60);
    for (int c : {BoardModel::Position, BoardModel::Thru, BoardModel::ToPar, BoardModel::Score})
        view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    view->setAccessibleName(QLatin1String(name));
    const auto choose = [this, model](const QModelIndex& index) {
        // A record of 0 or less means no card, such as a row out of range, so nothing is emitted.
        if (const int record = model->recordAt(index.row()); record > 0)
            emit cardChosen(record);
    };
    // A click or Enter on a row opens that card.
    connect(view, &QTableView::clicked, this, choose);
    connect(view, &QTableView::activated, this, choose);
    return view;
}

void LeaderboardPanel::refreshSoon()
{
    // A making that is already due covers this request too.
    if (due_.isActive())
        return;
    // The spacing is five times the last making's time, capped at one second. Before the first
    // making, the elapsed time counts as the whole spacing, so the first refresh is immediate.
    // Example: a making took 120 ms and ended 40 ms ago, so the spacing is 600 ms and the wait 560
    // ms. A 300 ms making gives the full 1000 ms.
    const qint64 every = std::min<qint64>(1000, 5 * tookMs_);
    const qint64 since = made_.isValid() ? made_.elapsed() : every;
    // A negative wait becomes 0, so the timer fires on the next pass of the event loop.
    due_.start(static_cast<int>(std::max<qint64>(0, every - since)));
}

void LeaderboardPanel::setShownPlayer(int record, int flight)
{
    // The flight is compared before flight_ is overwritten.
    const bool otherFlight = flight != flight_;
    record_ = record;
    flight_ = flight;
    // Another flight is another board; within the flight only the mark moves.
    if (otherFlight) {
        refreshSoon();
        return;
    }
    grossModel_->setShown(record);
    netModel_->setShown(record);
}

void LeaderboardPanel::refreshNow()
{
    // Stopping the timer lets a direct call cancel a pending one.
    due_.stop();
    QElapsedTimer took;
    took.start();
    // Without a loaded workspace and a tournament file, both boards are empty and the title is
    // blank.
    const bool open = ws_.loaded && ws_.hasTournamentFile();
    // Both boards from one reading of the file.
    std::optional<Workspace::Operation> reading;
    // The operation lives until the function returns, so both boards come from the same reading.
    if (open)
        reading.emplace(ws_);
    RoundBoards boards = open ? roundBoards(ws_, flight_, clock_) : RoundBoards{};
    RoundBoard& gross = boards.gross;
    RoundBoard& net = boards.net;
    QString title;
    if (open) {
        // A flight of 0 or less means the board covers the whole field.
        title = gross.flight > 0 ? QStringLiteral("Leaderboard: Flight %1").arg(gross.flight)
                                 : QStringLiteral("Leaderboard: Total Field");
        if (gross.entries.empty())
            title += QStringLiteral(" (no cards saved yet)");
    }
    title_->setText(title);
    // The entries are moved into the models; gross and net must not be read after this.
    grossModel_->setEntries(std::move(gross.entries), record_);
    netModel_->setEntries(std::move(net.entries), record_);
    // The player shown is in sight, else the top of the board.
    for (auto [view, model] : {std::pair{gross_, grossModel_}, std::pair{net_, netModel_}}) {
        const int row = model->rowOf(record_);
        if (row >= 0)
            view->scrollTo(model->index(row, 0));
        else
            view->scrollToTop();
    }
    // This making's time sets the spacing of the next refreshSoon, and made_ restarts so that
    // spacing counts from now.
    tookMs_ = took.elapsed();
    made_.start();
}

QStringList LeaderboardPanel::rows(BoardView view) const
{
    // Any view other than Net gives the gross board.
    const BoardModel* model = view == BoardView::Net ? netModel_ : grossModel_;
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < BoardModel::Columns; ++c)
            cells << model->data(model->index(r, c), Qt::DisplayRole).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace fairlog::ui
