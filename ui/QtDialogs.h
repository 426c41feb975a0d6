#pragma once

#include "data/Dialogs.h"

#include <QPointer>

class QLabel;
class QWidget;

namespace fairlog::ui {

// The Dialogs port on real Qt message boxes, input boxes and the pointer note.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    ~QtDialogs() override;

    void setParent(QWidget* parent) { parent_ = parent; }

    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;
    void beep() override;
    void popupNote(const std::string& text) override;
    void setBusy(bool busy) override;

private:
    QPointer<QWidget> parent_;
    QLabel* note_ = nullptr;
    int busy_ = 0;
};

} // namespace fairlog::ui
