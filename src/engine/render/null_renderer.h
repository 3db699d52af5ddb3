#pragma once

#include "engine/render/draw_list.h"

namespace engine {

/// Shows nothing: for headless runs, where only the draw list matters.
class NullRenderer final : public Renderer {
 public:
  bool present(const DrawList&) override { return true; }
};

}  // namespace engine
