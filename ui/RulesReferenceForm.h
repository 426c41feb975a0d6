#pragma once

#include "reference/RulesReference.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QToolButton;

namespace fairlog {
class Dialogs;
}

namespace fairlog::ui {

class HelpTips;

// "Golf Rules and Penalties": the category's title in a panel, its entries in
// a list, a spin button to step through the categories (also the Left and
// Right or - and + keys), a close button and the help-tips line.
class RulesReferenceForm : public QDialog {
    Q_OBJECT
public:
    RulesReferenceForm(bool helpTips, Dialogs* dialogs = nullptr, QWidget* parent = nullptr);

    RulesReference& logic() { return logic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCategory();

    RulesReference logic_;
    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLabel* tipLine_ = nullptr;
    HelpTips* tips_ = nullptr;
};

} // namespace fairlog::ui
