/*
 * Gives tests a throwaway folder and small helpers to write, read and list files in it. A TempDir
 * owns its folder for as long as it lives, so paths taken from it are of use only until it is
 * destroyed. The helpers work in binary mode, so bytes are stored and read back without newline
 * conversion.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace store_test {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (;;) {
      // The first draw is widened to 64 bits before the shift, so it fills the upper half and the
      // second draw the lower.
      const std::uint64_t tag = (std::uint64_t{random()} << 32) | random();
      path_ = std::filesystem::temp_directory_path() / ("tides-store-test-" + std::to_string(tag));
      // create_directory returns false when the folder already exists, so a taken name leads to
      // another draw; real errors throw.
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as "", the same as an empty one.
  if (in.is_open()) text << in.rdbuf();
  return text.str();
}

/// Files in `folder` whose name starts with `prefix`, sorted by name.
inline std::vector<std::filesystem::path> files_starting_with(const std::filesystem::path& folder,
                                                              std::string_view prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace store_test
