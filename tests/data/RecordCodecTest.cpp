/*
 * Tests the fixed-size record codec. decode turns a record's bytes into a Player, Settings or
 * Course and encode turns it back; both must agree byte for byte with fixtures made outside the
 * codec and with the offsets each record's visitFields reports. Text fields are blank-padded and
 * cut to their width, and numbers default to zero. The CodePage helpers convert stored
 * Windows-1252 text to and from UTF-8, decode UTF-8 strictly and make text fit to show.
 */
#include "data/RecordCodec.h"
#include "data/CodePage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;
using fairlog::test::fixture;

// The fixtures are written by tests/fixtures/make_records.py with struct,
// independently of the codec.

TEST(RecordCodec, PlayerFixtureDecodesAndRoundTripsByteForByte)
{
    const std::string bytes = fixture("player.rec");
    // A fixture of the wrong size fails here rather than as scattered field mismatches.
    ASSERT_EQ(bytes.size(), Player::kSize);
    const Player p = decode<Player>(bytes);

    EXPECT_EQ(cp1252ToUtf8(p.first_name.trimmed()), "José");
    // The field is 15 bytes, and each ü is one byte in Windows-1252, so the cut falls after
    // fifteen characters, in mid-word.
    EXPECT_EQ(cp1252ToUtf8(p.last_name.trimmed()), "Müller-Lüdensch"); // cut to 15 bytes
    EXPECT_EQ(p.city.trimmed(), "Springfield, IL");
    EXPECT_TRUE(p.in_competition.is("Y"));
    EXPECT_EQ(p.label_flag, 3);
    EXPECT_EQ(p.flight, 2);
    EXPECT_EQ(p.handicap, -2);
    EXPECT_FLOAT_EQ(p.handicap_index, 12.4f);
    EXPECT_EQ(p.sex, 1);
    EXPECT_EQ(p.esc_limit, 8);
    EXPECT_EQ(p.course_number, 2);
    EXPECT_EQ(p.gross_hole_scores[0], 1);
    EXPECT_EQ(p.gross_hole_scores[17], 18);
    EXPECT_DOUBLE_EQ(p.net_total, 71.150204);
    EXPECT_DOUBLE_EQ(p.gross_total, 74.150304);
    EXPECT_DOUBLE_EQ(p.season_gross[25], 88.0);
    EXPECT_EQ(p.hist_scores[0], 85);
    EXPECT_FLOAT_EQ(p.hist_differentials[0], 12.3f);
    EXPECT_EQ(p.hist_dates[0].trimmed(), "12-11-26");
    EXPECT_EQ(p.round_date.trimmed(), "12-11-26");
    EXPECT_EQ(p.email.trimmed(), "jose@example.org");
    // Reserved fields come back exactly as found.
    EXPECT_EQ(p.reserved_148.raw(), "Q");
    EXPECT_DOUBLE_EQ(p.reserved_932, -1.25);
    EXPECT_EQ(p.reserved_1406, 77);
    EXPECT_EQ(p.reserved_1416.raw(), std::string("\x01\xff", 2));
    EXPECT_EQ(p.short_rounds, -123456);
    // The last 100 bytes: the low index and its date, then the reserved rest.
    EXPECT_EQ(p.low_index.raw(), std::string("\x00\x01\x02\x03\x04", 5));
    EXPECT_EQ(p.low_index_date.raw()[0], static_cast<char>(5));
    EXPECT_EQ(p.reserved_1475.raw()[86], static_cast<char>(99));

    // This is the whole round trip: any field dropped or moved would change some byte.
    EXPECT_EQ(encode(p), bytes);
}

TEST(RecordCodec, SettingsAndCourseFixturesRoundTripByteForByte)
{
    const std::string sb = fixture("settings.rec");
    ASSERT_EQ(sb.size(), Settings::kSize);
    const Settings s = decode<Settings>(sb);
    EXPECT_EQ(s.flight_limits[3], 20);
    EXPECT_EQ(s.start_time, 945);
    EXPECT_FLOAT_EQ(s.tee_interval, 7.5f);
    EXPECT_EQ(s.reserved_42.raw(), "keep-me-42");
    EXPECT_EQ(s.ladies_pct, 90);
    EXPECT_EQ(s.hidden_holes[5], 17);
    EXPECT_EQ(s.quota_values[0], -1);
    EXPECT_EQ(s.reserved_166, 4242);
    EXPECT_TRUE(s.retro_method.is("G"));
    EXPECT_EQ(s.reserved_349[1], -7);
    EXPECT_EQ(s.organisation_name[0], 0xC9); // É in Windows-1252
    EXPECT_EQ(s.reserved_421.trimmed(), "reserved text 421");
    EXPECT_EQ(s.smtp_server.trimmed(), "smtp.elan.example");
    EXPECT_EQ(encode(s), sb);

    const std::string cb = fixture("course.rec");
    ASSERT_EQ(cb.size(), Course::kSize);
    const Course c = decode<Course>(cb);
    EXPECT_EQ(c.course_name.trimmed(), "PINE VALLEY BLUE");
    EXPECT_EQ(c.men_par_total, 72);
    EXPECT_EQ(c.ladies_pars[17], 5);
    EXPECT_EQ(c.ladies_hcp_holes[0], 18);
    EXPECT_EQ(c.men_hcp_holes[17], 18);
    EXPECT_FLOAT_EQ(c.men_ratings[2], 71.3f);
    EXPECT_EQ(c.men_slopes[2], 130);
    EXPECT_EQ(c.reserved_191[0], 9);
    EXPECT_FLOAT_EQ(c.ladies_ratings[2], 73.1f);
    EXPECT_EQ(c.ladies_slopes[2], 120);
    EXPECT_EQ(encode(c), cb);
}

// Only the fields that the fixture fills are set here, so every other byte of the fixture has to
// come from the encoder's defaults.
TEST(RecordCodec, RecordsBuiltInCodeEncodeToTheFixtureBytes)
{
    Course c;
    c.course_name = "PINE VALLEY BLUE";
    c.men_par_total = 72;
    c.ladies_par_total = 74;
    for (int h = 0; h < 18; ++h) {
        c.ladies_pars[h] = h < 16 ? 4 : 5;
        c.ladies_hcp_holes[h] = static_cast<std::int16_t>(18 - h);
        c.men_pars[h] = 4;
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
    }
    // Unused tees carry rating 0 and the standard slope 113.
    c.men_ratings = {0, 0, 71.3f};
    c.men_slopes = {113, 113, 130};
    c.reserved_191 = {9, 8, 7};
    c.ladies_ratings = {0, 0, 73.1f};
    c.ladies_slopes = {113, 113, 120};
    EXPECT_EQ(encode(c), fixture("course.rec"));
}

namespace {

// Every stored byte different: a record decoded whole must put each byte in
// the field that the field-by-field layout names, and give it back unchanged.
template <class R>
void storedBytesGoToTheirFields()
{
    // Byte i holds (7i + 3) mod 251, so bytes 0, 1 and 2 hold 3, 10 and 17. Neighbouring bytes
    // always differ, and the pattern repeats only every 251 bytes, so a field read from a shifted
    // offset shows up.
    std::string bytes(R::kSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    const R record = decode<R>(bytes);
    std::string fieldByField(R::kSize, '\0');
    // Each field is put back at the offset visitFields names for it. Bytes that no field covers
    // stay zero and so differ from the pattern wherever the pattern is not zero.
    R::visitFields(record, [&](const char*, std::size_t offset, const auto& field) {
        codecDetail::put(fieldByField.data() + offset, field);
    });
    EXPECT_EQ(fieldByField, bytes);
    EXPECT_EQ(encode(record), bytes);
    // A record is told from its bytes at every stored byte.
    EXPECT_TRUE(encodesTo(bytes.data(), record));
    // Flipping the lowest bit of one byte at a time means encodesTo has to notice a change at
    // every single stored byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 1);
        ASSERT_FALSE(encodesTo(changed.data(), record)) << "byte " << i;
    }
}

} // namespace

TEST(RecordCodec, EveryStoredByteLandsInItsOwnField)
{
    storedBytesGoToTheirFields<Player>();
    storedBytesGoToTheirFields<Settings>();
    storedBytesGoToTheirFields<Course>();
}

TEST(RecordCodec, EmptyAndShortInputGiveAnEmptyRecord)
{
    const Player empty = decode<Player>("");
    // Text fields default to spaces, not NUL bytes, so isBlank holds and raw shows 15 spaces.
    EXPECT_TRUE(empty.last_name.isBlank());
    EXPECT_EQ(empty.last_name.raw(), std::string(15, ' '));
    EXPECT_EQ(empty.handicap, 0);
    EXPECT_EQ(empty.gross_total, 0.0);
    EXPECT_EQ(encode(empty), encode(Player{}));

    // A new record: every text field blank, every number 0.
    const std::string bytes = encode(Player{});
    // Bytes 0 to 11 are the 12-byte first name and bytes 1462 to 1561 are text, so a new record
    // has spaces there; the two bytes at 138 are a number and hold zeros.
    EXPECT_EQ(bytes.substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(bytes.substr(138, 2), std::string(2, '\0'));
    EXPECT_EQ(bytes.substr(1462, 100), std::string(100, ' '));
}

TEST(RecordCodec, TextLongerThanItsFieldIsStoredCut)
{
    Player p;
    p.first_name = "Maximilianus-Theodor";
    // Assignment already cuts the text to the 12-byte width, so the stored and the decoded name
    // are the same 12 characters.
    EXPECT_EQ(p.first_name.raw(), "Maximilianus");
    const Player back = decode<Player>(encode(p));
    EXPECT_EQ(back.first_name.trimmed(), "Maximilianus");
}

TEST(CodePage, RoundTripsAccentsAndReplacesWhatHasNoByte)
{
    EXPECT_EQ(utf8ToCp1252("é ß €"), std::string("\xe9 \xdf \x80"));
    EXPECT_EQ(cp1252ToUtf8("\xe9 \xdf \x80"), "é ß €");
    // The output has one ? per character with no byte, not one per UTF-8 byte.
    EXPECT_EQ(utf8ToCp1252("日本"), "??");
    EXPECT_EQ(utf8ToCp1252(std::string("a\xc3", 2)), "a?"); // cut-off sequence
    // A stray continuation byte and a lead byte followed by a plain character each become one ?,
    // and the plain character after it is kept.
    EXPECT_EQ(utf8ToCp1252("a\x80"
                           "b\xc3(c"),
              "a?b?(c"); // stray and broken bytes
}

// Long plain runs are copied several bytes at a time: an accent at any place
// of a run, before, inside and after each group of eight, is still turned.
TEST(CodePage, AnAccentAnywhereInALongRunIsTurned)
{
    // Lengths 1 to 20 give runs shorter than, equal to and longer than one and two groups of
    // eight.
    for (std::size_t length = 1; length <= 20; ++length)
        for (std::size_t at = 0; at < length; ++at) {
            std::string cp(length, 'a');
            std::string utf8(length, 'a');
            cp[at] = '\xe9';
            utf8.replace(at, 1, "é");
            EXPECT_EQ(cp1252ToUtf8(cp), utf8) << length << " " << at;
            // The last byte becomes €. When the é was itself last, its two UTF-8 bytes are what
            // gets replaced: length 1 gives € alone.
            cp.back() = '\x80';
            if (at + 1 < length)
                utf8.replace(utf8.size() - 1, 1, "€");
            else
                utf8.replace(utf8.size() - 2, 2, "€");
            EXPECT_EQ(cp1252ToUtf8(cp), utf8) << length << " " << at << " and the last";
        }
}

TEST(CodePage, StrictDecodingRefusesMalformedText)
{
    EXPECT_EQ(decodeUtf8("Zürich €𝄞"), std::u32string(U"Zürich €𝄞"));
    EXPECT_EQ(encodeUtf8(U"Zürich €𝄞"), "Zürich €𝄞");
    // A stray continuation byte, a cut two-byte and a cut three-byte sequence, a lead byte
    // followed by a plain byte, and a 0xF8 lead each give nullopt, not a replacement.
    for (const char* bad : {"a\x80", "\xc3", "\xc3(", "\xe2\x82", "\xf8\x88\x80\x80"})
        EXPECT_EQ(decodeUtf8(bad), std::nullopt) << bad;
}

TEST(CodePage, TextToShowHasNoControlCharacters)
{
    // Each control character (CR and LF counted separately, tab, ESC, DEL and the C1 character
    // U+009B) and each invalid byte becomes U+FFFD, which is EF BF BD. Printable non-ASCII text
    // passes unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Müller Ø €", "Müller Ø €"},
        {"a\r\nb\tc", "a\xEF\xBF\xBD\xEF\xBF\xBD"
                      "b\xEF\xBF\xBD"
                      "c"},
        {"\x1B[31mred\x7F", "\xEF\xBF\xBD[31mred\xEF\xBF\xBD"},
        {"\xC2\x9B"
         "1m",
         "\xEF\xBF\xBD"
         "1m"}, // the one-character escape of the C1 set
        {"bad \xFF", "bad \xEF\xBF\xBD"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(printableText(text), shown) << text;
}
