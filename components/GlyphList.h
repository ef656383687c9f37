// SPDX-License-Identifier: MIT
// The glyph lists and their cache live with the platform's button glyphs; internal, not installed.
#pragma once

#include "platform/vcl/glyphlist.h"
