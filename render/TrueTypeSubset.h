#pragma once

#include <QByteArray>
#include <QRawFont>

#include <optional>
#include <vector>

namespace fairlog::render {

// What a PDF needs to know of a TrueType font to embed it and place its glyphs.
struct TrueTypeMetrics {
    int unitsPerEm = 0;
    int numGlyphs = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the font's box, in font units
    int ascent = 0, descent = 0, capHeight = 0;
    bool embeddable = false;         // the font's licence lets a document carry it
    std::vector<int> advances;       // of every glyph, in font units
};

// The font's metrics, or nothing when it has no TrueType outlines (a font of
// PostScript outlines, or one whose tables cannot be read).
std::optional<TrueTypeMetrics> trueTypeMetrics(const QRawFont& font);

// A TrueType font file of the glyphs `glyphs` names, glyphs[i] becoming glyph
// i (glyphs[0] must be 0, the font's missing-character glyph), followed by
// the glyphs they are built from: what a PDF embeds for text drawn by glyph
// number. Nothing when the font's tables cannot be read.
std::optional<QByteArray> trueTypeSubset(const QRawFont& font, const std::vector<quint32>& glyphs);

} // namespace fairlog::render
