/*
 * Builds the score-entry panel and keeps it in step with a ScoreEntry object that holds the state
 * and decisions. Each user action goes through act. act runs one logic step, repaints the widgets
 * from the logic in showState, and reports a saved card, a change of shown player and changed
 * scores by signal. It moves the cursor only when the logic has made a new focus request.
 * PlayerListModel reads the logic's entries directly instead of copying them, so the list is
 * refreshed by resetting the model or signalling changed rows, not by rebuilding items.
 */
#include "ui/ScoreEntryForm.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/StatisticsForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace fairlog::ui {

// The player list as a model over the logic's entries: the view asks only
// for the rows it draws, all of one height, so a field of thousands opens as
// quickly as a small one.
class PlayerListModel : public QAbstractListModel {
public:
    // Reads through a reference to the logic and keeps no rows of its own. Any change to the
    // entries must therefore be announced by reload, allChanged or rowChanged.
    PlayerListModel(const ScoreEntry& logic, QObject* parent) : QAbstractListModel(parent), logic_(logic) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list: only the invisible root has children.
        return parent.isValid() ? 0 : static_cast<int>(logic_.entries().size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An index past the current end gives an empty value instead of reading past the entries.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        // The same line also serves as the screen-reader text.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return text(index.row());
        return {};
    }
    // The entry's name, the saved score beside it, and the record number far
    // out of sight at the end, where the entry has always carried it.
    QString text(int row) const
    {
        const ListEntry& entry = logic_.entries()[static_cast<std::size_t>(row)];
        const QString whole = q(entry.text);
        // The tail counted off the end is 50 + 1 characters plus the record number's digits. For
        // record 123 the tail is 50 + 1 + 3 = 54, so a 90-character entry yields a 36-character
        // name.
        const qsizetype tail = 50 + 1 + QString::number(entry.record).size();
        // A text shorter than the tail gives an empty name rather than a negative length.
        const QString name = whole.left(std::max<qsizetype>(0, whole.size() - tail));
        const QString mark = q(logic_.savedMark(row));
        // The name is padded to 28 columns and never cut when longer. The saved mark is
        // right-aligned in 4 columns, and the rest of the entry resumes 4 characters past the
        // name, so those 4 characters give way to the mark.
        return name.leftJustified(kNameWidth) + mark.rightJustified(4) + whole.mid(name.size() + 4);
    }
    void reload()
    {
        // The entries are read live, so a reset only tells the view to ask for the row count and
        // rows afresh.
        beginResetModel();
        endResetModel();
    }
    void allChanged()
    {
        // Skipped on an empty list, where index(-1) would not be a valid row.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1));
    }
    void rowChanged(int row)
    {
        // Rows outside the list, a negative row included, are ignored.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row), index(row));
    }

    // The column count the name is padded to; build also sizes the list from it.
    static constexpr int kNameWidth = 28;

private:
    const ScoreEntry& logic_;
};

namespace {

// The hole boxes marked as a scorecard marks a score against par: circles
// under par, squares over it, doubled for two or more; the colour says the
// same to those who see it.
const QString kMarkStyles = QStringLiteral(
    "QLineEdit[scoreMark=\"eagle\"] { background: #ffd54f; color: #000; border: 4px double #8d6e00; "
    "border-radius: 13px; }"
    "QLineEdit[scoreMark=\"birdie\"] { background: #ffcdd2; color: #000; border: 2px solid #c62828; "
    "border-radius: 13px; }"
    "QLineEdit[scoreMark=\"par\"] { background: #ffffff; color: #000; border: 1px solid #9e9e9e; }"
    "QLineEdit[scoreMark=\"bogey\"] { background: #bbdefb; color: #000; border: 2px solid #1565c0; "
    "border-radius: 0px; }"
    "QLineEdit[scoreMark=\"double\"] { background: #64b5f6; color: #000; border: 4px double #0d47a1; "
    "border-radius: 0px; }");

// property is the scoreMark value that kMarkStyles matches, and words becomes the box's accessible
// description.
struct MarkLook {
    const char* property;
    const char* words;
};

MarkLook markLook(ScoreEntry::ScoreMark m)
{
    switch (m) {
    case ScoreEntry::ScoreMark::EagleOrBetter: return {"eagle", "Eagle or better"};
    case ScoreEntry::ScoreMark::Birdie: return {"birdie", "Birdie"};
    case ScoreEntry::ScoreMark::Par: return {"par", "Par"};
    case ScoreEntry::ScoreMark::Bogey: return {"bogey", "Bogey"};
    case ScoreEntry::ScoreMark::DoubleBogeyOrWorse: return {"double", "Double bogey or worse"};
    case ScoreEntry::ScoreMark::None: break;
    }
    // None gives an empty property, which no rule in kMarkStyles matches, so the box keeps its
    // plain look.
    return {"", ""};
}

// Spaced in the fixed font to sit over the name, flight and handicap panels built below it.
const QString kHeader = QStringLiteral("          Player                       Flt   Hcp");

// Returns a sunken framed label one text line plus 6 pixels high, with no parent until the caller
// puts it in a layout.
QLabel* sunkenPanel(const QFont& font)
{
    auto* l = new QLabel;
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFont(font);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    return l;
}

QString colourName(ScoreEntry::LabelColour c)
{
    switch (c) {
    case ScoreEntry::LabelColour::Green: return QStringLiteral("#008000");
    case ScoreEntry::LabelColour::DarkRed: return QStringLiteral("#8b0000");
    case ScoreEntry::LabelColour::Black: break;
    }
    // Black, and any value not listed above, gives black.
    return QStringLiteral("#000000");
}

} // namespace

ScoreEntryForm::ScoreEntryForm(Workspace& ws, Dialogs& dialogs, Clock& clock, QWidget* parent)
    : QWidget(parent), logic_(ws, dialogs, clock), ws_(ws), dialogs_(dialogs)
{
    // build must run before refresh, which fills the widgets build creates.
    build();
    refresh();
}

void ScoreEntryForm::build()
{
    // A fixed-pitch font lets widths be counted in characters, and charWidth is the width of one
    // 'M'.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int charWidth = QFontMetrics(fixed).horizontalAdvance(QLatin1Char('M'));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    // The player list and, beside it, the selected player and the commands.
    auto* top = new QHBoxLayout;
    list_ = named(new QListView, "playerList");
    // Parented to the list view, so it is deleted with it.
    model_ = new PlayerListModel(logic_, list_);
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setFont(fixed);
    // The record number rides at the far end of each entry, out of sight.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setWordWrap(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Wide enough for a name and its saved score, too narrow to reach the
    // number 50 blanks on.
    list_->setMinimumWidth(charWidth * (PlayerListModel::kNameWidth + 7));
    // Capped at 44 characters, fewer than the 50 blanks before the record number, and there is no
    // horizontal scroll bar to reach it.
    list_->setMaximumWidth(charWidth * 44);
    list_->setMinimumHeight(160);
    // Lets eventFilter turn Enter or Space on the list into a pick.
    list_->installEventFilter(this);
    top->addWidget(list_, 1);

    // The panels sit under the fixed-pitch header: name, "Flt", "Hcp".
    auto* side = new QVBoxLayout;
    auto* header = named(new QLabel(kHeader), "playerHeader");
    header->setFont(fixed);
    header->setContentsMargins(0, 0, 0, 0);
    side->addWidget(header);
    auto* panels = new QHBoxLayout;
    panels->setSpacing(0);
    name_ = named(sunkenPanel(fixed), "namePanel");
    flight_ = named(sunkenPanel(fixed), "flightPanel");
    handicap_ = named(sunkenPanel(fixed), "handicapPanel");
    // Widths of 38, 6 and 6 characters keep the panels under the matching parts of kHeader.
    name_->setFixedWidth(charWidth * 38);
    flight_->setFixedWidth(charWidth * 6);
    handicap_->setFixedWidth(charWidth * 6);
    flight_->setAlignment(Qt::AlignCenter);
    handicap_->setAlignment(Qt::AlignCenter);
    panels->addWidget(name_);
    panels->addWidget(flight_);
    panels->addWidget(handicap_);
    panels->addStretch(1);
    side->addLayout(panels);
    // Left empty here and filled later by setSidePanel.
    side_ = new QVBoxLayout;
    side_->setContentsMargins(0, 4, 0, 4);
    side->addLayout(side_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    stats_ = named(new QPushButton(QStringLiteral("St&ats")), "statsButton");
    clear_ = named(new QPushButton(QStringLiteral("&Clear")), "clearButton");
    save_ = named(new QPushButton(QStringLiteral("Sa&ve")), "saveButton");
    for (auto* b : {stats_, clear_, save_}) {
        // Enter on a focused button presses it, also outside a dialog.
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    side->addLayout(buttons);
    top->addLayout(side, 1);
    root->addLayout(top, 1);

    // Hole numbers, the Par/Hcp labels, the hole boxes and the totals.
    auto* grid = new QGridLayout;
    // Grid rows are 0 hole numbers, 1 Par/Hcp labels with the toggle, 2 stroke dots, 3 score boxes
    // and 4 the net total. Columns are 0 captions, 1 to 18 holes, 19 totals and 20 the to-par
    // figures.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    toggle_ = named(new QPushButton, "parHcpToggle");
    toggle_->setFixedWidth(charWidth * 5);
    grid->addWidget(toggle_, 1, 0);
    auto* scoreCaption = new QLabel(QStringLiteral("Score"));
    grid->addWidget(scoreCaption, 3, 0);
    auto* netCaption = new QLabel(QStringLiteral("Net"));
    netCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each hole's widgets go into slot h - 1 of their arrays, which holeBox, strokeDots and
    // holeLabel index the same way.
    for (int h = 1; h <= 18; ++h) {
        auto* number = new QLabel(QString::number(h));
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("color: #606060;"));
        grid->addWidget(number, 0, h);

        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("holeLabel%1").arg(h));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        labels_[static_cast<std::size_t>(h - 1)] = label;
        grid->addWidget(label, 1, h);

        auto* dots = new QLabel;
        dots->setObjectName(QStringLiteral("strokeDots%1").arg(h));
        dots->setAlignment(Qt::AlignCenter);
        dots->setStyleSheet(QStringLiteral("color: #b71c1c; font-size: 7pt;"));
        dots->setAccessibleName(QStringLiteral("Strokes received on hole %1").arg(h));
        dots_[static_cast<std::size_t>(h - 1)] = dots;
        grid->addWidget(dots, 2, h);

        auto* box = new FilteredLineEdit(KeyMode::Digits, &dialogs_);
        box->setObjectName(QStringLiteral("hole%1").arg(h));
        // At most two digits, so a hole score runs from 0 to 99.
        box->setMaxLength(2);
        // A typed digit replaces the score rather than joining it.
        box->setSelectOnEntry(true);
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(charWidth * 3);
        box->setAccessibleName(QStringLiteral("Hole %1").arg(h));
        holes_[static_cast<std::size_t>(h - 1)] = box;
        box->setMinimumHeight(box->sizeHint().height() + 2);
        grid->addWidget(box, 3, h);
        // textEdited fires only on the user's own edits, not on showState's setText, so
        // redisplaying a box never feeds back into typeInHole.
        connect(box, &QLineEdit::textEdited, this,
                [this, h](const QString& text) { act([&] { logic_.typeInHole(h, u8(text)); }); });
        connect(box, &FilteredLineEdit::entered, this, [this, h] { enterHoleBox(h); });
        // left arrives in the middle of a focus change, so any cursor move it causes is deferred.
        connect(box, &FilteredLineEdit::left, this,
                [this, h] { act([&] { logic_.leaveHoleBox(h); }, true); });
    }
    auto* tot = new QLabel(QStringLiteral("Tot"));
    tot->setAlignment(Qt::AlignCenter);
    tot->setStyleSheet(QStringLiteral("color: #606060;"));
    grid->addWidget(tot, 0, 19);
    totalLabel_ = named(new QLabel, "totalLabel");
    totalLabel_->setAlignment(Qt::AlignCenter);
    totalLabel_->setFrameShape(QFrame::Panel);
    totalLabel_->setFrameShadow(QFrame::Sunken);
    grid->addWidget(totalLabel_, 1, 19);
    total_ = named(new FilteredLineEdit(KeyMode::Digits, &dialogs_), "total");
    // Three digits hold a round total of up to 999.
    total_->setMaxLength(3);
    total_->setAlignment(Qt::AlignCenter);
    total_->setMinimumWidth(charWidth * 4);
    total_->setAccessibleName(QStringLiteral("Total"));
    connect(total_, &FilteredLineEdit::left, this, [this] { act([this] { logic_.leaveTotalBox(); }, true); });
    grid->addWidget(total_, 3, 19);
    // The Net caption spans columns 17 and 18, beside the net total.
    grid->addWidget(netCaption, 4, 17, 1, 2);
    netTotal_ = named(new QLabel, "netTotal");
    netTotal_->setAlignment(Qt::AlignCenter);
    netTotal_->setFrameShape(QFrame::Panel);
    netTotal_->setFrameShadow(QFrame::Sunken);
    netTotal_->setMinimumHeight(total_->sizeHint().height());
    grid->addWidget(netTotal_, 4, 19);
    // Gross and net against par beside the totals.
    grossToPar_ = named(new QLabel, "grossToPar");
    netToPar_ = named(new QLabel, "netToPar");
    for (QLabel* toPar : {grossToPar_, netToPar_}) {
        toPar->setMinimumWidth(charWidth * 4);
        QFont bold = toPar->font();
        bold.setBold(true);
        toPar->setFont(bold);
    }
    grid->addWidget(grossToPar_, 3, 20);
    grid->addWidget(netToPar_, 4, 20);
    // Set on the form so the scoreMark rules reach every hole box beneath it.
    setStyleSheet(kMarkStyles);
    root->addLayout(grid);

    // Cursor order: list, holes 1-18, total, the commands, then the toggle.
    QWidget* previous = list_;
    for (auto* box : holes_) {
        setTabOrder(previous, box);
        previous = box;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{total_, stats_, clear_, save_, toggle_}) {
        setTabOrder(previous, w);
        previous = w;
    }

    // A click picks a row the same way Enter or Space does through eventFilter.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
    connect(total_, &QLineEdit::textEdited, this,
            [this](const QString& text) { act([&] { logic_.typeInTotal(u8(text)); }); });
    connect(toggle_, &QPushButton::clicked, this, [this] { act([this] { logic_.toggle(); }); });
    connect(save_, &QPushButton::clicked, this, &ScoreEntryForm::saveClicked);
    connect(clear_, &QPushButton::clicked, this, &ScoreEntryForm::clearClicked);
    connect(stats_, &QPushButton::clicked, this, &ScoreEntryForm::statsClicked);
}

template <class Step>
void ScoreEntryForm::act(Step&& step, bool deferFocus)
{
    // Read before the step. An unchanged count afterwards means the logic made no cursor request.
    const unsigned before = logic_.focusRequests();
    step();
    showState();
    // A card saved, by "Sa&ve" or a question answered Yes: its score shows
    // in the list and on the status line.
    const std::string saved = logic_.takeSavedLine();
    if (!saved.empty()) {
        // Every row is redrawn, because only the saved line, not its row, is known here.
        model_->allChanged();
        emit statusMessage(q(saved));
    }
    // shownRecord_ starts at 0, so playerShown fires on the first selection and on every later
    // change of record.
    if (logic_.selectedRecord() != shownRecord_) {
        shownRecord_ = logic_.selectedRecord();
        emit playerShown(shownRecord_);
    }
    // scoresChanged follows playerShown, so listeners learn of the new player before the changed
    // scores.
    if (!saved.empty())
        emit scoresChanged();
    if (logic_.focusRequests() == before)
        return;
    // From inside a focus change, move the cursor once that change is done.
    if (deferFocus)
        QTimer::singleShot(0, this, &ScoreEntryForm::moveFocus);
    else
        moveFocus();
}

void ScoreEntryForm::refresh()
{
    // act moves the cursor only on a new request, so refresh ends with moveFocus to follow the
    // logic's focus whatever it is.
    act([this] { logic_.show(); });
    fillList();
    setStatsVisible(logic_.statsAllowed());
    moveFocus();
}

void ScoreEntryForm::setStatsVisible(bool visible)
{
    stats_->setVisible(visible);
}

void ScoreEntryForm::fillList()
{
    // The reset clears the view's current index, so the highlight is restored after it.
    model_->reload();
    showHighlight();
}

QString ScoreEntryForm::rowText(int row) const
{
    // Rows outside the list give an empty string instead of reaching into the entries.
    return row >= 0 && row < model_->rowCount() ? model_->text(row) : QString();
}

void ScoreEntryForm::setSidePanel(QWidget* panel)
{
    side_->addWidget(panel);
}

void ScoreEntryForm::showState()
{
    for (int h = 1; h <= 18; ++h) {
        auto* box = holeBox(h);
        const QString text = q(logic_.holeText(h));
        // Compared first because setText moves the cursor and drops the selection, which would
        // disturb a box being typed in when the logic returns the same text.
        if (box->text() != text)
            box->setText(text);
    }
    const QString total = q(logic_.totalText());
    if (total_->text() != total)
        total_->setText(total);
    netTotal_->setText(q(logic_.netTotalText()));
    grossToPar_->setText(q(logic_.grossToPar()));
    netToPar_->setText(q(logic_.netToPar()));
    for (int h = 1; h <= 18; ++h) {
        auto* box = holeBox(h);
        const MarkLook look = markLook(logic_.holeMark(h));
        // Restyled only when the mark changes, since a style sheet's property selector is applied
        // again only after unpolish and polish.
        if (box->property("scoreMark").toString() != QLatin1String(look.property)) {
            box->setProperty("scoreMark", QLatin1String(look.property));
            box->setAccessibleDescription(QLatin1String(look.words));
            box->style()->unpolish(box);
            box->style()->polish(box);
        }
        strokeDots(h)->setText(q(logic_.strokeDots(h)));
    }
    // The player name is converted from code page 1252 to UTF-8 before q.
    name_->setText(q(cp1252ToUtf8(logic_.playerName())));
    flight_->setText(q(logic_.flightText()));
    handicap_->setText(q(logic_.handicapText()));

    for (int h = 1; h <= 18; ++h)
        holeLabel(h)->setText(q(logic_.holeLabel(h)));
    totalLabel_->setText(q(logic_.totalLabel()));
    toggle_->setText(q(logic_.toggleCaption()));

    // Styles and tips change only with the toggle; restyling on every key is wasted work.
    const int colour = static_cast<int>(logic_.labelColour());
    // shownColour_ and shownPars_ start at -1, which matches no real value, so the first showState
    // always applies the styles and tips.
    if (colour != shownColour_) {
        shownColour_ = colour;
        const QString labelStyle = QStringLiteral("color: %1;").arg(colourName(logic_.labelColour()));
        for (auto* label : labels_)
            label->setStyleSheet(labelStyle);
        totalLabel_->setStyleSheet(labelStyle);
    }
    const int pars = logic_.showingPars() ? 1 : 0;
    if (pars != shownPars_) {
        shownPars_ = pars;
        toggle_->setStyleSheet(
            QStringLiteral("QPushButton { color: white; background: %1; font-weight: bold; }")
                .arg(colourName(pars ? ScoreEntry::LabelColour::Green : ScoreEntry::LabelColour::DarkRed)));
        // The labels' tips follow the toggle, naming pars or handicap holes.
        updateLabelTips();
    }
}

void ScoreEntryForm::moveFocus()
{
    const FocusTarget target = logic_.focus();
    switch (target.kind) {
    case FocusTarget::Kind::List: list_->setFocus(Qt::OtherFocusReason); break;
    case FocusTarget::Kind::Hole:
        // A hole number outside 1 to 18 moves nothing, which keeps holeBox inside its array.
        if (target.hole >= 1 && target.hole <= 18) {
            holeBox(target.hole)->setFocus(Qt::OtherFocusReason);
            holeBox(target.hole)->selectAll();
        }
        break;
    case FocusTarget::Kind::Total:
        total_->setFocus(Qt::OtherFocusReason);
        total_->selectAll();
        break;
    case FocusTarget::Kind::Save: save_->setFocus(Qt::OtherFocusReason); break;
    }
}

int ScoreEntryForm::holeOf(QObject* object) const
{
    // Gives 1 to 18 for a hole box and 0 for any other object, null included.
    for (std::size_t i = 0; i < holes_.size(); ++i) {
        if (holes_[i] == object)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool ScoreEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pick(list_->currentIndex().row());
            // The key is consumed so the list does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScoreEntryForm::enterHoleBox(int hole)
{
    // With a player selected the click is left to the box. Only a click with no card open is
    // reported to the logic.
    if (logic_.selectedRecord() > 0)
        return;
    // Told once the click is over, then back to the list.
    QTimer::singleShot(0, this, [this, hole] {
        // Checked again once control returns to the event loop, since focus may have left the box
        // by then.
        if (holeBox(hole)->hasFocus())
            act([&] { logic_.clickHole(hole); });
    });
}

void ScoreEntryForm::pick(int row)
{
    act([&] { logic_.selectRow(row); });
    // After the logic step, the list's current row is set to the logic's highlighted row.
    showHighlight();
}

void ScoreEntryForm::showHighlight()
{
    // A negative highlight leaves the list's current row as it is.
    if (logic_.highlightedRow() >= 0)
        list_->setCurrentIndex(model_->index(logic_.highlightedRow()));
}

void ScoreEntryForm::commitFocusedBox()
{
    QWidget* focused = QApplication::focusWidget();
    // A shortcut leaves the focus in the box, so its left signal has not fired and its text has
    // not yet reached the logic.
    if (const int hole = holeOf(focused); hole > 0)
        act([&] { logic_.leaveHoleBox(hole); });
    else if (focused == total_)
        act([this] { logic_.leaveTotalBox(); });
}

bool ScoreEntryForm::mayClose()
{
    commitFocusedBox();
    bool closes = true;
    // The answer is taken inside act, so a question about unsaved entries is followed by a repaint
    // and any cursor move.
    act([&] { closes = logic_.mayClose(); });
    return closes;
}

void ScoreEntryForm::saveClicked()
{
    // The focused box is committed first, so a score typed but not yet left is part of the save.
    commitFocusedBox();
    ScoreEntry::SaveResult result = ScoreEntry::SaveResult::NothingToSave;
    act([&] { result = logic_.saveAndMoveOn(); });
    // Only a real save moves the list's current row to the logic's new highlight.
    if (result == ScoreEntry::SaveResult::Saved)
        showHighlight();
}

void ScoreEntryForm::changedFromCourse(int record)
{
    act([&] { logic_.changedFromCourse(record); });
    // Redraws only that player's row, and rowChanged ignores a row outside the list.
    model_->rowChanged(logic_.rowOf(record));
}

void ScoreEntryForm::openCard(int record)
{
    act([&] { logic_.selectRecord(record); });
    showHighlight();
}

void ScoreEntryForm::clearClicked()
{
    bool cleared = false;
    act([&] { cleared = logic_.clear(); });
    // When nothing was cleared, no row is redrawn and no signal is sent.
    if (!cleared)
        return;
    model_->rowChanged(logic_.rowOf(logic_.selectedRecord()));
    emit scoresChanged();
}

void ScoreEntryForm::statsClicked()
{
    const int record = logic_.openStats();
    // A record below 1 means the logic declined to open statistics.
    if (record < 1)
        return;
    // The dialog is modal and on the stack, so it is gone once exec returns.
    StatisticsForm form(ws_, dialogs_, record, this);
    form.exec();
}

void ScoreEntryForm::setHelpTips(HelpTips* tips)
{
    tips_ = tips;
    // A null pointer is stored as given, and later updateLabelTips calls then do nothing.
    if (!tips_)
        return;
    tips_->add(list_, QStringLiteral(" Player listing. Click Name to select"));
    for (auto* box : holes_)
        tips_->add(box, QStringLiteral(" Enter players hole scores. Press 1{TAB} for a hole-in-one "));
    tips_->add(total_, QStringLiteral(" May optionally enter only the total score. Not recommended"));
    tips_->add(toggle_, QStringLiteral(" Toggles hole pars and handicap holes"));
    for (auto* panel : {name_, flight_, handicap_})
        tips_->add(panel, QStringLiteral(" Displays selected player, flight and handicap."));
    tips_->add(stats_, QStringLiteral(" Enter golf statistics for the round "));
    tips_->add(clear_, QStringLiteral(" Clears the current player's score entry"));
    tips_->add(save_, QStringLiteral(" Saves the player's score and clears entries for next player"));
    updateLabelTips();
}

void ScoreEntryForm::updateLabelTips()
{
    if (!tips_)
        return;
    // The labels' tip follows what the toggle shows, so showState sets it again whenever the
    // toggle changes.
    const QString tip = logic_.showingPars() ? QStringLiteral(" Displays hole pars")
                                             : QStringLiteral(" Displays handicap holes");
    for (auto* label : labels_)
        tips_->add(label, tip);
    tips_->add(totalLabel_, tip);
}

} // namespace fairlog::ui
