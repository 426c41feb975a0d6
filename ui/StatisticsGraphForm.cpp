/*
 * Shows one player's StatisticsGraph as a single line chart, with a caption panel, up and down
 * arrows and a note line. The logic, built on the dialog's own copy of the Player, holds the
 * current series. Each spin, whether from a button, an arrow key at the dialog, or an arrow key
 * caught on the arrows, chart or Close, calls the logic and then draw(). draw() reloads the
 * caption, points, note and both axes from the logic. The read-only accessors report what the
 * widgets now show.
 */
#include "ui/StatisticsGraphForm.h"

#include "ui/QtText.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace fairlog::ui {

StatisticsGraphForm::StatisticsGraphForm(const Player& player, const QString& playerName, QWidget* parent)
    : QDialog(parent), player_(player), logic_(player_)
{
    setWindowTitle(playerName.isEmpty() ? QStringLiteral("Player Statistics")
                                        : QStringLiteral("Player Statistics - %1").arg(playerName));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = caption_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    caption_->setFont(bold);
    caption_->setMinimumWidth(
        caption_->fontMetrics().horizontalAdvance(QStringLiteral(" Greens In Regulation ")) + 16);
    // Auto-repeat is off, so holding a mouse button on an arrow spins only one step.
    auto arrow = [this](const char* name, Qt::ArrowType type, const char* tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setAutoRepeat(false);
        b->setToolTip(q(tip));
        return b;
    };
    up_ = arrow("spinUp", Qt::UpArrow, "Next series (Up key)");
    down_ = arrow("spinDown", Qt::DownArrow, "Previous series (Down key)");
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(up_);
    spin->addWidget(down_);
    top->addWidget(caption_);
    top->addLayout(spin);
    top->addStretch();
    root->addLayout(top);

    // One data set of 20 points, redrawn for each series.
    chart_ = new QChart;
    chart_->legend()->hide();
    series_ = new QLineSeries;
    series_->setPointsVisible(true);
    QPen pen(QColor(0x1f, 0x5f, 0xa8));
    pen.setWidth(2);
    series_->setPen(pen);
    chart_->addSeries(series_);
    xAxis_ = new QValueAxis;
    xAxis_->setLabelFormat(QStringLiteral("%d"));
    xAxis_->setTitleText(QStringLiteral("Rounds, oldest to newest"));
    yAxis_ = new QValueAxis;
    yAxis_->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    series_->attachAxis(xAxis_);
    series_->attachAxis(yAxis_);
    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 360);
    root->addWidget(view_, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setAlignment(Qt::AlignCenter);
    root->addWidget(note_);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    // With auto-default off, Close does not become the default button when it gets the focus.
    close->setAutoDefault(false);
    bottom->addWidget(close);
    root->addLayout(bottom);

    // Arrow keys reaching these widgets are caught by this dialog first, so the chart view and
    // buttons never act on them themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{up_, down_, view_, close})
        w->installEventFilter(this);
    connect(up_, &QToolButton::clicked, this, &StatisticsGraphForm::spinUp);
    connect(down_, &QToolButton::clicked, this, &StatisticsGraphForm::spinDown);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    draw();
}

StatisticsGraphForm::~StatisticsGraphForm() = default;

void StatisticsGraphForm::spinUp()
{
    logic_.spinUp();
    draw();
}

void StatisticsGraphForm::spinDown()
{
    logic_.spinDown();
    draw();
}

bool StatisticsGraphForm::spinByKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    // Up and Right go to the next series, Down and Left to the previous; any other key returns
    // false so normal handling goes on.
    case Qt::Key_Right: spinUp(); return true;
    case Qt::Key_Down:
    case Qt::Key_Left: spinDown(); return true;
    default: return false;
    }
}

void StatisticsGraphForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that spinByKey does not take go on to QDialog, so Esc still closes the dialog.
    if (!spinByKey(event->key()))
        QDialog::keyPressEvent(event);
}

bool StatisticsGraphForm::eventFilter(QObject* watched, QEvent* event)
{
    // A key press that spins is consumed; all other events reach the watched widget unchanged.
    if (event->type() == QEvent::KeyPress && spinByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void StatisticsGraphForm::draw()
{
    caption_->setText(q(logic_.caption()));
    const auto values = logic_.points();
    // Points are numbered from 1, so the oldest round sits at x = 1. low and high start at 0, so
    // the value axis always includes zero: values 3 to 7 give low 0 and high 7.
    QList<QPointF> points;
    int low = 0;
    int high = 0;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const int v = values[j];
        points.append(QPointF(static_cast<double>(j + 1), v));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    series_->replace(points);
    // An empty or one-value series counts as one round and gets an axis of 0 to 2 with three
    // ticks, which centres a lone point at x = 1. Twenty values give 1 to 20 with 20 ticks.
    const int rounds = std::max(static_cast<int>(values.size()), 1);
    xAxis_->setRange(rounds == 1 ? 0 : 1, rounds == 1 ? 2 : rounds);
    xAxis_->setTickCount(rounds == 1 ? 3 : rounds);
    note_->setText(q(logic_.note()));
    note_->setVisible(!note_->text().isEmpty());
    // Whole-number ticks, at most ten steps, with room above the highest point.
    const int span = high + 1 - low;
    const int step = std::max(1, (span + 9) / 10);
    const int bottom = low >= 0 ? 0 : -((-low + step - 1) / step) * step;
    const int steps = (high + 1 - bottom + step - 1) / step;
    yAxis_->setRange(bottom, bottom + steps * step);
    yAxis_->setTickCount(steps + 1);
    // The caption panel's padding spaces are trimmed off for the axis title.
    yAxis_->setTitleText(q(logic_.caption()).trimmed());
}

QString StatisticsGraphForm::caption() const
{
    return caption_->text();
}

QString StatisticsGraphForm::note() const
{
    return note_->text();
}

// These read the widgets rather than the logic, so they return what draw() last put on screen.
QList<QPointF> StatisticsGraphForm::points() const
{
    return series_->points();
}

double StatisticsGraphForm::axisLow() const
{
    return yAxis_->min();
}

double StatisticsGraphForm::axisHigh() const
{
    return yAxis_->max();
}

} // namespace fairlog::ui
