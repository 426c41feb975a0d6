/*
 * A dialog that previews a CSV of players and lets the user choose which player field each file
 * column fills, then runs the import. load() reads the file through the logic and builds the
 * table: row 0 holds one field chooser per file column, and the rows below show line numbers and
 * cells. showPlan repaints the chooser values, each row's action, the summary, the notes and the
 * Import button from the logic. It runs after load, after every chooser change and after the
 * import.
 */
#include "ui/PlayerImportForm.h"

#include "data/CodePage.h"

#include "spreadsheet/PlayerColumns.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fairlog::ui {
namespace {

// The preview's first two columns; the file's columns follow.
constexpr int kLineColumn = 0;
// Row 0 of the Action column reads "Goes to"; rows below get the planned action.
constexpr int kActionColumn = 1;
constexpr int kFirstFileColumn = 2;

} // namespace

PlayerImportForm::PlayerImportForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs)
{
    setWindowTitle(QStringLiteral("Import Players (CSV)"));
    auto* root = new QVBoxLayout(this);

    file_ = new QLabel(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(file_);

    auto* hint = new QLabel(QStringLiteral("Choose above each column the player field it goes to. "
                                           "A row whose last and first name match a player updates him."),
                            this);
    hint->setWordWrap(true);
    root->addWidget(hint);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("preview"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->hide();
    table_->setMinimumSize(760, 320);
    root->addWidget(table_, 3);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    root->addWidget(summary_);

    notes_ = new QListWidget(this);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setMinimumHeight(notes_->fontMetrics().height() * 5);
    root->addWidget(notes_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    import_ = new QPushButton(QStringLiteral("&Import"), this);
    import_->setObjectName(QStringLiteral("import"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    // Enter on a column choice must not start the import.
    for (QPushButton* b : {import_, close}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(import_, &QPushButton::clicked, this, &PlayerImportForm::importPlayers);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(980, 620);
}

// Returns the logic's load result, but the table is built from logic_.table() either way.
bool PlayerImportForm::load(const std::filesystem::path& file)
{
    const bool ok = logic_.load(file);
    const CsvTable& t = logic_.table();
    file_->setText(q(file.string()) + QStringLiteral(": ") + q(logic_.fileDescription()));

    const int columns = static_cast<int>(t.header.size());
    table_->clear();
    table_->setColumnCount(kFirstFileColumn + columns);
    // One row for the choosers plus one per preview row.
    table_->setRowCount(1 + logic_.previewRows());
    QStringList headings = {QStringLiteral("Line"), QStringLiteral("Action")};
    for (const auto& h : t.header)
        headings << q(printableText(h));
    table_->setHorizontalHeaderLabels(headings);

    // Row 0: where each column goes.
    table_->setItem(0, kLineColumn, new QTableWidgetItem);
    table_->setItem(0, kActionColumn, new QTableWidgetItem(QStringLiteral("Goes to")));
    for (int c = 0; c < columns; ++c) {
        auto* choice = new QComboBox(table_);
        choice->setObjectName(QStringLiteral("goesTo%1").arg(c));
        // Each entry stores its PlayerColumn as int data, so showPlan can find the entry for a
        // mapping with findData.
        choice->addItem(q(columnCaption(PlayerColumn::Ignore)), static_cast<int>(PlayerColumn::Ignore));
        for (PlayerColumn target : playerColumns())
            choice->addItem(q(columnCaption(target)), static_cast<int>(target));
        table_->setCellWidget(0, kFirstFileColumn + c, choice);
        // activated fires only on a user choice, not on setCurrentIndex in showPlan, so repainting
        // does not call setMapping again.
        connect(choice, &QComboBox::activated, this, [this, c, choice](int index) {
            logic_.setMapping(c, static_cast<PlayerColumn>(choice->itemData(index).toInt()));
            showPlan();
        });
    }
    for (int r = 0; r < logic_.previewRows(); ++r) {
        const CsvRow& row = t.rows[static_cast<std::size_t>(r)];
        table_->setItem(1 + r, kLineColumn, new QTableWidgetItem(QString::number(row.line)));
        for (int c = 0; c < columns; ++c) {
            // A row with fewer cells than the header gets empty cells; simplified() folds runs of
            // whitespace, so a cell shows on one line.
            const QString cell = c < static_cast<int>(row.cells.size())
                                     ? q(printableText(row.cells[static_cast<std::size_t>(c)]))
                                     : QString();
            table_->setItem(1 + r, kFirstFileColumn + c, new QTableWidgetItem(cell.simplified()));
        }
    }
    showPlan();
    // Columns are sized after showPlan so the action texts count too.
    table_->resizeColumnsToContents();
    return ok;
}

void PlayerImportForm::showPlan()
{
    const auto& mapping = logic_.mapping();
    for (std::size_t c = 0; c < mapping.size(); ++c) {
        auto* choice =
            qobject_cast<QComboBox*>(table_->cellWidget(0, kFirstFileColumn + static_cast<int>(c)));
        if (choice)
            choice->setCurrentIndex(choice->findData(static_cast<int>(mapping[c])));
    }
    const auto& rows = logic_.plan().rows;
    for (int r = 0; r < logic_.previewRows(); ++r) {
        // A fresh item replaces each row's action cell; its tooltip lists that row's notes, one
        // per line.
        auto* action = new QTableWidgetItem(q(logic_.actionText(r)));
        const auto& notes = rows[static_cast<std::size_t>(r)].notes;
        QStringList tip;
        for (const auto& n : notes)
            tip << q(n);
        action->setToolTip(tip.join(QLatin1Char('\n')));
        // Rows that will be skipped are shown in red.
        if (rows[static_cast<std::size_t>(r)].action == ImportRow::Action::Skip)
            action->setForeground(QColor(0xB0, 0x00, 0x00));
        table_->setItem(1 + r, kActionColumn, action);
    }
    summary_->setText(q(logic_.summary()));
    notes_->clear();
    for (const auto& n : logic_.notes())
        notes_->addItem(q(n));
    import_->setEnabled(logic_.importEnabled());
}

void PlayerImportForm::importPlayers()
{
    // After the run the plan, summary and Import button show whatever state the logic is left in.
    logic_.run();
    showPlan();
}

} // namespace fairlog::ui
