#pragma once

#include "data/HelpViewer.h"

#include <QDialog>
#include <QPointer>

class QTextBrowser;
class QPushButton;

namespace fairlog::ui {

// The help window: the program's own pages in a browser, with Contents, Back
// and Forward. Links move between pages; Esc closes it.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(int topic);
    QTextBrowser* browser() const { return browser_; }

private:
    void showTitle();

    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

// The Qt side of the help port: one help window, kept in front of the screen
// that asked for it. A window that blocks every other one while it is open
// would block the help too, so the help window belongs to the screen that
// asked and closes with it.
class QtHelpViewer : public QObject, public HelpViewer {
    Q_OBJECT
public:
    QtHelpViewer() = default;
    ~QtHelpViewer() override;

    void showTopic(int topic) override;
    // The window, once a page was asked for (and until its screen closed it).
    HelpWindow* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void belongTo(QWidget* owner);

    QPointer<HelpWindow> window_;
    QPointer<QWidget> owner_;
};

} // namespace fairlog::ui
