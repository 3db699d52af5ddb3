/*
 * Turns a game object or the preference store into JSON for a script to print. The ordered JSON
 * type keeps keys in the order they are added, so the order of the statements here is the order of
 * the output. Fields that depend on a component appear when the object has it.
 */
#include "app/inspect.h"

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/render/camera.h"
#include "engine/save/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json color_json(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

/// UI objects hang under a canvas root; the rest lives in the world.
bool on_canvas(const engine::GameObject& object) {
  // The walk ends at the topmost ancestor, and the canvas is looked for there alone; a Canvas
  // further down the tree does not count.
  const engine::GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root->get_component<engine::Canvas>() != nullptr;
}
}  // namespace

ordered_json look_json(const engine::GameObject& object) {
  ordered_json j;
  j["name"] = object.name();
  // The two differ under an inactive parent: an object switched on itself then has "active" true
  // and "shown" false.
  j["shown"] = object.active_in_hierarchy();
  j["active"] = object.active_self();
  const auto& t = object.transform();
  if (const auto* text = object.get_component<engine::Text>()) {
    j["text"] = text->text;
    j["color"] = color_json(text->color);
  }
  if (const auto* image = object.get_component<engine::Image>()) {
    j["sprite"] = image->sprite.name;
    // Shares its key with the text colour, so on an object with both components the image's colour
    // is the one reported.
    j["color"] = color_json(image->color);
    j["fill"] = image->fill_amount;
  }
  j["pos"] = {t.local_position.x, t.local_position.y, t.local_position.z};
  j["scale"] = {t.local_scale.x, t.local_scale.y, t.local_scale.z};
  if (!on_canvas(object)) {
    const engine::Vec2 w = engine::world_position(object);
    j["world"] = {w.x, w.y};
  }
  if (const auto* button = object.get_component<engine::Button>()) j["enabled"] = button->interactable;
  if (const auto* slider = object.get_component<engine::Slider>()) j["value"] = slider->value;
  if (const auto* bar = object.get_component<engine::Scrollbar>()) j["value"] = bar->value;
  return j;
}

ordered_json store_json(const engine::PrefStore& store) {
  // Starts as an object so that an empty store prints {} and not null.
  ordered_json j = ordered_json::object();
  for (const auto& [key, value] : store.entries()) {
    if (const int* i = std::get_if<int>(&value)) {
      j[key] = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      j[key] = {{"type", "float"}, {"value", *f}};
    } else {
      // The last alternative; std::get would throw if the variant gained a fourth type without a
      // branch here.
      j[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  return j;
}

}  // namespace app
