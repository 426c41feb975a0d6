#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fairlog {

// A fixed-width text field exactly as stored on disk: N single-byte
// (Windows-1252) characters, space padded. The raw bytes are kept, so
// whatever a file holds survives a read-write round trip untouched.
template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes;

    constexpr FixedText() { bytes.fill(' '); }
    FixedText(std::string_view value) { set(value); } // NOLINT: convenient in tests and code

    static constexpr std::size_t size() { return N; }

    // Stores the value space padded, cut to N bytes when longer.
    void set(std::string_view value)
    {
        bytes.fill(' ');
        const std::size_t n = value.size() < N ? value.size() : N;
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = value[i];
    }
    FixedText& operator=(std::string_view value)
    {
        set(value);
        return *this;
    }

    // The stored bytes, padding included.
    std::string raw() const { return std::string(bytes.data(), N); }

    // The value with leading and trailing blanks (and NULs of foreign files) removed.
    std::string trimmed() const { return std::string(trimmedView()); }
    // The same, looked at where it stands.
    std::string_view trimmedView() const
    {
        std::size_t b = 0, e = N;
        while (b < e && (bytes[b] == ' ' || bytes[b] == '\0'))
            ++b;
        while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\0'))
            --e;
        return std::string_view(bytes.data() + b, e - b);
    }

    bool isBlank() const { return trimmedView().empty(); }
    bool is(std::string_view value) const { return trimmedView() == value; }

    bool operator==(const FixedText&) const = default;
};

// Typed text with its leading and trailing blanks removed.
inline std::string trimBlanks(std::string_view text)
{
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

} // namespace fairlog
