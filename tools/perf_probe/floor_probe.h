#pragma once

#include <nlohmann/json.hpp>

#include "engine/sdl/window_drawing.h"
#include "session.h"

namespace probe {

/// What the graphics stack costs before the game adds anything: a window as
/// the tour opens it, SDL's renderer of the kind `drawing` asks for (made as
/// the game makes it), a full-window picture, and a tinted translucent one
/// drawn over it, presented for 2 s. Any game on this stack starts from this
/// floor: the time to its first frame and the memory it holds.
nlohmann::json measure_graphics_floor(engine::WindowDrawing drawing, Clock::time_point launched);

}  // namespace probe
