#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace layout {

/// A text box and the texts the game's code may write into it, in the game's
/// own words, at the longest values they can carry.
struct WrittenTexts {
  engine::Text* box = nullptr;
  std::vector<std::string> texts;
};

/// What the code writes through the component field `type_field`
/// ("farm_manager.money") into `referenced`, an object the field points at,
/// appended to `out`. False when the field is not known here: a new text box
/// whose values must be added before its fit can be checked.
bool add_written_texts(engine::Engine& engine, const std::string& type_field, engine::GameObject& referenced,
                       std::vector<WrittenTexts>& out);

}  // namespace layout
