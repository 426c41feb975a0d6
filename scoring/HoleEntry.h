#pragma once

#include "data/Status.h"

namespace fairlog {

class Clock;
class Dialogs;
class Workspace;
struct Course;
struct Player;

// What every way of entering a card shares once its hole scores, nets and
// whole-stroke totals are set: the tie-break fraction of the settings'
// method, the round date when handicaps are kept, the record written to
// `record` and put on the disk, and the ranking orders current. On failure
// nothing of `card` reached the orders and the status says why.
// `putOnDisk` false leaves the disk sync to the caller (the live server puts
// the holes of many phones on the disk with one sync before it answers any).
Status storeCard(Workspace& ws, const Course& course, int record, Player& card, const Clock& clock,
                 bool putOnDisk = true);

// The number rule of one hole entered from the course: 1 to 19 strokes, or
// 0 to take the hole's score away again (the keyboard's limit: 20 or more is
// refused).
inline constexpr int kMostHoleStrokes = 19;

// One hole of record `record` entered from the course (`course` is the
// file's attached course setting), as the score-entry
// screen would store it had the organiser typed the card's holes: the hole's
// net from the handicap engine (a course without handicap ranks leaves it as
// it was and `dialogs` hears why), gross and net totals as the sums of the
// holes, then storeCard. The card is written at once, even while a nine is
// still being played. Entering a hole with the score it already holds
// writes nothing. The tournament file's current record is the same
// afterwards, so a screen rewriting "its" record still writes its own.
// `stored` receives the card as written (or as it stands when nothing was).
Status enterHole(Workspace& ws, const Course& course, int record, int hole, int gross, Dialogs& dialogs,
                 const Clock& clock, Player* stored = nullptr, bool putOnDisk = true);

} // namespace fairlog
