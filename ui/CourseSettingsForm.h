#pragma once

#include "data/KeyFilter.h"
#include "players/CourseSettings.h"

#include <QDialog>
#include <array>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Ratings, Pars & Handicap Holes": binds the boxes, the course list and the
// buttons to CourseSettings. "E&xit" ends with accept(), Esc with reject().
class CourseSettingsForm : public QDialog {
    Q_OBJECT
public:
    CourseSettingsForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
    ~CourseSettingsForm() override;

    CourseSettings& logic() { return logic_; }

    QLineEdit* nameBox() const;
    QLabel* nameCaption() const { return nameCaption_; }
    QListWidget* courseList() const { return list_; }
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* box(CourseSettings::Box box) const;
    QLineEdit* parTotalBox(CourseSettings::Side side) const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* exitButton() const { return exit_; }
    QLabel* tipsLine() const { return tipsLine_; }

public slots:
    void reject() override;

protected:
    // The window's close box leaves as "E&xit" does, asking about unsaved
    // changes; Esc still leaves without asking.
    void closeEvent(QCloseEvent* event) override;

private:
    struct TabWidgets {
        std::array<FilteredLineEdit*, 18> pars{};
        QLineEdit* parTotal = nullptr;
        std::array<FilteredLineEdit*, 18> holes{};
        FilteredLineEdit* rating = nullptr;
        FilteredLineEdit* slope = nullptr;
    };

    QWidget* buildTab(CourseSettings::Side side);
    FilteredLineEdit* addBox(CourseSettings::Box id, KeyMode mode, int maxLength);
    void onBoxLeft(CourseSettings::Box id);
    void onBoxEntered();
    void onBoxEdited(CourseSettings::Box id, const QString& text);
    void onListRowChanged(int row);
    void runCommand(QPushButton* button, void (CourseSettingsForm::*command)());
    void onSave();
    void onDelete();
    void onExit();
    void refresh();
    // After a refused save: the cursor into the box the refusal is about.
    void showProblemBox();

    Workspace& ws_;
    Dialogs& dialogs_;
    CourseSettings logic_;

    FilteredLineEdit* name_ = nullptr;
    QLabel* nameCaption_ = nullptr;
    QListWidget* list_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<TabWidgets, 2> tabWidgets_{};
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* tipsLine_ = nullptr;
    HelpTips* tips_ = nullptr;
    int shownGeneration_ = -1;
    bool updating_ = false;
    // The cursor is outside the two tabs: coming back shows the working copy.
    bool outsideTabs_ = true;
};

} // namespace fairlog::ui
