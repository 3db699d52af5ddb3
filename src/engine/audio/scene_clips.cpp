/*
 * Collects the clip names a scene mentions by walking its whole JSON tree and keeping the string
 * values that the library knows. Object keys are not examined. The list is then reordered so that
 * music leads.
 */
#include "engine/audio/scene_clips.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"

namespace engine {

namespace {

void collect(const nlohmann::json& j, const ClipLibrary& library, std::vector<std::string>& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (library.contains(s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  } else if (j.is_structured()) {
    for (const auto& item : j) collect(item, library, out);
  }
}

}  // namespace

std::vector<std::string> clips_named_in_scene(const std::filesystem::path& scene_file, const ClipLibrary& library) {
  std::ifstream in(scene_file);
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  std::vector<std::string> clips;
  if (scene.is_discarded()) return clips;
  collect(scene, library, clips);
  // A stable partition keeps the order of first mention within the music and within the rest.
  std::stable_partition(clips.begin(), clips.end(), [&](const std::string& c) { return library.is_music(c); });
  return clips;
}

}  // namespace engine
