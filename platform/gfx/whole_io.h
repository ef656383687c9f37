// SPDX-License-Identifier: MIT
// The whole-transfer loop under gfx's name; platform/base/whole_io.h is where it lives.
#pragma once

#include "platform/base/whole_io.h"

namespace gfx {
using base::MoveWhole;
} // namespace gfx
