/*
 * Finds the path a save really lives at by following links one hop at a time, and picks unused
 * names beside a path. What exists on disk is asked through the FileSystem passed in. A link that
 * cannot be used gives back the path asked for, with the reason in the note.
 */
#include "engine/save/save_place.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel itself follows before it gives up.
constexpr int kMostLinks = 40;

}  // namespace

const char* describe(FileSystem::Type type) {
  switch (type) {
    case FileSystem::Type::missing: return "nothing";
    case FileSystem::Type::regular: return "a file";
    case FileSystem::Type::directory: return "a folder";
    case FileSystem::Type::symlink: return "a link";
    case FileSystem::Type::other: return "not a regular file";
  }
  return "not a regular file";
}

fs::path resolve_save_place(FileSystem& files, const fs::path& file, std::string& note) {
  fs::path place = file;
  for (int hops = 0; files.type_of(place) == FileSystem::Type::symlink; ++hops) {
    // Forty links are followed; the next one yields nullopt unread, so a loop of links ends like
    // an unreadable link.
    const auto target = hops < kMostLinks ? files.read_link(place) : std::nullopt;
    if (!target) {
      note = fmt::format("{} is a link that cannot be followed; a regular file takes its place",
                         file.filename().string());
      return file;
    }
    // A relative target counts from the folder of the link: /a/save pointing to ../b/save gives
    // /b/save.
    place = (target->is_absolute() ? *target : place.parent_path() / *target).lexically_normal();
  }
  // A folder reached through a link of its own is taken on trust.
  const auto folder = files.type_of(place.parent_path().empty() ? "." : place.parent_path());
  // A path that was not a link is returned even when its folder is missing.
  if (place != file && folder != FileSystem::Type::directory && folder != FileSystem::Type::symlink) {
    note = fmt::format("{} links into a folder that does not exist; a regular file takes its place",
                       file.filename().string());
    return file;
  }
  return place;
}

fs::path aside_path_for(FileSystem& files, const fs::path& path, const char* what) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = path;
  base += fmt::format(".{}-{}", what, stamp);
  fs::path candidate = base;
  // Whatever is not missing counts as taken, a link included.
  for (int n = 2; files.type_of(candidate) != FileSystem::Type::missing; ++n) {
    candidate = base;
    candidate += fmt::format("-{}", n);
  }
  return candidate;
}

}  // namespace engine
