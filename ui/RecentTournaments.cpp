/*
 * Keeps, per data folder, the tournament file name last opened there, in the QSettings object held
 * by reference. Both methods derive one settings key from the folder's normalised absolute path.
 * last returns a stored name only while it passes the name checks and still names a regular file
 * in that folder.
 */
#include "ui/RecentTournaments.h"

#include "data/FileNames.h"
#include "ui/QtText.h"

#include <QSettings>

#include <system_error>

namespace fairlog::ui {
namespace {

// One key per folder: its absolute path, written out in hexadecimal so that
// no character of it means anything to the settings file.
QString keyOf(const std::filesystem::path& dataDir)
{
    std::error_code ec;
    // When weakly_canonical reports an error, the path is only made absolute instead.
    std::filesystem::path folder = std::filesystem::weakly_canonical(dataDir, ec);
    if (ec)
        folder = std::filesystem::absolute(dataDir, ec);
    const std::string text = folder.lexically_normal().string();
    return QStringLiteral("lastTournament/") +
           QString::fromLatin1(QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex());
}

} // namespace

std::string RecentTournaments::last(const std::filesystem::path& dataDir) const
{
    const std::string name = u8(settings_.value(keyOf(dataDir)).toString());
    if (name.empty() || !isPlainFileName(name) || !hasTournamentExtension(name))
        return {};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dataDir / name, ec))
        return {};
    return name;
}

void RecentTournaments::remember(const std::filesystem::path& dataDir, const std::string& fileName)
{
    const QString key = keyOf(dataDir);
    if (fileName.empty()) {
        settings_.remove(key);
        return;
    }
    // Written only when the stored name differs, which spares the settings an unchanged write.
    if (settings_.value(key).toString() != q(fileName))
        settings_.setValue(key, q(fileName));
}

} // namespace fairlog::ui
