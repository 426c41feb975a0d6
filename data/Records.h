#pragma once

#include "data/FixedText.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fairlog {

// The three record layouts. Field names are the names the rest of the program
// uses; each record lists its fields once, in visitFields(), with the byte
// offset they occupy. The codec and the layout checks are driven by that list.

struct Player {
    static constexpr std::size_t kSize = 1562;

    FixedText<12> first_name{}; // first name
    FixedText<15> last_name{}; // last name; player lists show the last name before the first name and sort by
                               // the first 5 characters of the last name
    FixedText<31> street{};    // street address
    FixedText<31> city{};      // city, state or province
    FixedText<1> robin_added{};    // "Y" once the current round's round-robin points have been added to
                                   // robin_total; blanked at round close-out
    FixedText<10> zip_code{};      // zip or postal code
    FixedText<12> phone{};         // telephone number
    FixedText<25> home_course{};   // home course
    FixedText<1> in_competition{}; // "Y" in competition, "N" not
    std::int16_t label_flag{};     // set by no screen (0 in new records); read only by the label printout
    std::int16_t flight{};         // flight number, 1 or more
    std::int16_t handicap{};       // course (playing) handicap in strokes; negative for a plus handicap
    float handicap_index{};        // handicap index, one decimal; 0 = none
    FixedText<1> reserved_148{};   // reserved; blanked in new records and at round close-out
    FixedText<1> reserved_149{};   // reserved; blanked in new records
    std::int16_t putts{};          // current round: number of putts
    std::int16_t sex{};            // 0 = "Man", 1 = "Lady"
    std::int16_t esc_limit{};    // per-hole score cap for the next posted score: 7, 8, 9 or 10 strokes, or 2
                                 // meaning par plus 2
    std::int16_t group_slot{};   // playing-group slot number; 0 = not grouped
    std::int16_t group_number{}; // playing-group (team) number; 0 = none
    std::int16_t group_position{}; // position within the playing group
    std::int16_t course_number{};  // record number in "tntcrs.txt" of the course setting attached to the
                                   // tournament file; the same in every record of a file
    float robin_points{};          // round robin: points of the current round
    float robin_total{};           // round robin: accumulated points
    std::int16_t rounds_stored{};  // rounds held in the seasonal arrays, 0 to 26
    std::array<std::int16_t, 18> gross_hole_scores{}; // current round: gross strokes per hole; 0 = not played
    std::array<std::int16_t, 18> net_hole_scores{};   // current round: net strokes per hole; never below 0
    double net_total{};   // current round: net total, plus the tie-break fraction of
    double gross_total{}; // current round: gross total, plus the tie-break fraction of ; 0 = no score
    std::array<double, 26> season_gross{};             // gross total of stored round 1 to 26 (whole strokes)
    double season_gross_sum{};                         // sum of the stored gross totals
    std::array<double, 26> season_net{};               // net total of stored round 1 to 26 (whole strokes)
    double season_net_sum{};                           // sum of the stored net totals
    std::array<std::int16_t, 26> season_quota_gross{}; // quota points on gross scores, per stored round
    std::int16_t season_quota_gross_sum{};             // their sum
    std::array<std::int16_t, 26> season_quota_net{};   // quota points on net scores, per stored round
    std::int16_t season_quota_net_sum{};               // their sum
    std::array<std::int16_t, 26> season_callaway{};    // Callaway net, rounded, per stored round
    std::int16_t season_callaway_sum{};                // their sum
    std::array<std::int16_t, 26> season_hidden{};      // Hidden Hole net, rounded, per stored round
    std::int16_t season_hidden_sum{};                  // their sum
    std::int16_t hidden_handicap{};                    // current round: Hidden Hole handicap
    double hidden_net{};                               // current round: Hidden Hole net with its tie fraction
    std::int16_t callaway_deduction{};                 // current round: Callaway deduction
    std::int16_t callaway_excess{}; // current round: strokes removed by the Callaway double-par cap
    double callaway_net{};          // current round: Callaway net with its tie fraction
    double reserved_932{};          // reserved; 0 in new records
    std::int16_t quota_gross{};     // current round: quota points on gross scores
    std::int16_t quota_net{};       // current round: quota points on net scores
    std::int16_t robin_round{};     // round robin: current round number
    std::int16_t robin_players{}; // round robin: number of players in the schedule, an even number (the first
                                  // robin_players records take part, ); 0 = no schedule
    std::int16_t scores_posted{}; // number of scores ever posted to the handicap history
    std::array<std::int16_t, 20>
        hist_scores{}; // handicap history: adjusted gross score, newest first; 0 = empty slot
    std::array<float, 20>
        hist_differentials{}; // handicap history: differential, one decimal, parallel to hist_scores
    std::array<FixedText<8>, 20> hist_dates{};      // handicap history: date of the score, 8 characters
    std::array<std::int16_t, 20> hist_putts{};      // history: putts
    std::array<std::int16_t, 20> hist_sand_saves{}; // history: bunker sand saves
    std::int16_t sand_saves{};                      // current round: bunker sand saves
    std::array<std::int16_t, 20> hist_greens{};     // history: greens hit in regulation
    std::int16_t greens{};                          // current round: greens hit in regulation
    std::array<std::int16_t, 20> hist_fairways{};   // history: fairways hit
    std::int16_t fairways{};                        // current round: fairways hit
    std::int16_t held_nine_score{}; // adjusted score of a 9-hole round held for pairing with the next one
    std::int16_t held_nine_putts{}; // putts of the held 9 holes
    std::int16_t held_nine_sand_saves{}; // sand saves of the held 9 holes
    std::int16_t held_nine_fairways{};   // fairways of the held 9 holes
    std::int16_t held_nine_greens{};     // greens of the held 9 holes
    std::int16_t reserved_1406{};        // reserved; 0 in new records
    FixedText<8> round_date{};           // date of the current round, 8 characters
    FixedText<2> reserved_1416{};        // reserved; blank in new records
    std::int32_t short_rounds{};         // bit k set: stored round k + 1 was a short card for its field
                                         // (fewer holes than the field's full round); 0 in every record
                                         // that never had one
    FixedText<40> email{};               // e-mail address
    FixedText<5> low_index{};      // World Handicap System: the lowest index of the last 365 days as text
                                   // ("12.3", "-2.1" for a plus index); blank = none. Only that method
                                   // reads and writes it
    FixedText<8> low_index_date{}; // date on which low_index was reached, 8 characters like round_date
    FixedText<87> reserved_1475{}; // reserved; never used

    template <class R, class V>
    static constexpr void visitFields(R& r, V&& v)
    {
        v("first_name", 0, r.first_name);
        v("last_name", 12, r.last_name);
        v("street", 27, r.street);
        v("city", 58, r.city);
        v("robin_added", 89, r.robin_added);
        v("zip_code", 90, r.zip_code);
        v("phone", 100, r.phone);
        v("home_course", 112, r.home_course);
        v("in_competition", 137, r.in_competition);
        v("label_flag", 138, r.label_flag);
        v("flight", 140, r.flight);
        v("handicap", 142, r.handicap);
        v("handicap_index", 144, r.handicap_index);
        v("reserved_148", 148, r.reserved_148);
        v("reserved_149", 149, r.reserved_149);
        v("putts", 150, r.putts);
        v("sex", 152, r.sex);
        v("esc_limit", 154, r.esc_limit);
        v("group_slot", 156, r.group_slot);
        v("group_number", 158, r.group_number);
        v("group_position", 160, r.group_position);
        v("course_number", 162, r.course_number);
        v("robin_points", 164, r.robin_points);
        v("robin_total", 168, r.robin_total);
        v("rounds_stored", 172, r.rounds_stored);
        v("gross_hole_scores", 174, r.gross_hole_scores);
        v("net_hole_scores", 210, r.net_hole_scores);
        v("net_total", 246, r.net_total);
        v("gross_total", 254, r.gross_total);
        v("season_gross", 262, r.season_gross);
        v("season_gross_sum", 470, r.season_gross_sum);
        v("season_net", 478, r.season_net);
        v("season_net_sum", 686, r.season_net_sum);
        v("season_quota_gross", 694, r.season_quota_gross);
        v("season_quota_gross_sum", 746, r.season_quota_gross_sum);
        v("season_quota_net", 748, r.season_quota_net);
        v("season_quota_net_sum", 800, r.season_quota_net_sum);
        v("season_callaway", 802, r.season_callaway);
        v("season_callaway_sum", 854, r.season_callaway_sum);
        v("season_hidden", 856, r.season_hidden);
        v("season_hidden_sum", 908, r.season_hidden_sum);
        v("hidden_handicap", 910, r.hidden_handicap);
        v("hidden_net", 912, r.hidden_net);
        v("callaway_deduction", 920, r.callaway_deduction);
        v("callaway_excess", 922, r.callaway_excess);
        v("callaway_net", 924, r.callaway_net);
        v("reserved_932", 932, r.reserved_932);
        v("quota_gross", 940, r.quota_gross);
        v("quota_net", 942, r.quota_net);
        v("robin_round", 944, r.robin_round);
        v("robin_players", 946, r.robin_players);
        v("scores_posted", 948, r.scores_posted);
        v("hist_scores", 950, r.hist_scores);
        v("hist_differentials", 990, r.hist_differentials);
        v("hist_dates", 1070, r.hist_dates);
        v("hist_putts", 1230, r.hist_putts);
        v("hist_sand_saves", 1270, r.hist_sand_saves);
        v("sand_saves", 1310, r.sand_saves);
        v("hist_greens", 1312, r.hist_greens);
        v("greens", 1352, r.greens);
        v("hist_fairways", 1354, r.hist_fairways);
        v("fairways", 1394, r.fairways);
        v("held_nine_score", 1396, r.held_nine_score);
        v("held_nine_putts", 1398, r.held_nine_putts);
        v("held_nine_sand_saves", 1400, r.held_nine_sand_saves);
        v("held_nine_fairways", 1402, r.held_nine_fairways);
        v("held_nine_greens", 1404, r.held_nine_greens);
        v("reserved_1406", 1406, r.reserved_1406);
        v("round_date", 1408, r.round_date);
        v("reserved_1416", 1416, r.reserved_1416);
        v("short_rounds", 1418, r.short_rounds);
        v("email", 1422, r.email);
        v("low_index", 1462, r.low_index);
        v("low_index_date", 1467, r.low_index_date);
        v("reserved_1475", 1475, r.reserved_1475);
    }
};

struct Settings {
    static constexpr std::size_t kSize = 676;

    std::array<std::int16_t, 9> flight_limits{}; // highest handicap of flights 1 to 9; 0 = flight not used
    FixedText<1> allow_stats{};                  // "Y" = statistics entry allowed
    FixedText<1> calc_handicaps{};               // "Y" = the program calculates handicaps, "N" = it does not
    std::int16_t start_time{};   // tournament start time in minutes after midnight; 0 = not set
    float tee_interval{};        // minutes between tee times; 0 = not set (7.5 is offered)
    FixedText<15> data_path{};   // data folder; always stored blank
    FixedText<1> group_nines{};  // "Y" = pair 9-hole scores for handicapping, "N" = do not, blank when
                                 // handicaps are not calculated
    FixedText<10> reserved_42{}; // reserved; written back unchanged
    std::int16_t ladies_pct{};   // percentage of handicap for ladies; 0 is replaced by 100
    std::int16_t men_pct{};      // percentage of handicap for men; 0 is replaced by 100
    float hidden_multiplier{};   // Hidden Hole handicap multiplier
    std::array<std::int16_t, 6>
        hidden_holes{}; // Hidden Hole hole numbers: three on the front nine, three on the back nine; 0 = none
    std::array<std::int16_t, 6>
        quota_values{}; // quota points for double bogey, bogey, par, birdie, eagle, double eagle
    std::array<std::int16_t, 41>
        title_codes{}; // work area: character codes of the organisation name as last prepared for display;
                       // rewritten at each use, never read back
    std::int16_t reserved_166{};                // reserved; written back unchanged
    std::array<float, 18> per_hole_averages{};  // average strokes per hole of the last statistics summary
    std::int16_t per_hole_average_players{};    // number of players in that summary
    std::array<float, 18> reserved_242{};       // reserved
    std::int16_t lowest_scores{};               // number of lowest-score games counted in seasonal totals
    FixedText<1> help_tips{};                   // "Y" = show help tips, "N" = do not
    FixedText<1> retro_method{};                // tie-break method "R", "G" or "H"; blank = none
    std::int16_t group_count{};                 // highest group_number in the tournament file
    std::int16_t reserved_320{};                // reserved
    std::int16_t men_count{};                   // number of men in the tournament file
    std::int16_t ladies_count{};                // number of ladies in the tournament file
    std::int16_t reserved_326{};                // reserved
    float quota_worse{};                        // quota points for triple bogey or worse
    std::int16_t reserved_332{};                // reserved
    std::int16_t entry_mode{};                  // 1 = score entry by player, 2 = by playing group
    std::array<std::int16_t, 3> reserved_336{}; // reserved
    FixedText<1> method_flag{};                 // handicap method: "W" = World Handicap System; "Y", "N",
                                                // blank or anything else = the legacy method
    std::int32_t reserved_343{};                // reserved
    std::int16_t reserved_347{};                // reserved
    std::array<std::int32_t, 2> reserved_349{}; // reserved; written back unchanged
    std::array<std::int16_t, 32>
        organisation_name{}; // organisation name as 32 character codes; 0 = no character in that position
    FixedText<75> reserved_421{}; // reserved; written back unchanged
    FixedText<40> home_email{};   // sender's e-mail address
    FixedText<35> smtp_server{};  // SMTP server address
    FixedText<35> ftp_server{};   // FTP server address
    FixedText<20> ftp_user{};     // FTP user name
    FixedText<20> ftp_password{}; // FTP password
    std::int16_t ftp_port{};      // FTP port; 0 = not set (21 is offered)
    FixedText<1> ftp_tls{};       // FTP with TLS: "R" required, "O" if offered, "N" never; anything else:
                                  // no choice made (if offered); see NetAccess.h
    std::int16_t recipients_per_message{}; // mail recipients per message, 1 to 500; anything else: 25
    FixedText<25> reserved_651{};          // reserved

    template <class R, class V>
    static constexpr void visitFields(R& r, V&& v)
    {
        v("flight_limits", 0, r.flight_limits);
        v("allow_stats", 18, r.allow_stats);
        v("calc_handicaps", 19, r.calc_handicaps);
        v("start_time", 20, r.start_time);
        v("tee_interval", 22, r.tee_interval);
        v("data_path", 26, r.data_path);
        v("group_nines", 41, r.group_nines);
        v("reserved_42", 42, r.reserved_42);
        v("ladies_pct", 52, r.ladies_pct);
        v("men_pct", 54, r.men_pct);
        v("hidden_multiplier", 56, r.hidden_multiplier);
        v("hidden_holes", 60, r.hidden_holes);
        v("quota_values", 72, r.quota_values);
        v("title_codes", 84, r.title_codes);
        v("reserved_166", 166, r.reserved_166);
        v("per_hole_averages", 168, r.per_hole_averages);
        v("per_hole_average_players", 240, r.per_hole_average_players);
        v("reserved_242", 242, r.reserved_242);
        v("lowest_scores", 314, r.lowest_scores);
        v("help_tips", 316, r.help_tips);
        v("retro_method", 317, r.retro_method);
        v("group_count", 318, r.group_count);
        v("reserved_320", 320, r.reserved_320);
        v("men_count", 322, r.men_count);
        v("ladies_count", 324, r.ladies_count);
        v("reserved_326", 326, r.reserved_326);
        v("quota_worse", 328, r.quota_worse);
        v("reserved_332", 332, r.reserved_332);
        v("entry_mode", 334, r.entry_mode);
        v("reserved_336", 336, r.reserved_336);
        v("method_flag", 342, r.method_flag);
        v("reserved_343", 343, r.reserved_343);
        v("reserved_347", 347, r.reserved_347);
        v("reserved_349", 349, r.reserved_349);
        v("organisation_name", 357, r.organisation_name);
        v("reserved_421", 421, r.reserved_421);
        v("home_email", 496, r.home_email);
        v("smtp_server", 536, r.smtp_server);
        v("ftp_server", 571, r.ftp_server);
        v("ftp_user", 606, r.ftp_user);
        v("ftp_password", 626, r.ftp_password);
        v("ftp_port", 646, r.ftp_port);
        v("ftp_tls", 648, r.ftp_tls);
        v("recipients_per_message", 649, r.recipients_per_message);
        v("reserved_651", 651, r.reserved_651);
    }
};

struct Course {
    static constexpr std::size_t kSize = 215;

    FixedText<25> course_name{};                     // name of the course setting (course and tee)
    std::int16_t men_par_total{};                    // sum of men_pars
    std::int16_t ladies_par_total{};                 // sum of ladies_pars
    std::array<std::int16_t, 18> ladies_pars{};      // ladies' par of each hole
    std::array<std::int16_t, 18> ladies_hcp_holes{}; // ladies' handicap rank of each hole, 1 = hardest
    std::array<std::int16_t, 18> men_pars{};         // men's par of each hole
    std::array<std::int16_t, 18> men_hcp_holes{};    // men's handicap rank of each hole
    std::array<float, 3> men_ratings{}; // men's course rating in columns 1 to 3; column 3 is the one in use
    std::array<std::int16_t, 3>
        men_slopes{}; // men's slope rating in columns 1 to 3; stored 113 where 0 was entered
    std::array<std::int16_t, 3> reserved_191{}; // reserved
    std::array<float, 3> ladies_ratings{};      // ladies' course rating in columns 1 to 3
    std::array<std::int16_t, 3>
        ladies_slopes{}; // ladies' slope rating in columns 1 to 3; stored 113 where 0 was entered

    template <class R, class V>
    static constexpr void visitFields(R& r, V&& v)
    {
        v("course_name", 0, r.course_name);
        v("men_par_total", 25, r.men_par_total);
        v("ladies_par_total", 27, r.ladies_par_total);
        v("ladies_pars", 29, r.ladies_pars);
        v("ladies_hcp_holes", 65, r.ladies_hcp_holes);
        v("men_pars", 101, r.men_pars);
        v("men_hcp_holes", 137, r.men_hcp_holes);
        v("men_ratings", 173, r.men_ratings);
        v("men_slopes", 185, r.men_slopes);
        v("reserved_191", 191, r.reserved_191);
        v("ladies_ratings", 197, r.ladies_ratings);
        v("ladies_slopes", 209, r.ladies_slopes);
    }
};

} // namespace fairlog
