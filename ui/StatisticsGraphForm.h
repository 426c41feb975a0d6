#pragma once

#include "data/Records.h"
#include "scoring/StatisticsGraph.h"

#include <QDialog>
#include <QList>
#include <QPointF>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QToolButton;
class QValueAxis;

namespace fairlog::ui {

// The statistics graph of one player: a line chart of the posted rounds of
// one history, oldest on the left, with a spin from differentials through
// fairways, sand saves and greens to putts and round again.
class StatisticsGraphForm : public QDialog {
    Q_OBJECT
public:
    StatisticsGraphForm(const Player& player, const QString& playerName, QWidget* parent = nullptr);
    ~StatisticsGraphForm() override;

    StatisticsGraph& logic() { return logic_; }
    void spinUp();
    void spinDown();

    // What the chart shows: the caption panel, the 20 points and the value axis.
    QString caption() const;
    // The line under the chart: no rounds posted, or none of this statistic.
    QString note() const;
    QList<QPointF> points() const;
    double axisLow() const;
    double axisHigh() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The arrow keys spin the series whichever control has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw();
    bool spinByKey(int key);

    Player player_;
    StatisticsGraph logic_;
    QLabel* caption_ = nullptr;
    QLabel* note_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QLineSeries* series_ = nullptr;
    QValueAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

} // namespace fairlog::ui
