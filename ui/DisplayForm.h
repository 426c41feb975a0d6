#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

namespace fairlog {
class GridSink;
}

namespace fairlog::ui {

// "Display": the results grid of a run, 7 columns under a fixed heading row.
// It stays open beside the screen it came from; showing a new grid replaces
// the rows of the old one.
class DisplayForm : public QDialog {
    Q_OBJECT
public:
    explicit DisplayForm(QWidget* parent = nullptr);

    // `title` goes on the line above the grid (none when empty). A column
    // heading of the results says what its letters stand for in its tooltip.
    void showGrid(const GridSink& grid, const QString& title = {});
    QTableWidget* table() const { return table_; }
    QLabel* title() const { return title_; }

private:
    QLabel* title_;
    QTableWidget* table_;
};

} // namespace fairlog::ui
