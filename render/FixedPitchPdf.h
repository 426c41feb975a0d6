#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QRawFont>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog::render {

// Writes a PDF of text in fixed-pitch columns straight from the glyphs, as a
// report's pages need it: the page set up as a printer's (paper, margins,
// resolution), each run of glyphs placed at its columns on its baseline, the
// fonts embedded as subsets that hold the glyphs used, and a character map so
// that the text can be copied and searched. Coordinates are the printer's
// pixels within the printable area, as a painter on the same printer has them.
//
// It draws what a painter on Qt's PDF writer draws, in a fraction of the bytes
// and time: a run of glyphs is one string, not one positioned glyph each.
class FixedPitchPdf {
public:
    // `pitch`: the distance of two columns, in pixels.
    FixedPitchPdf(const QPageLayout& layout, int resolution, double pitch, const QString& title);
    ~FixedPitchPdf();
    FixedPitchPdf(const FixedPitchPdf&) = delete;
    FixedPitchPdf& operator=(const FixedPitchPdf&) = delete;

    // A font the pages draw in, by its number for run(); nothing when it
    // cannot be embedded (no TrueType outlines, or its licence forbids it).
    std::optional<int> addFont(const QRawFont& font);

    // Ends the page being drawn (the first begins with the file).
    void newPage();

    // Glyphs of `font` on `baseline`, glyph i at x[i], showing the character
    // text[i] (for the character map); false when the font has no such glyph.
    bool run(int font, double baseline, std::span<const quint32> glyphs, std::span<const double> x,
             std::u32string_view text);

    // Ends the last page: the whole file, or nothing when a font could not
    // be embedded.
    std::optional<QByteArray> finish();

private:
    struct Font;
    void endPage();
    // Takes the pages compressed on the other thread.
    void collect();

    QPageLayout layout_;
    int resolution_;
    double pitch_;
    QString title_;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<QByteArray> pages_; // compressed content of each page
    // Pages drawn and not yet compressed; the batch before, being compressed
    // on another thread while the next pages are drawn.
    std::vector<std::string> waiting_;
    std::future<std::vector<QByteArray>> compressing_;
    std::string content_;           // the page being drawn
    bool drawing_ = false;          // its text begun
    int currentFont_ = -1;
};

} // namespace fairlog::render
