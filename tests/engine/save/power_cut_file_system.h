#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/file_system.h"

namespace store_test {

/// Thrown by PowerCutFileSystem at the step where the power goes.
struct PowerCut {};

/// One folder in memory that remembers what is durable: a file's content
/// once it was fsynced, the folder's names once the folder was fsynced. The
/// steps in between can be cut at any point; `reboot` then gives what a
/// disk could hold afterwards. Names changed since the last folder fsync
/// survive in order up to some point (a journal writes them in order), so
/// `reboot(k)` keeps the first k of them.
class PowerCutFileSystem final : public engine::FileSystem {
 public:
  /// The files as a disk would show them after a clean shutdown.
  using Files = std::map<std::string, std::string>;

  explicit PowerCutFileSystem(const Files& durable = {}, bool hard_links = true) : hard_links_(hard_links) {
    for (const auto& [name, text] : durable) {
      const int id = new_inode(text);
      inodes_[id].durable = text;
      names_[name] = id;
    }
    durable_names_ = names_;
  }

  /// The power goes at the `step`-th step from now (1 = the next one); 0: never.
  void cut_at(int step) { cut_at_ = step > 0 ? steps_ + step : 0; }
  int steps() const { return steps_; }
  /// Name changes not yet made durable by a folder fsync.
  std::size_t pending_name_changes() const { return pending_.size(); }

  /// What the disk holds after the power comes back, keeping the first
  /// `kept` pending name changes.
  Files reboot(std::size_t kept) const {
    std::map<std::string, int> names = durable_names_;
    for (std::size_t i = 0; i < kept && i < pending_.size(); ++i) pending_[i].apply(names);
    Files files;
    for (const auto& [name, id] : names) files[name] = inodes_.at(id).durable;
    return files;
  }
  /// The files as they are now (every step so far done, nothing lost).
  Files now() const {
    Files files;
    for (const auto& [name, id] : names_) files[name] = inodes_.at(id).data;
    return files;
  }

  Type type_of(const std::filesystem::path& path) override {
    if (is_folder(path)) return Type::directory;
    return names_.contains(name_of(path)) ? Type::regular : Type::missing;
  }
  std::optional<std::filesystem::path> read_link(const std::filesystem::path&) override { return std::nullopt; }
  int create_directories(const std::filesystem::path&) override { return 0; }
  int read_all(const std::filesystem::path& file, std::string& text) override {
    const auto it = names_.find(name_of(file));
    if (it == names_.end()) return ENOENT;
    text = inodes_.at(it->second).data;
    return 0;
  }

  int create(const std::filesystem::path& file, Handle& handle) override {
    step();
    const std::string name = name_of(file);
    if (names_.contains(name)) return EEXIST;
    handle = new_inode("");
    change({NameChange::Kind::add, name, {}, handle});
    return 0;
  }
  int write(Handle handle, std::string_view text) override {
    step();
    inodes_.at(handle).data.append(text);
    return 0;
  }
  int sync(Handle handle) override {
    step();
    inodes_.at(handle).durable = inodes_.at(handle).data;
    return 0;
  }
  int close(Handle) override { return 0; }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    step();
    const auto it = names_.find(name_of(from));
    if (it == names_.end()) return ENOENT;
    change({NameChange::Kind::rename, name_of(from), name_of(to), 0});
    return 0;
  }
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!hard_links_) return EPERM;
    step();
    const auto it = names_.find(name_of(from));
    if (it == names_.end()) return ENOENT;
    if (names_.contains(name_of(to))) return EEXIST;
    change({NameChange::Kind::add, name_of(to), {}, it->second});
    return 0;
  }
  int remove(const std::filesystem::path& path) override {
    step();
    if (!names_.contains(name_of(path))) return ENOENT;
    change({NameChange::Kind::remove, name_of(path), {}, 0});
    return 0;
  }
  int sync_folder(const std::filesystem::path&) override {
    step();
    durable_names_ = names_;
    pending_.clear();
    return 0;
  }

  static constexpr const char* kFolder = "/save";

 private:
  struct Inode {
    std::string data;
    std::string durable;
  };
  struct NameChange {
    enum class Kind { add, rename, remove } kind;
    std::string name;
    std::string to;
    int inode;
    void apply(std::map<std::string, int>& names) const {
      switch (kind) {
        case Kind::add: names[name] = inode; break;
        case Kind::rename: {
          const auto it = names.find(name);
          if (it == names.end()) break;
          const int id = it->second;
          names.erase(it);
          names[to] = id;
          break;
        }
        case Kind::remove: names.erase(name); break;
      }
    }
  };

  static bool is_folder(const std::filesystem::path& path) { return path == kFolder; }
  static std::string name_of(const std::filesystem::path& path) { return path.filename().string(); }

  int new_inode(std::string text) {
    const int id = next_inode_++;
    inodes_[id].data = std::move(text);
    return id;
  }
  void change(const NameChange& c) {
    c.apply(names_);
    pending_.push_back(c);
  }
  void step() {
    ++steps_;
    if (cut_at_ > 0 && steps_ >= cut_at_) throw PowerCut{};
  }

  bool hard_links_;
  int cut_at_ = 0;
  int steps_ = 0;
  int next_inode_ = 1;
  std::map<int, Inode> inodes_;
  std::map<std::string, int> names_;
  std::map<std::string, int> durable_names_;
  std::vector<NameChange> pending_;
};

}  // namespace store_test
