/*
 * Converts between a stored player record and the boxes of the player screen, and fills the
 * handicap, index and flight boxes when the user leaves one of them. Text fields are code page
 * 1252 in the record and UTF-8 in the boxes. Numeric boxes show 0 as blank and are clamped to 16
 * bits when stored. The handicap helpers take the method and allowance percentage from the
 * settings and the course from the caller, then pass the resulting handicap to proposeFlightBox,
 * which relies on flight_for_handicap.
 */
#include "players/PlayerEntry.h"

#include "data/CodePage.h"
#include "data/FixedText.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "players/Flights.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapMethod.h"

#include <algorithm>
#include <limits>

namespace fairlog {
namespace {

template <std::size_t N>
std::string shown(const FixedText<N>& field)
{
    return cp1252ToUtf8(field.trimmed());
}

template <std::size_t N>
void store(FixedText<N>& field, const std::string& utf8)
{
    // Blanks are trimmed before the code-page conversion, so padding typed around a value never
    // reaches the record.
    field.set(utf8ToCp1252(trimBlanks(utf8)));
}

std::int16_t toInt16(long v)
{
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Numeric boxes show 0 as blank; a plus handicap or index with its plus sign.
std::string wholeText(long v)
{
    return v == 0 ? std::string() : std::to_string(v);
}

std::string handicapBox(long handicap)
{
    return handicap == 0 ? std::string() : handicapText(handicap);
}

std::string indexBox(double index)
{
    return index == 0 ? std::string() : indexText(index);
}

int handicapOf(const std::string& box)
{
    return static_cast<int>(roundHalfEven(plusNumber(box)));
}

// Only the sex of the boxes picks the slope and the allowance.
Player sexOf(const PlayerBoxes& boxes)
{
    Player p;
    // Any value other than 1 counts as a man.
    p.sex = static_cast<std::int16_t>(boxes.sex == 1 ? 1 : 0);
    return p;
}

} // namespace

PlayerBoxes boxesFor(const Player& p)
{
    PlayerBoxes boxes;
    boxes.sex = p.sex == 1 ? 1 : 0;
    boxes.lastName = shown(p.last_name);
    boxes.firstName = shown(p.first_name);
    boxes.index = indexBox(p.handicap_index);
    boxes.handicap = handicapBox(p.handicap);
    boxes.flight = wholeText(p.flight);
    boxes.inCompetition = p.in_competition.is("Y");
    boxes.street = shown(p.street);
    boxes.city = shown(p.city);
    boxes.zipCode = shown(p.zip_code);
    boxes.phone = shown(p.phone);
    boxes.email = shown(p.email);
    boxes.homeCourse = shown(p.home_course);
    return boxes;
}

void storePlayerBoxes(const PlayerBoxes& boxes, Player& p, int courseNumber)
{
    store(p.first_name, boxes.firstName);
    store(p.last_name, boxes.lastName);
    store(p.street, boxes.street);
    store(p.city, boxes.city);
    store(p.zip_code, boxes.zipCode);
    store(p.phone, boxes.phone);
    store(p.home_course, boxes.homeCourse);
    const long flight = wholeNumber(boxes.flight);
    // A blank, 0 or negative flight box stores flight 1. Larger values are only clamped here, so
    // "12" stores 12.
    p.flight = flight <= 0 ? 1 : toInt16(flight);
    p.in_competition = boxes.inCompetition ? "Y" : "N";
    p.handicap = toInt16(handicapOf(boxes.handicap));
    p.sex = static_cast<std::int16_t>(boxes.sex == 1 ? 1 : 0);
    // The index keeps its decimals, narrowed to float.
    p.handicap_index = static_cast<float>(plusNumber(boxes.index));
    // Every stored record takes the caller's course number, replacing the one it had.
    p.course_number = toInt16(courseNumber);
    // The e-mail address is kept as typed: case and all.
    p.email.set(utf8ToCp1252(boxes.email));
}

void proposeFlightBox(PlayerBoxes& boxes, const Settings& settings, int handicap)
{
    // Without a first limit the flights are entered by hand.
    if (settings.flight_limits[0] == 0)
        return;
    // When no flight fits, the box keeps whatever it already showed.
    if (const auto flight = flight_for_handicap(settings.flight_limits, handicap))
        boxes.flight = std::to_string(*flight);
}

void handicapFromIndexBox(PlayerBoxes& boxes, const Course& course, const Settings& settings)
{
    const double index = plusNumber(boxes.index);
    // Blank and "0" both give 0 here, so neither one clears the handicap box.
    if (index == 0)
        return;
    const Player who = sexOf(boxes);
    int h = handicap::methodFor(settings).courseHandicap(index, who, course, handicap::kPlayerScreenBias);
    const int pct = handicap::percentageFor(settings, who);
    // At exactly 100 percent, the course handicap stands as the method computed it.
    if (pct != 100)
        h = handicap::apply_allowance(h, pct, handicap::kPlayerScreenBias);
    // A handicap of 0 shows blank like every 0, rather than leaving the
    // handicap of an earlier index standing beside the new one.
    boxes.handicap = handicapBox(h);
    // The flight is proposed from the handicap after the allowance, the same number the box shows.
    proposeFlightBox(boxes, settings, h);
}

void indexFromHandicapBox(PlayerBoxes& boxes, const Course& course, const Settings& settings)
{
    // This runs only while the index is blank or 0 and some handicap has been typed.
    if (plusNumber(boxes.index) != 0 || trimBlanks(boxes.handicap).empty())
        return;
    const int typed = handicapOf(boxes.handicap);
    const Player who = sexOf(boxes);
    // The index is worked back from the handicap as typed, before any allowance.
    boxes.index = indexBox(handicap::methodFor(settings).indexFromHandicap(typed, who, course));
    // Once this has filled a non-zero index, leaving the box again returns at the first check, so
    // the allowance is applied only once to a typed handicap.
    const int h =
        handicap::apply_allowance(typed, handicap::percentageFor(settings, who), handicap::kPlayerScreenBias);
    boxes.handicap = handicapBox(h);
    proposeFlightBox(boxes, settings, h);
}

} // namespace fairlog
