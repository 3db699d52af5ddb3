#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FontFile {
  std::filesystem::path path;
  int face_index = 0;  ///< face within a collection file
  std::string family;
  bool bold = false;   ///< the face itself is bold (else bold must be synthesised)
};

/// Asks fontconfig for a face that covers Korean: the Nanum families first
/// (NanumGothic, NanumSquareRound, NanumBarunGothic), then any face whose
/// language set includes "ko". nullopt if the machine has none. The search
/// runs once per process; later calls return the same answer.
std::optional<FontFile> find_hangul_font(bool bold);

}  // namespace engine
