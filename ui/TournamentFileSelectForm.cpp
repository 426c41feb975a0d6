/*
 * Binds a file list, a selected-file panel, a new-name box with a preview, and a course list to a
 * TournamentFileSelect. Each user action calls one logic method and then refresh(), which rebuilds
 * the widgets from the logic. While it does so, the updating_ flag is set, so the selection
 * signals the rebuilding fires are ignored. Delete and Continue go through runCommand, which first
 * moves the focus off the name box. Continue's outcome decides whether the dialog stays, rejects
 * or accepts, and reject() always tells the logic through escape().
 */
#include "ui/TournamentFileSelectForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fairlog::ui {

namespace {

constexpr int kNewNameWidth = 16;

// Converts each UTF-8 string with q, keeping the order, so the result can be compared with
// listTexts.
QStringList toQStrings(const std::vector<std::string>& texts)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& t : texts)
        out << q(t);
    return out;
}

// Returns the texts now in a list widget, in row order. refresh() compares them with the logic's
// lists and rebuilds a list only when they differ.
QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

TournamentFileSelectForm::TournamentFileSelectForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), logic_(ws, dialogs)
{
    setWindowTitle(q("Select Tournament File"));

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    auto* left = new QVBoxLayout;
    files_ = new QListWidget(this);
    files_->setObjectName(q("fileList"));
    files_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tall enough for ten rows of the list's font.
    files_->setMinimumHeight(files_->fontMetrics().height() * 10);
    left->addWidget(files_, 1);
    selected_ = new QLabel(this);
    selected_->setObjectName(q("selectedFile"));
    selected_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    selected_->setMinimumHeight(selected_->fontMetrics().height() + 6);
    left->addWidget(selected_);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* addFrame = new QGroupBox(q("Add New Tournament File"), this);
    auto* addRow = new QHBoxLayout(addFrame);
    auto* newNameCaption = new QLabel(q("New Filename"), addFrame);
    newName_ = new FilteredLineEdit(KeyMode::Upper, &dialogs_, addFrame);
    newName_->setObjectName(q("newFilename"));
    newName_->setMaxLength(kNewNameWidth);
    newNameCaption->setBuddy(newName_);
    addRow->addWidget(newNameCaption);
    addRow->addWidget(newName_, 1);
    // The file the typed name makes, shown as it is typed.
    newNamePreview_ = new QLabel(addFrame);
    newNamePreview_->setObjectName(q("newFilenamePreview"));
    // Sized for the preview of an eight-character name of wide letters, so the row does not grow
    // as the preview changes.
    newNamePreview_->setMinimumWidth(
        newNamePreview_->fontMetrics().horizontalAdvance(q("Makes WWWWWWWW.TNT")));
    addRow->addWidget(newNamePreview_);
    right->addWidget(addFrame);

    auto* courseFrame = new QGroupBox(q("Select Course Setting"), this);
    auto* courseLayout = new QVBoxLayout(courseFrame);
    // Fixed pitch, so the record numbers at the ends of the entries line up.
    courses_ = new QListWidget(courseFrame);
    courses_->setObjectName(q("courseList"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courses_->setFont(fixed);
    courses_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics metrics(fixed);
    // Room for 52 of the widest characters plus frame and scroll bar; in a fixed-pitch font any
    // entry up to 52 characters fits.
    courses_->setMinimumWidth(metrics.horizontalAdvance(QString(52, QLatin1Char('M'))) + 30);
    courses_->setMinimumHeight(metrics.height() * 8);
    courseLayout->addWidget(courses_);
    right->addWidget(courseFrame, 1);
    columns->addLayout(right, 2);

    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton(q("&Delete File"), this);
    delete_->setObjectName(q("deleteButton"));
    delete_->setAutoDefault(false);
    continue_ = new QPushButton(q("&Continue"), this);
    continue_->setObjectName(q("continueButton"));
    // Continue is the default button, so Enter elsewhere in the dialog presses it, through
    // runCommand like a click.
    continue_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(continue_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    tipsLine_ = new QLabel(this);
    tipsLine_->setObjectName(q("helpTips"));
    tipsLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    tipsLine_->setMinimumHeight(tipsLine_->fontMetrics().height() + 6);
    layout->addWidget(tipsLine_);

    tips_ = new HelpTips(this, tipsLine_, ws_.settings.help_tips.is("Y"), &dialogs_);
    tips_->add(files_, q(" Click on tournament filename to select"));
    tips_->add(selected_, q(" Displays selected tournament filename"));
    tips_->add(newName_, q(" Enter a new filename. Maximum 8 letters. Extension not required  "));
    tips_->add(courses_, q(" Attach a course setting to the selected tournament file"));
    tips_->add(delete_, q(" Deletes tournament file. Use with caution!"));
    tips_->add(continue_, q(" Return to main entry screen"));

    connect(files_, &QListWidget::itemSelectionChanged, this,
            &TournamentFileSelectForm::onFileSelectionChanged);
    connect(courses_, &QListWidget::currentRowChanged, this, &TournamentFileSelectForm::onCourseRowChanged);
    // Each edit goes to the logic at once and only the preview is read back, without a full
    // refresh, so the box keeps its text and cursor as typed.
    connect(newName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.setNewName(u8(text));
        newNamePreview_->setText(q(logic_.newNamePreview()));
    });
    connect(newName_, &FilteredLineEdit::left, this, &TournamentFileSelectForm::onNewNameLeft);
    connect(delete_, &QPushButton::clicked, this,
            [this] { runCommand(delete_, &TournamentFileSelectForm::onDelete); });
    connect(continue_, &QPushButton::clicked, this,
            [this] { runCommand(continue_, &TournamentFileSelectForm::onContinue); });

    // The logic is opened before the first refresh fills the widgets, and the focus starts on the
    // file list.
    logic_.open();
    refresh();
    files_->setFocus();
}

TournamentFileSelectForm::~TournamentFileSelectForm() = default;

void TournamentFileSelectForm::onFileSelectionChanged()
{
    // Ignored while refresh() changes the list, or the selection it sets would be sent back to the
    // logic as a click.
    if (updating_)
        return;
    const auto items = files_->selectedItems();
    // Emptying the selection sends nothing to the logic, so the selected file stays as the logic
    // holds it.
    if (items.isEmpty())
        return;
    logic_.clickFile(u8(items.front()->text()));
    refresh();
}

void TournamentFileSelectForm::onCourseRowChanged(int row)
{
    // Row -1 comes when the list is cleared or loses its current row, and it is never passed to
    // chooseCourse.
    if (updating_ || row < 0)
        return;
    logic_.chooseCourse(row);
}

void TournamentFileSelectForm::onNewNameLeft()
{
    logic_.leaveNewNameBox();
    refresh();
}

void TournamentFileSelectForm::runCommand(QPushButton* button, void (TournamentFileSelectForm::*command)())
{
    // The focus moves only when the name box has it, so its left signal, and onNewNameLeft, run
    // before the command.
    if (newName_->hasFocus())
        button->setFocus(Qt::ShortcutFocusReason);
    (this->*command)();
}

void TournamentFileSelectForm::onDelete()
{
    logic_.deleteFile();
    refresh();
}

void TournamentFileSelectForm::onContinue()
{
    // refresh() runs before anything else, so the widgets show the logic's state even when
    // Continue stays. The name box gets the focus only when the logic asks for it.
    const TournamentFileSelect::Outcome outcome = logic_.pressContinue();
    refresh();
    if (logic_.takeNewNameFocus())
        newName_->setFocus(Qt::OtherFocusReason);
    switch (outcome) {
    case TournamentFileSelect::Outcome::Stay: break;
    // Leave goes through reject(), so tips stop and escape() runs just as they do for Esc.
    case TournamentFileSelect::Outcome::Leave: reject(); break;
    case TournamentFileSelect::Outcome::Opened:
        // Tips are stopped before accept() closes the dialog.
        tips_->stop();
        accept();
        break;
    }
}

void TournamentFileSelectForm::reject()
{
    // Reached by Esc, by Continue's Leave outcome and by QDialog's own close handling. In each
    // case tips stop and the logic hears escape() before the dialog closes.
    tips_->stop();
    logic_.escape();
    QDialog::reject();
}

void TournamentFileSelectForm::refresh()
{
    // Set for the whole rebuild, so onFileSelectionChanged and onCourseRowChanged ignore the
    // signals fired by the changes below.
    updating_ = true;

    const QStringList fileNames = toQStrings(logic_.files());
    // The list is cleared and refilled only when its texts differ from the logic's, so an
    // unchanged list keeps its items.
    if (listTexts(files_) != fileNames) {
        files_->clear();
        files_->addItems(fileNames);
    }
    const QString selected = q(logic_.selectedFile());
    // An empty selected name matches nothing. Otherwise an exact text match becomes the current
    // item, and with no match both the selection and the current item are cleared.
    const auto matches =
        selected.isEmpty() ? QList<QListWidgetItem*>{} : files_->findItems(selected, Qt::MatchExactly);
    if (!matches.isEmpty()) {
        files_->setCurrentItem(matches.front());
    } else {
        files_->clearSelection();
        files_->setCurrentItem(nullptr);
    }
    selected_->setText(selected);

    QStringList courseTexts;
    for (const auto& entry : logic_.courses())
        courseTexts << q(entry.text);
    if (listTexts(courses_) != courseTexts) {
        courses_->clear();
        courses_->addItems(courseTexts);
    }
    courses_->setCurrentRow(logic_.courseChoice());

    const QString name = q(logic_.newName());
    // setText is called only on a difference, so a box whose text already matches keeps its cursor
    // and selection.
    if (newName_->text() != name)
        newName_->setText(name);
    newNamePreview_->setText(q(logic_.newNamePreview()));

    updating_ = false;
}

} // namespace fairlog::ui
