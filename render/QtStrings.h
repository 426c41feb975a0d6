#pragma once

#include "data/CodePage.h"
#include "data/FixedText.h"

#include <QString>
#include <string>

namespace fairlog::render {

// Where core text meets Qt: UTF-8 strings and Windows-1252 record text to
// QString and back.
inline QString q(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline std::string u8(const QString& s)
{
    return s.toUtf8().toStdString();
}

template <std::size_t N>
QString fromRecord(const FixedText<N>& field)
{
    return q(cp1252ToUtf8(field.trimmed()));
}
template <std::size_t N>
void toRecord(FixedText<N>& field, const QString& s)
{
    field.set(utf8ToCp1252(u8(s.trimmed())));
}

} // namespace fairlog::render
