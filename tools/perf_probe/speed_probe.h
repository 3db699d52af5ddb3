#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace probe {

/// Headless play without drawing, per starting scene: game seconds run per
/// second of wall time, on the fixed 1/60 s step.
nlohmann::json measure_headless_speed(const std::filesystem::path& assets, const std::filesystem::path& data_dir);

}  // namespace probe
