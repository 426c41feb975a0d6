// The main screen's season commands: the close-out, the handicap history and
// the statistics graph.
#include "ui/MainScreenForm.h"

#include "data/Dialogs.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "scoring/StatisticsGraph.h"
#include "ui/HandicapHistoryForm.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/ScoreEntryForm.h"
#include "ui/StatisticsGraphForm.h"

#include <QMenu>

namespace fairlog::ui {

void MainScreenForm::openClearScores()
{
    // Clearing scores is the player screen opened on its clearing tab, for the score panel's
    // player.
    if (logic_.mayOpen(MainScreen::Command::ClearScores))
        showPlayerScreen(true);
}

void MainScreenForm::openHandicapHistory()
{
    if (!logic_.mayOpen(MainScreen::Command::HandicapHistory))
        return;
    whileOnTop([this] {
        HandicapHistoryForm form(ws_, services_.dialogs, this);
        form.exec();
    });
}

void MainScreenForm::openStatisticsGraph()
{
    Player player;
    // mayOpen decides from the player in sight on the score panel and fills `player`; on false
    // nothing opens.
    if (!StatisticsGraph::mayOpen(ws_, services_.dialogs, scores_->playerInSight(), player))
        return;
    // The caption is last name, then first name.
    const QString name = fromRecord(player.last_name) + QLatin1Char(' ') + fromRecord(player.first_name);
    // No refresh afterwards, so the card on the score panel stays as it was; player and name are
    // used only while the form runs.
    whileOnTop(
        [this, &player, &name] {
            StatisticsGraphForm form(player, name, this);
            form.exec();
        },
        false);
}

} // namespace fairlog::ui
