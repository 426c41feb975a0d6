/*
 * A settings dialog that edits copies of the program and tournament settings held in
 * `logic_.boxes`, reading the widgets in one sweep before any check and writing them all back
 * after it. Number boxes are checked as they are left, problems are marked in the widgets, and a
 * refused save sends the cursor to the box to mend, switching tabs if needed. The SMTP and FTP
 * logins are kept in the system credential store rather than in the boxes. Saving checks the
 * boxes, stores any login changed since the dialog opened, then has the logic write the record and
 * closes only if that succeeded.
 */
#include "ui/ProgramSettingsForm.h"

#include "communication/CredentialStore.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "scoring/HandicapMethod.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/RangeMarks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fairlog::ui {

using Kind = SettingBox::Kind;

// The FTP login is looked up by the stored server name before logic_.open() runs, because open()
// takes its password. The SMTP login is looked up only after open(), by the server name that
// open() placed in the boxes. The two SMTP boxes are filled after showBoxes(), which never touches
// them.
ProgramSettingsForm::ProgramSettingsForm(Workspace& ws, Dialogs& dialogs, const MailAccountLookup& mail,
                                         Random& random, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), logic_(ws, dialogs, mail, random)
{
    setWindowTitle(QStringLiteral("Program and Tournament Settings"));
    build();
    tips_ = new HelpTips(this, tipLine_, ws.settings.help_tips.is("Y"), &dialogs);
    tips_->add(menPct_, QStringLiteral(" Allowable percentage of men's and ladies' handicaps (team play)"));
    tips_->add(ladiesPct_,
               QStringLiteral(" Allowable percentage of men's and ladies' handicaps (team play)"));
    tips_->add(startTime_,
               QStringLiteral(" 12 hour clock(6AM to 559PM). Enter numbers only (eg. 345 = 3:45PM) "));
    tips_->add(increment_, QStringLiteral(" Minutes between tee-offs. Defaults to 7.5 minutes"));
    tips_->add(groupNines_,
               QStringLiteral(" Saves 9-hole scores or groups with previous 9 for 18-hole handicapping"));
    tips_->add(multiplier_,
               QStringLiteral(" Multiplies 3 or 6 hole handicaps to full 9 or 18. Usual range = 2.5 to 3"));
    for (auto* b : hidden_)
        tips_->add(b, QStringLiteral(
                          " Holes selected for calculation of handicap. Click[Help]for Hidden Hole rules"));
    tips_->add(methodLegacy_, QStringLiteral(" Handicap indexes and course handicaps by the legacy method"));
    tips_->add(methodWhs_,
               QStringLiteral(" Handicap indexes and course handicaps by the World Handicap System"));
    tips_->add(lowest_, QStringLiteral(" Number of (lowest-score) games to include in the seasonal totals"));
    for (auto* b : quota_)
        tips_->add(
            b, QStringLiteral(" Point allocation for pars, birds, etc. Negatives allowed on first three"));
    tips_->add(quotaWorse_,
               QStringLiteral(" Point allocation for pars, birds, etc. Negatives allowed on first three"));
    tips_->add(recipients_, QStringLiteral(" Recipients of one message; more get further copies"));
    // The server name as opened is kept so saveLogins() can tell whether it was changed.
    openedFtpServer_ = cp1252ToUtf8(ws.settings.ftp_server.trimmed());
    // With no stored entry, openedFtp_ keeps its default, and that default is also what
    // saveLogins() compares against.
    if (const auto kept = SystemCredentialStore::forFtp().load(openedFtpServer_))
        openedFtp_ = *kept;
    logic_.open(openedFtp_.password);
    showBoxes();
    mailNote_->setText(q(logic_.mailNote()));
    // The note takes space only when the logic has something to say.
    mailNote_->setVisible(!logic_.mailNote().empty());
    if (const auto login = SystemCredentialStore().load(logic_.boxes.smtpServer)) {
        openedSmtp_ = *login;
        smtpUser_->setText(q(login->user));
        smtpPassword_->setText(q(login->password));
    }
}

// Every entry box is built here with its key filter mode and length cap; the name is its object
// name.
FilteredLineEdit* ProgramSettingsForm::box(const char* name, KeyMode mode, int maxLength)
{
    auto* e = named(new FilteredLineEdit(mode, &dialogs_, this), name);
    e->setMaxLength(maxLength);
    return e;
}

// Builds four tabs and the Save row. All connections are made at the end, after every box pointer
// they use exists.
void ProgramSettingsForm::build()
{
    auto* root = new QVBoxLayout(this);
    tabs_ = named(new QTabWidget(this), "tabs");
    root->addWidget(tabs_);

    // General
    auto* general = new QWidget;
    auto* g = new QGridLayout(general);
    organisation_ = box("organisation", KeyMode::FreeText, 32);
    menPct_ = box("menPct", KeyMode::Digits, 3);
    ladiesPct_ = box("ladiesPct", KeyMode::Digits, 3);
    startTime_ = box("startTime", KeyMode::Decimal, 8);
    increment_ = box("increment", KeyMode::Decimal, 6);
    lowest_ = box("lowestScores", KeyMode::Digits, 2);
    helpTips_ = named(new QCheckBox(QStringLiteral(" Show Help Tips On Lower Screen")), "helpTips");
    allowStats_ = named(new QCheckBox(QStringLiteral(" Allow Statistics Entry")), "allowStats");
    calcHandicaps_ = named(new QCheckBox(QStringLiteral("Calculate Handicaps")), "calcHandicaps");
    groupNines_ = named(new QCheckBox(QStringLiteral(" Group 9-Hole Scores")), "groupNines");
    g->addWidget(new QLabel(QStringLiteral("Organisation &Name")), 0, 0);
    g->addWidget(organisation_, 0, 1, 1, 3);
    // The label just placed at row 0, column 0 is fetched back so its &N mnemonic moves focus to
    // the organisation box.
    qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget())->setBuddy(organisation_);
    g->addWidget(new QLabel(QStringLiteral("Percentage of Handicap    Men")), 1, 0);
    g->addWidget(withRange(menPct_, ProgramSettings::rangeHint({Kind::MenPct, 0})), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ladies")), 1, 2, Qt::AlignRight);
    g->addWidget(withRange(ladiesPct_, ProgramSettings::rangeHint({Kind::LadiesPct, 0})), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tournament Start Time")), 2, 0);
    g->addWidget(withRange(startTime_, ProgramSettings::rangeHint({Kind::StartTime, 0})), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Increment")), 2, 2, Qt::AlignRight);
    g->addWidget(withRange(increment_, ProgramSettings::rangeHint({Kind::Increment, 0})), 2, 3);
    g->addWidget(helpTips_, 3, 0, 1, 4);
    g->addWidget(allowStats_, 4, 0, 1, 4);
    g->addWidget(calcHandicaps_, 5, 0, 1, 2);
    g->addWidget(groupNines_, 5, 2, 1, 2);
    auto* tie = new QGroupBox(QStringLiteral("Tie-Breaking "));
    auto* tieRow = new QHBoxLayout(tie);
    retroR_ = named(new QRadioButton(QStringLiteral("R")), "retroR");
    retroG_ = named(new QRadioButton(QStringLiteral("G")), "retroG");
    retroH_ = named(new QRadioButton(QStringLiteral("H")), "retroH");
    // Each letter with what it means beside it.
    for (auto [radio, letter] : {std::pair{retroR_, 'R'}, std::pair{retroG_, 'G'}, std::pair{retroH_, 'H'}}) {
        auto* meaning = new QLabel(q(ProgramSettings::tieBreakMeaning(letter)));
        meaning->setObjectName(radio->objectName() + QStringLiteral("Meaning"));
        meaning->setBuddy(radio);
        tieRow->addWidget(radio);
        tieRow->addWidget(meaning);
        tieRow->addSpacing(12);
    }
    tieRow->addStretch();
    g->addWidget(tie, 6, 0, 1, 4);
    auto* seasonal = new QGroupBox(QStringLiteral("Seasonal Summary"));
    auto* seasonalRow = new QHBoxLayout(seasonal);
    seasonalRow->addWidget(new QLabel(QStringLiteral("Lowest")));
    lowest_->setFixedWidth(lowest_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    seasonalRow->addWidget(lowest_);
    seasonalRow->addWidget(new QLabel(QStringLiteral("Scores")));
    seasonalRow->addWidget(
        rangeLabel(ProgramSettings::rangeHint({Kind::LowestScores, 0}), QStringLiteral("lowestScoresRange")));
    seasonalRow->addStretch();
    g->addWidget(seasonal, 7, 0, 1, 4);
    auto* method = named(new QGroupBox(QStringLiteral("Handicap Method")), "handicapMethod");
    auto* methodRow = new QHBoxLayout(method);
    methodLegacy_ = named(new QRadioButton(q(handicap::kLegacyMethodName)), "methodLegacy");
    methodWhs_ = named(new QRadioButton(q(handicap::kWhsMethodName)), "methodWhs");
    methodRow->addWidget(methodLegacy_);
    methodRow->addWidget(methodWhs_);
    methodRow->addStretch();
    g->addWidget(method, 8, 0, 1, 4);
    tabs_->addTab(general, QStringLiteral("General"));

    // Quota Points
    auto* quota = new QWidget;
    auto* qv = new QVBoxLayout(quota);
    auto* frame = new QGroupBox(QStringLiteral("Point Allowances"));
    auto* qf = new QFormLayout(frame);
    // The six captions go to quota_[0] to quota_[5], named quota1 to quota6, from Double Bogey up
    // to Double Eagle. Triple Bogey is the separate quotaWorse box.
    const char* quotaCaptions[6] = {"Double Bogey", "Bogey", "Par", "Birdie", "Eagle", "Double Eagle"};
    quotaWorse_ = box("quotaWorse", KeyMode::Decimal, 4);
    qf->addRow(QStringLiteral("Triple Bogey"),
               withRange(quotaWorse_, ProgramSettings::rangeHint({Kind::QuotaWorse, 0})));
    for (std::size_t i = 0; i < 6; ++i) {
        const int at = static_cast<int>(i);
        quota_[i] = box(("quota" + std::to_string(i + 1)).c_str(), KeyMode::Decimal, 4);
        qf->addRow(q(quotaCaptions[i]), withRange(quota_[i], ProgramSettings::rangeHint({Kind::Quota, at})));
        // Quota boxes are not in the generic leave list below, so this handler runs both leave
        // steps itself. It then redraws the whole form, not just the marks, so the table note and
        // any box the quota step rewrote are refreshed.
        connect(quota_[i], &FilteredLineEdit::left, this, [this, at] {
            collectBoxes();
            logic_.leaveBox({Kind::Quota, at});
            logic_.leaveQuotaBox(at);
            showBoxes();
        });
    }
    qv->addWidget(frame);
    quotaNote_ = named(new QLabel, "quotaTableNote");
    quotaNote_->setWordWrap(true);
    qv->addWidget(quotaNote_);
    qv->addStretch();
    tabs_->addTab(quota, QStringLiteral("Quota Points"));

    // Hidden Hole
    auto* hidden = new QWidget;
    auto* hg = new QGridLayout(hidden);
    multiplier_ = box("hiddenMultiplier", KeyMode::Decimal, 6);
    hg->addWidget(new QLabel(QStringLiteral("Handicap Multiplier")), 0, 0);
    hg->addWidget(withRange(multiplier_, ProgramSettings::rangeHint({Kind::Multiplier, 0})), 0, 1, 1, 4);
    hg->addWidget(new QLabel(QStringLiteral("Front Nine Handicap Holes")), 1, 0);
    hg->addWidget(new QLabel(QStringLiteral("Back Nine Handicap Holes")), 2, 0);
    // The first three boxes go on the front-nine row and the last three on the back-nine row, in
    // columns 1 to 3; for example, i = 4 lands in row 2, column 2. The back row's range hint is
    // asked for with index 3, the first back box.
    for (std::size_t i = 0; i < 6; ++i) {
        hidden_[i] = box(("hiddenHole" + std::to_string(i + 1)).c_str(), KeyMode::Digits, 2);
        hidden_[i]->setFixedWidth(hidden_[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        hg->addWidget(hidden_[i], i < 3 ? 1 : 2, 1 + static_cast<int>(i % 3));
    }
    hg->addWidget(
        rangeLabel(ProgramSettings::rangeHint({Kind::HiddenHole, 0}), QStringLiteral("hiddenFrontRange")), 1,
        4);
    hg->addWidget(
        rangeLabel(ProgramSettings::rangeHint({Kind::HiddenHole, 3}), QStringLiteral("hiddenBackRange")), 2,
        4);
    hg->setColumnStretch(5, 1);
    auto* random = named(new QPushButton(QStringLiteral("&Random Selection")), "randomSelection");
    hg->addWidget(random, 3, 1, 1, 3);
    hg->setRowStretch(4, 1);
    // The boxes are read first so the random choice works from what is on screen, then everything
    // is redrawn with the result.
    connect(random, &QPushButton::clicked, this, [this] {
        collectBoxes();
        logic_.randomSelection();
        showBoxes();
    });
    tabs_->addTab(hidden, QStringLiteral("Hidden Hole"));

    // Net Access
    auto* net = new QWidget;
    auto* nf = new QFormLayout(net);
    homeEmail_ = box("homeEmail", KeyMode::FreeText, 40);
    smtp_ = box("smtpServer", KeyMode::FreeText, 35);
    ftpServer_ = box("ftpServer", KeyMode::FreeText, 35);
    ftpUser_ = box("ftpUser", KeyMode::FreeText, 20);
    ftpPassword_ = box("ftpPassword", KeyMode::FreeText, 20);
    ftpPassword_->setEchoMode(QLineEdit::Password);
    ftpPort_ = box("ftpPort", KeyMode::Digits, 5);
    netCaption_ = named(new QLabel, "netAccessCaption");
    nf->addRow(netCaption_);
    mailNote_ = named(new QLabel, "mailNote");
    mailNote_->setStyleSheet(QStringLiteral("color: #a00000;"));
    mailNote_->setWordWrap(true);
    nf->addRow(mailNote_);
    nf->addRow(QStringLiteral("Home Email Address"), homeEmail_);
    nf->addRow(QStringLiteral("SMTP Address"), smtp_);
    // The SMTP login boxes are plain line edits kept outside SettingsBoxes; their text goes only
    // to the credential store in saveLogins().
    smtpUser_ = named(new QLineEdit, "smtpUser");
    smtpPassword_ = named(new QLineEdit, "smtpPassword");
    smtpPassword_->setEchoMode(QLineEdit::Password);
    auto* smtpLoginRow = new QHBoxLayout;
    smtpLoginRow->addWidget(smtpUser_);
    smtpLoginRow->addWidget(smtpPassword_);
    nf->addRow(QStringLiteral("SMTP User Name/Password"), smtpLoginRow);
    nf->addRow(QStringLiteral("FTP Server Address"), ftpServer_);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(ftpUser_);
    userRow->addWidget(ftpPassword_);
    nf->addRow(QStringLiteral("User Name/Password"), userRow);
    nf->addRow(QStringLiteral("FTP Port"),
               withRange(ftpPort_, ProgramSettings::rangeHint({Kind::FtpPort, 0})));
    auto* tls = named(new QGroupBox(QStringLiteral("Use TLS")), "useTls");
    auto* tlsRow = new QHBoxLayout(tls);
    tlsRequired_ = named(new QRadioButton(q(tlsUseCaption(TlsUse::Required))), "tlsRequired");
    tlsIfOffered_ = named(new QRadioButton(q(tlsUseCaption(TlsUse::IfOffered))), "tlsIfOffered");
    tlsNever_ = named(new QRadioButton(q(tlsUseCaption(TlsUse::Never))), "tlsNever");
    // toggled fires for both the button turned off and the one turned on, so a switch recomputes
    // the note twice; each pass reads the radios afresh.
    for (QRadioButton* r : {tlsRequired_, tlsIfOffered_, tlsNever_}) {
        tlsRow->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { showTlsNote(); });
    }
    nf->addRow(tls);
    tlsNote_ = named(new QLabel, "tlsNote");
    tlsNote_->setStyleSheet(QStringLiteral("color: #a00000;"));
    tlsNote_->setWordWrap(true);
    nf->addRow(tlsNote_);
    recipients_ = box("recipientsPerMessage", KeyMode::Digits, 3);
    nf->addRow(QStringLiteral("Recipients per message"),
               withRange(recipients_, ProgramSettings::rangeHint({Kind::RecipientsPerMessage, 0})));
    tabs_->addTab(net, QStringLiteral("Net Access"));

    auto* buttons = new QHBoxLayout;
    auto* save = named(new QPushButton(QStringLiteral("Sa&ve")), "saveButton");
    save->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    root->addLayout(buttons);
    tipLine_ = named(new QLabel, "tipsLine");
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    connect(save, &QPushButton::clicked, this, &ProgramSettingsForm::save);
    // Leaving the start time may rewrite it, so only that box is refreshed before the problem
    // marks.
    connect(startTime_, &FilteredLineEdit::left, this, [this] {
        collectBoxes();
        logic_.leaveStartTime();
        startTime_->setText(q(logic_.boxes.startTime));
        showProblems();
    });
    // Every other number box is checked as it is left.
    for (const SettingBox b :
         {SettingBox{Kind::MenPct, 0}, SettingBox{Kind::LadiesPct, 0}, SettingBox{Kind::Increment, 0},
          SettingBox{Kind::LowestScores, 0}, SettingBox{Kind::Multiplier, 0}, SettingBox{Kind::QuotaWorse, 0},
          SettingBox{Kind::FtpPort, 0}, SettingBox{Kind::RecipientsPerMessage, 0},
          SettingBox{Kind::HiddenHole, 0}, SettingBox{Kind::HiddenHole, 1}, SettingBox{Kind::HiddenHole, 2},
          SettingBox{Kind::HiddenHole, 3}, SettingBox{Kind::HiddenHole, 4}, SettingBox{Kind::HiddenHole, 5}})
        connect(widgetOf(b), &FilteredLineEdit::left, this, [this, b] {
            collectBoxes();
            logic_.leaveBox(b);
            showProblems();
        });
    // toggled also fires when showBoxes() or showGroupNines() changes the box from code, so the
    // logic hears those changes too. The chain stops because setChecked() with an unchanged value
    // emits nothing.
    connect(calcHandicaps_, &QCheckBox::toggled, this, [this](bool on) {
        logic_.setCalcHandicaps(on);
        showGroupNines();
    });
    connect(groupNines_, &QCheckBox::toggled, this, [this](bool on) {
        logic_.setGroupNines(on);
        showGroupNines();
    });
}

// Writes every widget unconditionally from the boxes, which resets the cursor in each line edit,
// so it is called only after a load, a check or a leave step. If retroMethod is not R, G or H, no
// tie-break radio is checked, and collectBoxes() then reads that as R.
void ProgramSettingsForm::showBoxes()
{
    const SettingsBoxes& b = logic_.boxes;
    quotaNote_->setText(q(logic_.quotaTableNote()));
    organisation_->setText(q(b.organisation));
    menPct_->setText(q(b.menPct));
    ladiesPct_->setText(q(b.ladiesPct));
    startTime_->setText(q(b.startTime));
    increment_->setText(q(b.increment));
    helpTips_->setChecked(b.helpTips);
    allowStats_->setChecked(b.allowStats);
    calcHandicaps_->setChecked(b.calcHandicaps);
    showGroupNines();
    retroR_->setChecked(b.retroMethod == 'R');
    retroG_->setChecked(b.retroMethod == 'G');
    retroH_->setChecked(b.retroMethod == 'H');
    methodWhs_->setChecked(b.worldHandicapSystem);
    methodLegacy_->setChecked(!b.worldHandicapSystem);
    lowest_->setText(q(b.lowestScores));
    multiplier_->setText(q(b.hiddenMultiplier));
    for (std::size_t i = 0; i < 6; ++i) {
        hidden_[i]->setText(q(b.hiddenHoles[i]));
        quota_[i]->setText(q(b.quota[i]));
    }
    quotaWorse_->setText(q(b.quotaWorse));
    homeEmail_->setText(q(b.homeEmail));
    smtp_->setText(q(b.smtpServer));
    ftpServer_->setText(q(b.ftpServer));
    ftpUser_->setText(q(b.ftpUser));
    ftpPassword_->setText(q(b.ftpPassword));
    ftpPort_->setText(q(b.ftpPort));
    recipients_->setText(q(b.recipientsPerMessage));
    tlsRequired_->setChecked(b.ftpTls == TlsUse::Required);
    tlsIfOffered_->setChecked(b.ftpTls == TlsUse::IfOffered);
    tlsNever_->setChecked(b.ftpTls == TlsUse::Never);
    netCaption_->setText(q(logic_.netAccessCaption()));
    showTlsNote();
    showProblems();
}

// Returns until all four widgets exist. The radios are read into boxes.ftpTls before the note is
// asked for; with none checked the choice counts as IfOffered.
void ProgramSettingsForm::showTlsNote()
{
    if (!tlsNote_ || !tlsRequired_ || !tlsIfOffered_ || !tlsNever_)
        return;
    logic_.boxes.ftpTls = tlsRequired_->isChecked() ? TlsUse::Required
                          : tlsNever_->isChecked()  ? TlsUse::Never
                                                    : TlsUse::IfOffered;
    tlsNote_->setText(q(logic_.tlsNote()));
    tlsNote_->setVisible(!logic_.tlsNote().empty());
}

// The index is clamped to 0 to 5, so an index of 7 gives the sixth hidden-hole or quota box.
// FtpPort and any kind not listed fall through to the port box.
FilteredLineEdit* ProgramSettingsForm::widgetOf(SettingBox b) const
{
    const auto i = static_cast<std::size_t>(std::clamp(b.index, 0, 5));
    switch (b.kind) {
    case Kind::MenPct: return menPct_;
    case Kind::LadiesPct: return ladiesPct_;
    case Kind::StartTime: return startTime_;
    case Kind::Increment: return increment_;
    case Kind::LowestScores: return lowest_;
    case Kind::Multiplier: return multiplier_;
    case Kind::HiddenHole: return hidden_[i];
    case Kind::Quota: return quota_[i];
    case Kind::QuotaWorse: return quotaWorse_;
    case Kind::RecipientsPerMessage: return recipients_;
    case Kind::FtpPort: break;
    }
    return ftpPort_;
}

// Marks 21 boxes: the six hidden holes, the six quotas and nine single boxes. Text-only boxes such
// as the organisation and server names are never marked.
void ProgramSettingsForm::showProblems()
{
    for (int i = 0; i < 6; ++i) {
        markProblem(widgetOf({Kind::HiddenHole, i}), logic_.boxProblem({Kind::HiddenHole, i}));
        markProblem(widgetOf({Kind::Quota, i}), logic_.boxProblem({Kind::Quota, i}));
    }
    for (const Kind k : {Kind::MenPct, Kind::LadiesPct, Kind::StartTime, Kind::Increment, Kind::LowestScores,
                         Kind::Multiplier, Kind::QuotaWorse, Kind::FtpPort, Kind::RecipientsPerMessage})
        markProblem(widgetOf({k, 0}), logic_.boxProblem({k, 0}));
}

// The tab whose page contains the box is made current before the box is focused and its text
// selected, so the user sees the cursor. With no problem box, nothing moves.
void ProgramSettingsForm::showProblemBox()
{
    const auto where = logic_.problemBox();
    if (!where)
        return;
    FilteredLineEdit* w = widgetOf(*where);
    for (int t = 0; t < tabs_->count(); ++t)
        if (tabs_->widget(t)->isAncestorOf(w))
            tabs_->setCurrentIndex(t);
    w->setFocus(Qt::OtherFocusReason);
    w->selectAll();
}

// The logic decides both the tick and whether it may be changed, and the box is refreshed after
// either checkbox changes.
void ProgramSettingsForm::showGroupNines()
{
    groupNines_->setChecked(logic_.boxes.groupNines);
    groupNines_->setEnabled(logic_.groupNinesEnabled());
}

// Copies every widget into the boxes so that any check or save sees what is on screen. A checked G
// or H gives that letter and anything else R; the TLS radios default to IfOffered the same way.
void ProgramSettingsForm::collectBoxes()
{
    SettingsBoxes& b = logic_.boxes;
    b.organisation = u8(organisation_->text());
    b.menPct = u8(menPct_->text());
    b.ladiesPct = u8(ladiesPct_->text());
    b.startTime = u8(startTime_->text());
    b.increment = u8(increment_->text());
    b.helpTips = helpTips_->isChecked();
    b.allowStats = allowStats_->isChecked();
    b.calcHandicaps = calcHandicaps_->isChecked();
    b.groupNines = groupNines_->isChecked();
    b.retroMethod = retroG_->isChecked() ? 'G' : retroH_->isChecked() ? 'H' : 'R';
    b.worldHandicapSystem = methodWhs_->isChecked();
    b.lowestScores = u8(lowest_->text());
    b.hiddenMultiplier = u8(multiplier_->text());
    for (std::size_t i = 0; i < 6; ++i) {
        b.hiddenHoles[i] = u8(hidden_[i]->text());
        b.quota[i] = u8(quota_[i]->text());
    }
    b.quotaWorse = u8(quotaWorse_->text());
    b.homeEmail = u8(homeEmail_->text());
    b.smtpServer = u8(smtp_->text());
    b.ftpServer = u8(ftpServer_->text());
    b.ftpUser = u8(ftpUser_->text());
    b.ftpPassword = u8(ftpPassword_->text());
    b.ftpPort = u8(ftpPort_->text());
    b.recipientsPerMessage = u8(recipients_->text());
    b.ftpTls = tlsRequired_->isChecked() ? TlsUse::Required
               : tlsNever_->isChecked()  ? TlsUse::Never
                                         : TlsUse::IfOffered;
}

// The SMTP login is written only when the user, the password or the server differs from what was
// opened; the user name is trimmed, the password is not. A failure there only warns and does not
// change the result.
bool ProgramSettingsForm::saveLogins()
{
    const SettingsBoxes& b = logic_.boxes;
    const ServerLogin smtp{u8(smtpUser_->text().trimmed()), u8(smtpPassword_->text())};
    if (smtp.user != openedSmtp_.user || smtp.password != openedSmtp_.password ||
        b.smtpServer != logic_.openedSmtpServer()) {
        if (const std::string problem = SystemCredentialStore().save(b.smtpServer, smtp); !problem.empty())
            dialogs_.message(problem, "Attention", Dialogs::Icon::Warning);
    }
    // The FTP password goes outside the data folder before the record is
    // written without it; where it cannot, the record keeps it.
    const ServerLogin ftp{b.ftpUser, b.ftpPassword};
    // The flag is reset on every call, so it is true only when this save's FTP store failed. An
    // unchanged user, password and server returns at once without touching the store.
    logic_.ftpPasswordStaysInRecord = false;
    if (ftp.user == openedFtp_.user && ftp.password == openedFtp_.password && b.ftpServer == openedFtpServer_)
        return true;
    // An empty password stores an empty login, dropping the user name as well.
    const std::string problem =
        SystemCredentialStore::forFtp().save(b.ftpServer, ftp.password.empty() ? ServerLogin{} : ftp);
    if (problem.empty())
        return true;
    logic_.ftpPasswordStaysInRecord = true;
    dialogs_.message(problem + " The FTP password stays in the settings file.", "Attention",
                     Dialogs::Icon::Warning);
    return false;
}

// Boxes that fail the checks stop the save before any login is stored. saveLogins() runs before
// logic_.save() so the record is written knowing whether the FTP password must stay in it; its
// return value is not needed here because that flag already carries the outcome.
void ProgramSettingsForm::save()
{
    collectBoxes();
    if (!logic_.checkBoxesBeforeSaving()) {
        showBoxes();
        showProblemBox();
        return;
    }
    (void)saveLogins();
    if (logic_.save()) {
        // The tips are stopped before the dialog closes.
        tips_->stop();
        accept();
    } else {
        showBoxes();
        showProblemBox();
    }
}

// When the logic says the changes should be saved, save() runs. If that save was refused the
// dialog is still visible, so the close event is ignored and the dialog stays open with the
// problem box focused. Otherwise the dialog leaves through reject() without saving.
void ProgramSettingsForm::closeEvent(QCloseEvent* event)
{
    // The close box asks about changes; Esc still leaves without saving.
    collectBoxes();
    if (logic_.saveOnClose()) {
        save();
        if (isVisible())
            event->ignore();
        return;
    }
    tips_->stop();
    event->accept();
    reject();
}

} // namespace fairlog::ui
