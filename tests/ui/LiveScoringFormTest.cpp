/*
 * Drives the live scoring form's start and stop buttons against a real socket on localhost, using
 * three players in two groups. Starting fills the address, notice, QR and group-code panels and
 * locks the start controls. Stopping clears the address and the group table. A port out of range
 * or already taken leaves the server stopped and reports why through the dialogs.
 */
#include "data/GroupCodes.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "ui/LiveScoringForm.h"
#include "ui/FilteredLineEdit.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

using ui::FilteredLineEdit;
using ui::LiveScoringForm;

// Port 0 lets the system choose a free port. The probe closes when it leaves scope, so the form
// can bind that port afterwards.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct LiveClub : PlayerFile {
    FixedClock clock;
    LiveClub()
    {
        uiApp();
        // Here i / 2 and i % 2 give groups 1, 1, 2 at positions 1, 2, 1, so the group table shows
        // two rows.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = "P" + std::to_string(i), .first = "A", .course = 1,
                                                    .group = 1 + i / 2, .position = 1 + i % 2})));
        ws.loaded = true;
    }
};

TEST(LiveScoringForm, StartShowsTheAddressTheCodesAndStopEndsIt)
{
    LiveClub club;
    LiveScoringForm form(club.ws, club.dialogs, club.clock);
    EXPECT_FALSE(form.stopButton()->isEnabled());
    EXPECT_EQ(child<QLabel>(form, "noticePanel")->text(), QStringLiteral("The server is stopped."));

    const int port = freePort();
    form.portBox()->setText(QString::number(port));
    form.bindBox()->setText(QStringLiteral("127.0.0.1"));
    form.startButton()->click();
    // The last dialog text is streamed, so a failed start shows its reason.
    ASSERT_TRUE(form.logic().running()) << club.dialogs.lastText();
    EXPECT_EQ(form.addressPanel()->text(), QStringLiteral("Phones open http://127.0.0.1:%1").arg(port));
    EXPECT_TRUE(child<QLabel>(form, "noticePanel")->text().contains(QStringLiteral("Anyone on that network can see the leaderboard")));
    EXPECT_FALSE(form.qrPanel()->pixmap().isNull());
    GroupCodes codes;
    ASSERT_TRUE(readGroupCodes(club.ws, codes));
    ASSERT_EQ(form.groupTable()->rowCount(), 2);
    // Row 1 is group 2, and its code column must match the code stored in the workspace's group
    // codes.
    EXPECT_EQ(form.groupTable()->item(1, 1)->text().toStdString(), codes.byGroup.at(2));
    EXPECT_EQ(form.groupTable()->item(1, 3)->text(), QStringLiteral("0"));
    EXPECT_FALSE(form.startButton()->isEnabled());
    EXPECT_FALSE(form.portBox()->isEnabled());

    form.stopButton()->click();
    EXPECT_FALSE(form.logic().running());
    EXPECT_TRUE(form.addressPanel()->text().isEmpty());
    EXPECT_EQ(form.groupTable()->rowCount(), 0);
}

TEST(LiveScoringForm, APortOutOfRangeOrInUseIsRefusedInWords)
{
    LiveClub club;
    LiveScoringForm form(club.ws, club.dialogs, club.clock);
    form.bindBox()->setText(QStringLiteral("127.0.0.1"));
    form.portBox()->setText(QStringLiteral("70000"));
    form.startButton()->click();
    EXPECT_FALSE(form.logic().running());
    // 70000 is above 65535, so the form refuses it before trying to bind.
    EXPECT_EQ(club.dialogs.lastText(), "The port must be 1 to 65535.");

    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    form.portBox()->setText(QString::number(taken.serverPort()));
    form.startButton()->click();
    EXPECT_FALSE(form.logic().running());
    // rfind from position 0 returns 0 only when the text begins with this prefix, so the rest of
    // the message is not pinned.
    EXPECT_EQ(club.dialogs.lastText().rfind("The server could not listen on port " + std::to_string(taken.serverPort()), 0), 0u)
        << club.dialogs.lastText();
}

} // namespace
} // namespace fairlog::test
