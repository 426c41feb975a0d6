// The main screen's live scoring commands: the server's window and the
// printed scorecards.
#include "ui/MainScreenForm.h"

#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "listings/Scorecards.h"
#include "render/ScorecardRenderer.h"
#include "ui/LeaderboardPanel.h"
#include "ui/LiveScoringForm.h"
#include "ui/PrintPreview.h"
#include "ui/ScoreEntryForm.h"

#include <QPageSize>
#include <QPrinter>

namespace fairlog::ui {

void MainScreenForm::openLiveScoring()
{
    if (!logic_.mayOpen(MainScreen::Command::LiveScoring))
        return;
    // One window for the program's run: closing it leaves the server serving.
    if (!live_) {
        live_ = new LiveScoringForm(ws_, services_.dialogs, services_.clock, this);
        connect(live_, &LiveScoringForm::cardChanged, scores_, &ScoreEntryForm::changedFromCourse);
        // Every hole from the course moves the leaderboard too.
        connect(live_, &LiveScoringForm::cardChanged, board_, &LeaderboardPanel::refreshSoon);
    }
    live_->showState();
    live_->show();
    live_->raise();
    live_->activateWindow();
}

void MainScreenForm::printScorecards()
{
    if (!logic_.mayOpen(MainScreen::Command::PrintScorecards))
        return;
    const auto answer = services_.dialogs.ask("One card for each group? (No: one card for each player)",
                                              "Print Scorecards", Dialogs::Buttons::YesNoCancel,
                                              Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Cancel)
        return;
    const ScorecardEach each = answer == Dialogs::Answer::Yes ? ScorecardEach::Group : ScorecardEach::Player;
    // The codes lead to the running server, or to where it will listen.
    std::string address;
    if (live_ && live_->logic().running())
        address = live_->logic().server().baseAddress();
    else
        address = "http://" + addressForPhones({}) + ":" + std::to_string(LiveServer::kDefaultPort);
    std::vector<Scorecard> cards;
    const Player player = ws_.player;
    const Status made = makeScorecards(ws_, each, {}, address, services_.clock, cards);
    ws_.player = player;
    if (!made) {
        services_.dialogs.message("The scorecards cannot be printed: " + fileErrorMessage(made), "Attention",
                                  Dialogs::Icon::Warning);
        return;
    }
    whileOnTop(
        [this, &cards] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageSize(QPageSize(QPageSize::A4));
            showPrintPreview([&cards](QPagedPaintDevice& p) { return render::renderScorecards(cards, p); }, printer,
                             services_.dialogs, this);
        },
        false);
}

} // namespace fairlog::ui
