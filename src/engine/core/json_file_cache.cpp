#include "engine/core/json_file_cache.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/scene_loader.h"
#include "engine/platform/thread_priority.h"

namespace engine {

using nlohmann::json;

namespace {

// Far more files than the game has; beyond it the cache starts again.
constexpr std::size_t kMostParsedFiles = 256;

std::optional<std::string> file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

/// Parses `text`, stopping at the first level too deep, before a hostile file
/// is built whole. Throws SceneError with `name`.
std::shared_ptr<const json> parse(const std::string& text, const std::string& name) {
  const json::parser_callback_t refuse_deep = [&](int depth, json::parse_event_t, json&) {
    if (depth > kMaxJsonDepth) {
      throw SceneError(name + " nests arrays and objects more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    }
    return true;
  };
  try {
    return std::make_shared<const json>(json::parse(text, refuse_deep));
  } catch (const json::exception& e) {
    // A parse error, or a number beyond double range (out_of_range).
    throw SceneError(name + " is not valid JSON: " + e.what());
  }
}

}  // namespace

JsonFileCache& JsonFileCache::shared() {
  static JsonFileCache cache;
  return cache;
}

std::shared_ptr<const json> JsonFileCache::find(const std::string& key, const std::string& text) {
  std::lock_guard lock(mutex_);
  const auto hit = files_.find(key);
  return hit != files_.end() && hit->second.text == text ? hit->second.doc : nullptr;
}

void JsonFileCache::insert(const std::string& key, std::string text, std::shared_ptr<const json> doc) {
  std::lock_guard lock(mutex_);
  if (files_.size() >= kMostParsedFiles && !files_.contains(key)) files_.clear();
  files_.insert_or_assign(key, Entry{std::move(text), std::move(doc)});
}

std::shared_ptr<const json> JsonFileCache::read(const std::filesystem::path& file, const std::string& what) {
  std::optional<std::string> text = file_text(file);
  if (!text) throw SceneError(what + ": cannot open " + file.filename().string());
  const std::string key = file.string();
  if (auto doc = find(key, *text)) return doc;
  auto doc = parse(*text, what + ": " + file.filename().string());
  insert(key, std::move(*text), doc);
  return doc;
}

void JsonFileCache::read_ahead(const std::filesystem::path& file) {
  try {
    read(file, "read ahead");
  } catch (const SceneError&) {
    // The load that needs the file reports it, with the scene's name.
  }
}

JsonReadAhead::JsonReadAhead(std::vector<std::filesystem::path> files)
    : thread_([this, files = std::move(files)] {
        lower_this_thread_priority();
        for (const auto& f : files) {
          if (stop_.load(std::memory_order_relaxed)) return;
          JsonFileCache::shared().read_ahead(f);
        }
      }) {}

JsonReadAhead::~JsonReadAhead() {
  stop_ = true;
  wait();
}

void JsonReadAhead::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine
