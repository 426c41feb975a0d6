#pragma once

namespace fairlog {
class Clock;
class Dialogs;
class MailAccountLookup;
class Random;
} // namespace fairlog

namespace fairlog::ui {

// The ports every screen may need, handed down from main() (or a test).
struct Services {
    Dialogs& dialogs;
    Random& random;
    Clock& clock;
    const MailAccountLookup& mail;
};

} // namespace fairlog::ui
