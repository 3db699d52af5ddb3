/*
 * Looks an object up in a fixed table of scenes and path prefixes to tell whether its layout
 * faults are still expected.
 */
#include "layout/awaiting_second_pass.h"

#include <string_view>

#include "engine/core/game_object.h"

namespace layout {

namespace {

struct Pending {
  std::string_view scene;
  std::string_view path;  ///< an object path and everything below it; empty: the whole scene
};

constexpr Pending kPending[] = {
    {"farm", "UI_manager/panel_quest"},
    {"farm", "quest_box_layer"},
    {"farm", "tutorial_layer"},
};

}  // namespace

bool awaiting_second_pass(const std::string& scene, const engine::GameObject& object) {
  const std::string path = object.path();
  for (const Pending& p : kPending) {
    if (p.scene != scene) continue;
    if (p.path.empty()) return true;
    // The prefix must end at a whole path segment: "quest_box_layer" covers "quest_box_layer/x"
    // but not "quest_box_layer2".
    if (path.starts_with(p.path) && (path.size() == p.path.size() || path[p.path.size()] == '/')) return true;
  }
  return false;
}

}  // namespace layout
