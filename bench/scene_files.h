#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// The scenes in the tree's assets/scenes, by name and in order, so a scene
/// added later is measured without a line in the benchmarks.
inline std::vector<std::string> scene_files() {
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TIDES_ASSET_DIR) + "/scenes")) {
    if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
  }
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}
