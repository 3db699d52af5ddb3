#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Arrays and objects inside one another anywhere in a scene or prefab file;
/// printing a value for an error recurses once per level.
constexpr int kMaxJsonDepth = 200;

/// Scene and prefab files as last parsed, shared by every engine of the
/// process and safe to use from any thread. A store page places the same row
/// prefab dozens of times and a long headless run loads the farm hundreds of
/// times: a file whose bytes are unchanged is not parsed again, and its
/// document is shared, not copied. Compared by content, not by time stamp, so
/// a file rewritten within one clock tick is still read afresh.
class JsonFileCache {
 public:
  static JsonFileCache& shared();

  /// The file's document; throws SceneError naming `what` when it cannot be
  /// read, is not JSON or nests deeper than kMaxJsonDepth.
  std::shared_ptr<const nlohmann::json> read(const std::filesystem::path& file, const std::string& what);
  /// Parses the file into the cache unless it is there with the same bytes.
  /// A bad file is left for read() to report.
  void read_ahead(const std::filesystem::path& file);

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
  };
  /// The cached document for these bytes, or null.
  std::shared_ptr<const nlohmann::json> find(const std::string& key, const std::string& text);
  void insert(const std::string& key, std::string text, std::shared_ptr<const nlohmann::json> doc);

  std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> files_;
};

/// Parses files into the shared cache on a thread of its own, at background
/// priority, so that a scene loaded later is only built on the frame that
/// asks for it. Stops after the file in hand when destroyed.
class JsonReadAhead {
 public:
  explicit JsonReadAhead(std::vector<std::filesystem::path> files);
  ~JsonReadAhead();
  JsonReadAhead(const JsonReadAhead&) = delete;
  JsonReadAhead& operator=(const JsonReadAhead&) = delete;

  /// Waits until every file is parsed (tests).
  void wait();

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine
