/*
 * Turns text into a QR code's grid of modules with libqrencode, then shows that grid either as SVG
 * markup or through a QPainter, both with the same blank quiet zone of kQuietZone modules on every
 * side. qrCode fills a QrCode and the other two only read it, so a failed encoding (width 0) draws
 * nothing in drawQrCode and gives an all-white square of eight modules in qrSvg.
 */
#include "render/QrCode.h"

#include <QPainter>
#include <QRectF>

#include <qrencode.h>

#include <memory>

namespace fairlog {
namespace {
constexpr int kQuietZone = 4;
}

QrCode qrCode(const std::string& text)
{
    QrCode code;
    // Version 0 lets the library choose the smallest version that fits, in 8-bit mode and
    // case-sensitive; the unique_ptr frees the result with QRcode_free on every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> coded(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!coded)
        return code;
    code.width = coded->width;
    code.dark.resize(static_cast<std::size_t>(code.width) * static_cast<std::size_t>(code.width));
    for (std::size_t i = 0; i < code.dark.size(); ++i)
        code.dark[i] = (coded->data[i] & 1) != 0;
    return code;
}

std::string qrSvg(const QrCode& code)
{
    // A 21-module code, for example, gives a 29 by 29 viewBox.
    const int size = code.width + 2 * kQuietZone;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(size) + " " +
                      std::to_string(size) + "\" shape-rendering=\"crispEdges\">";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < code.width; ++y)
        for (int x = 0; x < code.width; ++x)
            if (code.isDark(x, y))
                svg += "M" + std::to_string(x + kQuietZone) + " " + std::to_string(y + kQuietZone) + "h1v1h-1z";
    svg += "\"/></svg>\n";
    return svg;
}

void drawQrCode(QPainter& painter, const QrCode& code, const QRectF& area)
{
    if (code.empty())
        return;
    // The module size comes from the width alone, so a non-square area stretches nothing but can
    // overflow its height; 21 modules in 290 pixels give 10-pixel modules.
    const double module = area.width() / (code.width + 2 * kQuietZone);
    // save() and restore() keep the caller's pen and brush unchanged.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(area, Qt::white);
    painter.setBrush(Qt::black);
    for (int y = 0; y < code.width; ++y)
        for (int x = 0; x < code.width; ++x)
            if (code.isDark(x, y))
                painter.drawRect(QRectF(area.left() + (x + kQuietZone) * module,
                                        area.top() + (y + kQuietZone) * module, module, module));
    painter.restore();
}

} // namespace fairlog
