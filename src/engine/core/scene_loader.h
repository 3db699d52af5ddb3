#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Scene;

/// A scene file that cannot be built; the message names the scene, the object
/// path, the component and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Builds the scene `name` from assets/scenes/<name>.json. Objects and
/// components are created first, then fields and references are resolved once
/// the whole tree exists, then the active objects wake up in tree order.
std::unique_ptr<Scene> load_scene_file(Engine& engine, const std::string& name);
/// The same from JSON already in memory (tests).
std::unique_ptr<Scene> build_scene(Engine& engine, const std::string& name, const nlohmann::json& data);

}  // namespace engine
