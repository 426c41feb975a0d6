#pragma once

#include "players/TournamentFileSelect.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Select Tournament File": binds the file list, the selected-file panel, the
// "New Filename" box and the course list to TournamentFileSelect. A file
// opened or created with "&Continue" ends with accept(); Esc with reject().
class TournamentFileSelectForm : public QDialog {
    Q_OBJECT
public:
    TournamentFileSelectForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TournamentFileSelectForm() override;

    TournamentFileSelect& logic() { return logic_; }

    QListWidget* fileList() const { return files_; }
    QLabel* selectedPanel() const { return selected_; }
    FilteredLineEdit* newNameBox() const { return newName_; }
    QListWidget* courseList() const { return courses_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* continueButton() const { return continue_; }
    QLabel* tipsLine() const { return tipsLine_; }

public slots:
    void reject() override;

private:
    void onFileSelectionChanged();
    void onCourseRowChanged(int row);
    void onNewNameLeft();
    void onDelete();
    void onContinue();
    // Moves the focus to the button first, so leaving the name box happens
    // before the command, whether it came by mouse or by its Alt key.
    void runCommand(QPushButton* button, void (TournamentFileSelectForm::*command)());
    void refresh();

    Workspace& ws_;
    Dialogs& dialogs_;
    TournamentFileSelect logic_;

    QListWidget* files_ = nullptr;
    QLabel* selected_ = nullptr;
    FilteredLineEdit* newName_ = nullptr;
    QLabel* newNamePreview_ = nullptr;
    QListWidget* courses_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* continue_ = nullptr;
    QLabel* tipsLine_ = nullptr;
    HelpTips* tips_ = nullptr;
    bool updating_ = false;
};

} // namespace fairlog::ui
