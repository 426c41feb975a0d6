/*
 * Builds the Live Scoring window around a LiveScoring object and keeps the two in step. The port,
 * address, certificate and key boxes start from QSettings. Start copies them into the logic, and
 * QSettings is updated only when the server starts. showState is the only method that turns the
 * logic's state into the widgets. It runs after construction, after each button, and on every card
 * change the server reports, which is then passed on through cardChanged.
 */
#include "ui/LiveScoringForm.h"

#include "render/QrCode.h"
#include "ui/FilteredLineEdit.h"
#include "ui/QtText.h"
#include "ui/RangeMarks.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fairlog::ui {
namespace {

// Paints the QR code for address over the whole of a white square side pixels wide; showState
// passes the QR label's width, fixed at 180 below, so the picture fills the label exactly.
QPixmap qrPicture(const std::string& address, int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawQrCode(painter, qrCode(address), QRectF(0, 0, side, side));
    return picture;
}

} // namespace

LiveScoringForm::LiveScoringForm(Workspace& ws, Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs, clock)
{
    setObjectName(QStringLiteral("LiveScoringForm"));
    setWindowTitle(QStringLiteral("Live Scoring"));
    setModal(false);

    // The last settings the club used.
    QSettings saved;
    // With nothing stored, the port falls back to the logic's own port text, while bind,
    // certificate and key fall back to an empty string, which is what an empty QVariant converts
    // to.
    logic_.portText = saved.value(QStringLiteral("live/port"), QString::fromStdString(logic_.portText)).toString().toStdString();
    logic_.bindText = saved.value(QStringLiteral("live/bind")).toString().toStdString();
    logic_.certFile = saved.value(QStringLiteral("live/cert")).toString().toStdString();
    logic_.keyFile = saved.value(QStringLiteral("live/key")).toString().toStdString();

    // Only digits can be typed and at most five are kept; the range from LiveScoring::portRule is
    // shown beside the box by withRange.
    port_ = named(new FilteredLineEdit(KeyMode::Digits, &dialogs, this), "portBox");
    port_->setMaxLength(5);
    port_->setText(q(logic_.portText));
    bind_ = named(new QLineEdit(q(logic_.bindText), this), "bindBox");
    // The placeholder shows only while the box is empty.
    bind_->setPlaceholderText(QStringLiteral("every address of this machine"));
    cert_ = named(new QLineEdit(q(logic_.certFile), this), "certBox");
    key_ = named(new QLineEdit(q(logic_.keyFile), this), "keyBox");
    auto* certBrowse = named(new QPushButton(QStringLiteral("&Certificate…"), this), "certBrowse");
    auto* keyBrowse = named(new QPushButton(QStringLiteral("&Key…"), this), "keyBrowse");
    connect(certBrowse, &QPushButton::clicked, this, [this] { chooseFile(cert_, QStringLiteral("The club's certificate")); });
    connect(keyBrowse, &QPushButton::clicked, this, [this] { chooseFile(key_, QStringLiteral("The certificate's key")); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Port"), withRange(port_, rangeText(LiveScoring::portRule())));
    form->addRow(QStringLiteral("&Address"), bind_);
    auto* certRow = new QHBoxLayout;
    certRow->addWidget(cert_);
    certRow->addWidget(certBrowse);
    form->addRow(QStringLiteral("TLS certificate"), certRow);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(key_);
    keyRow->addWidget(keyBrowse);
    form->addRow(QStringLiteral("TLS key"), keyRow);

    start_ = named(new QPushButton(QStringLiteral("&Start"), this), "startButton");
    stop_ = named(new QPushButton(QStringLiteral("S&top"), this), "stopButton");
    auto* close = named(new QPushButton(QStringLiteral("&Close"), this), "closeButton");
    connect(start_, &QPushButton::clicked, this, &LiveScoringForm::startClicked);
    connect(stop_, &QPushButton::clicked, this, &LiveScoringForm::stopClicked);
    // Close only hides the dialog, so this object and its LiveScoring stay alive and a running
    // server keeps serving.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    buttons->addWidget(close);

    address_ = named(new QLabel(this), "addressPanel");
    QFont big = address_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    address_->setFont(big);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    board_ = named(new QLabel(this), "boardPanel");
    board_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_ = named(new QLabel(this), "noticePanel");
    notice_->setWordWrap(true);
    qr_ = named(new QLabel(this), "qrPanel");
    qr_->setFixedSize(180, 180);

    // Four columns, one for each cell that showState builds per group.
    groups_ = named(new QTableWidget(0, 4, this), "groupTable");
    groups_->setHorizontalHeaderLabels(
        {QStringLiteral("Group"), QStringLiteral("Code"), QStringLiteral("Tee time"), QStringLiteral("Holes entered")});
    groups_->verticalHeader()->hide();
    groups_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groups_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* top = new QHBoxLayout;
    auto* words = new QVBoxLayout;
    words->addWidget(address_);
    words->addWidget(board_);
    words->addWidget(notice_);
    words->addStretch();
    top->addLayout(words, 1);
    top->addWidget(qr_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(groups_, 1);

    // The window redraws before cardChanged is emitted, so the holes shown are already current
    // when listeners react.
    connect(&logic_.server(), &LiveServer::cardChanged, this, [this](int record) {
        showState();
        emit cardChanged(record);
    });
    // Sets the buttons and panels before the first show, when the server has not been started from
    // this window.
    showState();
}

void LiveScoringForm::chooseFile(QLineEdit* box, const QString& title)
{
    const QString file = QFileDialog::getOpenFileName(this, title, box->text(), QStringLiteral("PEM files (*.pem *.crt *.key);;All files (*)"));
    // A cancelled file dialog returns an empty name, which leaves the box unchanged.
    if (!file.isEmpty())
        box->setText(file);
}

void LiveScoringForm::startClicked()
{
    // The port text is taken untrimmed while the other three are trimmed; the same forms are
    // stored below.
    logic_.portText = u8(port_->text());
    logic_.bindText = u8(bind_->text().trimmed());
    logic_.certFile = u8(cert_->text().trimmed());
    logic_.keyFile = u8(key_->text().trimmed());
    // Settings are saved only after a successful start, so a port or certificate that failed is
    // not kept as the last one used.
    if (logic_.start()) {
        QSettings saved;
        saved.setValue(QStringLiteral("live/port"), port_->text());
        saved.setValue(QStringLiteral("live/bind"), bind_->text().trimmed());
        saved.setValue(QStringLiteral("live/cert"), cert_->text().trimmed());
        saved.setValue(QStringLiteral("live/key"), key_->text().trimmed());
    }
    // Runs whether or not the start succeeded, so the notice panel can show what the logic
    // reports.
    showState();
}

void LiveScoringForm::stopClicked()
{
    logic_.stop();
    showState();
}

void LiveScoringForm::showState()
{
    const bool on = logic_.running();
    start_->setEnabled(!on);
    stop_->setEnabled(on);
    // What the server listens with is fixed while it runs.
    for (QWidget* w : {static_cast<QWidget*>(port_), static_cast<QWidget*>(bind_), static_cast<QWidget*>(cert_),
                       static_cast<QWidget*>(key_), findChild<QWidget*>(QStringLiteral("certBrowse")),
                       findChild<QWidget*>(QStringLiteral("keyBrowse"))})
        w->setEnabled(!on);
    address_->setText(q(logic_.addressLine()));
    board_->setText(on ? QStringLiteral("Leaderboard: ") + q(logic_.boardAddress()) : QString());
    notice_->setText(q(logic_.notice()));
    // The QR code carries the leaderboard address, not the address line shown above it.
    if (on)
        qr_->setPixmap(qrPicture(logic_.boardAddress(), qr_->width()));
    else
        qr_->clear();
    // setRowCount grows or trims the table to the current groups; for example, going from three
    // groups to two drops the third row. Each cell gets a new item, and the table takes ownership
    // of it.
    const auto rows = logic_.groups();
    groups_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& r = rows[static_cast<std::size_t>(i)];
        const QStringList cells{QString::number(r.group), q(r.code), q(r.teeTime), QString::number(r.holes)};
        for (int c = 0; c < cells.size(); ++c)
            groups_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

} // namespace fairlog::ui
