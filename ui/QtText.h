#pragma once

#include "render/QtText.h"

namespace fairlog::ui {

// The screens use the render library's text conversions under their own names.
using render::fromRecord;
using render::q;
using render::toRecord;
using render::u8;

} // namespace fairlog::ui
