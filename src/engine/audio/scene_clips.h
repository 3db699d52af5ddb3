#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ClipLibrary;

/// The clips a scene file names anywhere (sound sources, clip fields), music
/// first, each once: what to start rendering before the scene is built.
/// Empty when the file cannot be read.
std::vector<std::string> clips_named_in_scene(const std::filesystem::path& scene_file, const ClipLibrary& library);

}  // namespace engine
