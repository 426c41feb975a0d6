#pragma once

#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace fairlog {

// A QR code (libqrencode, error correction M) as its square of modules:
// true for a dark module, row by row. Empty when the text cannot be coded.
struct QrCode {
    int width = 0;
    std::vector<bool> dark;

    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
    bool empty() const { return width == 0; }
};

QrCode qrCode(const std::string& text);

// The code as an SVG picture (with its quiet zone of four modules), for
// pages served to a browser.
std::string qrSvg(const QrCode& code);

// Draws the code filling `area` (a square), quiet zone included.
void drawQrCode(QPainter& painter, const QrCode& code, const QRectF& area);

} // namespace fairlog
