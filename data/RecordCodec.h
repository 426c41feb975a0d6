#pragma once

#include "data/Records.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fairlog {

namespace codecDetail {

template <class T>
struct IsArray : std::false_type {
};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
};
template <class T>
struct IsText : std::false_type {
};
template <std::size_t N>
struct IsText<FixedText<N>> : std::true_type {
};

template <class T>
constexpr std::size_t byteSize()
{
    if constexpr (IsText<T>::value)
        return T::size();
    else if constexpr (IsArray<T>::value)
        return std::tuple_size_v<T> * byteSize<typename T::value_type>();
    else
        return sizeof(T);
}

static_assert(std::endian::native == std::endian::little,
              "records are little-endian; a big-endian port needs byte swapping here");
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

template <class T>
void put(char* out, const T& value)
{
    if constexpr (IsText<T>::value) {
        std::memcpy(out, value.bytes.data(), T::size());
    } else if constexpr (IsArray<T>::value) {
        constexpr std::size_t step = byteSize<typename T::value_type>();
        for (std::size_t i = 0; i < value.size(); ++i)
            put(out + i * step, value[i]);
    } else {
        std::memcpy(out, &value, sizeof(T));
    }
}

template <class T>
void get(const char* in, T& value)
{
    if constexpr (IsText<T>::value) {
        std::memcpy(value.bytes.data(), in, T::size());
    } else if constexpr (IsArray<T>::value) {
        constexpr std::size_t step = byteSize<typename T::value_type>();
        for (std::size_t i = 0; i < value.size(); ++i)
            get(in + i * step, value[i]);
    } else {
        std::memcpy(&value, in, sizeof(T));
    }
}

// True when the field list tiles the record exactly: every field starts where
// the previous one ended and the last one ends at kSize.
template <class R>
consteval bool layoutIsExact()
{
    R r{};
    std::size_t pos = 0;
    bool ok = true;
    R::visitFields(r, [&](const char*, std::size_t offset, auto& field) {
        ok = ok && offset == pos;
        pos += byteSize<std::remove_cvref_t<decltype(field)>>();
    });
    return ok && pos == R::kSize;
}

// A stretch of a record whose stored bytes lie in the same order, unbroken,
// in the record object: every field is kept in memory exactly as it is stored
// (little-endian numbers, text as its bytes), so only the object's padding
// breaks the record into stretches. A record is then copied stretch by
// stretch rather than field by field, element by element.
struct ByteRun {
    std::size_t stored; // offset in the stored record
    std::size_t object; // offset in the record object
    std::size_t size;
};

template <class R>
struct ByteRuns {
    std::vector<ByteRun> runs;
    bool usable = std::is_trivially_copyable_v<R>;
};

template <class T>
constexpr bool storedAsInMemory()
{
    if constexpr (IsText<T>::value)
        return sizeof(T) == T::size();
    else if constexpr (IsArray<T>::value)
        return storedAsInMemory<typename T::value_type>() && sizeof(T) == byteSize<T>();
    else
        return std::is_arithmetic_v<T>;
}

template <class R>
const ByteRuns<R>& byteRuns()
{
    static const ByteRuns<R> table = [] {
        ByteRuns<R> made;
        static const R sample{};
        const auto* base = reinterpret_cast<const char*>(&sample);
        R::visitFields(sample, [&](const char*, std::size_t stored, const auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            const auto* at = reinterpret_cast<const char*>(&field);
            if constexpr (IsText<T>::value)
                made.usable = made.usable && static_cast<const void*>(field.bytes.data()) == at;
            made.usable = made.usable && storedAsInMemory<T>();
            const auto object = static_cast<std::size_t>(at - base);
            const std::size_t size = byteSize<T>();
            ByteRun* last = made.runs.empty() ? nullptr : &made.runs.back();
            if (last && last->stored + last->size == stored && last->object + last->size == object)
                last->size += size;
            else
                made.runs.push_back({stored, object, size});
        });
        return made;
    }();
    return table;
}

} // namespace codecDetail

static_assert(codecDetail::layoutIsExact<Player>(), "Player layout must be 1562 packed bytes");
static_assert(codecDetail::layoutIsExact<Settings>(), "Settings layout must be 676 packed bytes");
static_assert(codecDetail::layoutIsExact<Course>(), "Course layout must be 215 packed bytes");

// Record <-> stored bytes. decode() of a short buffer reads the missing tail as
// an empty record would hold it (blank text, zero numbers); encodeInto()
// writes a record's kSize bytes at `out`.
template <class R>
void encodeInto(char* out, const R& record)
{
    if (const auto& table = codecDetail::byteRuns<R>(); table.usable) {
        const auto* in = reinterpret_cast<const char*>(&record);
        for (const codecDetail::ByteRun& run : table.runs)
            std::memcpy(out + run.stored, in + run.object, run.size);
        return;
    }
    R::visitFields(record, [&](const char*, std::size_t offset, const auto& field) {
        codecDetail::put(out + offset, field);
    });
}

// True when `record` encodes to the kSize bytes at `bytes`, found without
// encoding it where every field is stored as in memory.
template <class R>
bool encodesTo(const char* bytes, const R& record)
{
    if (const auto& table = codecDetail::byteRuns<R>(); table.usable) {
        const auto* in = reinterpret_cast<const char*>(&record);
        for (const codecDetail::ByteRun& run : table.runs)
            if (std::memcmp(bytes + run.stored, in + run.object, run.size) != 0)
                return false;
        return true;
    }
    char encoded[R::kSize];
    encodeInto(encoded, record);
    return std::memcmp(encoded, bytes, R::kSize) == 0;
}

template <class R>
std::string encode(const R& record)
{
    std::string out(R::kSize, '\0');
    encodeInto(out.data(), record);
    return out;
}

// decode() into a record that exists already (a slot of a table), without a
// copy of the record or of its bytes.
template <class R>
void decodeInto(std::string_view bytes, R& record)
{
    if (bytes.size() < R::kSize) {
        std::string full = encode(R{});
        std::memcpy(full.data(), bytes.data(), bytes.size());
        decodeInto(std::string_view(full), record);
        return;
    }
    if (const auto& table = codecDetail::byteRuns<R>(); table.usable) {
        auto* out = reinterpret_cast<char*>(&record);
        for (const codecDetail::ByteRun& run : table.runs)
            std::memcpy(out + run.object, bytes.data() + run.stored, run.size);
        return;
    }
    R::visitFields(record, [&](const char*, std::size_t offset, auto& field) {
        codecDetail::get(bytes.data() + offset, field);
    });
}

template <class R>
R decode(std::string_view bytes)
{
    R record{};
    decodeInto(bytes, record);
    return record;
}

} // namespace fairlog
