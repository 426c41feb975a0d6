#pragma once

#include "render/QtStrings.h"

namespace fairlog::ui {

// The screens use the render library's text conversions under their own names.
using render::fromRecord;
using render::q;
using render::toRecord;
using render::u8;

// Gives a control its object name, by which the widget tests find it.
template <class W>
W* named(W* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

} // namespace fairlog::ui
