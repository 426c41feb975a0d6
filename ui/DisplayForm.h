#pragma once

#include <QDialog>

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

    void showGrid(const GridSink& grid);
    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
};

} // namespace fairlog::ui
