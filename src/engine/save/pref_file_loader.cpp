/*
 * Turns a save path into entries plus a note that tells what had to be done to get them. The path
 * is resolved through links, the file is read whole and parsed, and the outcome decides the rest:
 * keep the entries, keep them and copy the damaged file aside, or move the file aside and read the
 * backup. The note is passed along by reference and grows phrase by phrase, joined with "; ", so
 * the order of the steps is also the order of the text.
 */
#include "engine/save/pref_file_loader.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "engine/save/atomic_file_writer.h"
#include "engine/save/save_place.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct FileRead {
  enum class Kind { missing, unreadable, read } kind = Kind::missing;
  std::string text;
  std::string problem;
};

FileRead read_whole_file(const fs::path& file) {
  FileRead result;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A missing file may set ec as well, so it has to be told apart before ec is tested.
  if (status.type() == fs::file_type::not_found) return result;
  // Assumed until the whole file is in: each early return below keeps this kind and only adds its
  // problem.
  result.kind = FileRead::Kind::unreadable;
  if (ec) {
    result.problem = fmt::format("could not be examined ({})", ec.message());
    return result;
  }
  // fopen can succeed on a directory, and opening a pipe can block, so both are turned away before
  // the open.
  if (!fs::is_regular_file(status)) {
    result.problem = "is not a regular file";
    return result;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                            &std::fclose);
  if (!in) {
    result.problem = fmt::format("could not be opened ({})",
                                 std::generic_category().message(errno));
    return result;
  }
  std::string text;
  char buffer[16384];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, n);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart, and a
  // partial text is not handed on.
  if (std::ferror(in.get())) {
    result.problem = "could not be read";
    return result;
  }
  result.kind = FileRead::Kind::read;
  result.text = std::move(text);
  return result;
}

struct Attempt {
  FileRead::Kind read = FileRead::Kind::missing;
  ParsedPrefs parsed;
};

// A file that could not be read and a text that could not be parsed both come out as the
// unreadable outcome, so callers handle them in one branch. A missing file leaves `parsed` at its
// defaults, whose outcome is clean, so callers must test `read` first.
Attempt try_file(const fs::path& file) {
  Attempt attempt;
  FileRead read = read_whole_file(file);
  attempt.read = read.kind;
  if (read.kind == FileRead::Kind::unreadable) {
    attempt.parsed.outcome = ParsedPrefs::Outcome::unreadable;
    attempt.parsed.problem = std::move(read.problem);
  } else if (read.kind == FileRead::Kind::read) {
    attempt.parsed = parse_prefs(read.text);
  }
  return attempt;
}

std::string name_of(const fs::path& p) { return p.filename().string(); }

// Moves (or copies) a damaged file aside; returns a phrase for the note.
std::string set_aside(const fs::path& file, bool keep_original) {
  const fs::path aside = damaged_path_for(file);
  std::error_code ec;
  if (keep_original) {
    // With copy_options::none an existing target is an error and is not overwritten.
    fs::copy_file(file, aside, fs::copy_options::none, ec);
  } else {
    fs::rename(file, aside, ec);
  }
  if (ec) return fmt::format("it could not be set aside ({})", ec.message());
  return fmt::format("{} as {}", keep_original ? "a copy is kept" : "it was set aside",
                     name_of(aside));
}

std::string keys_phrase(std::size_t n) { return fmt::format("{} key{}", n, n == 1 ? "" : "s"); }

// Reads the .bak after the main file proved useless; appends to `note`.
PrefEntries fall_back_to_backup(const fs::path& file, std::string& note) {
  const fs::path bak = backup_path_of(file);
  Attempt attempt = try_file(bak);
  if (attempt.read == FileRead::Kind::missing) {
    note += "; no last good copy, starting empty";
    return {};
  }
  ParsedPrefs& parsed = attempt.parsed;
  switch (parsed.outcome) {
    case ParsedPrefs::Outcome::clean:
      note += fmt::format("; loaded {} from {}", keys_phrase(parsed.entries.size()), name_of(bak));
      break;
    case ParsedPrefs::Outcome::partly_damaged:
      // The .bak stays in place: until the next save it is the only copy.
      note += fmt::format("; {} {}, {} kept and {} dropped; {}", name_of(bak), parsed.problem,
                          keys_phrase(parsed.entries.size()), parsed.dropped,
                          set_aside(bak, /*keep_original=*/true));
      break;
    case ParsedPrefs::Outcome::unreadable:
      note += fmt::format("; {} {}, starting empty; {}", name_of(bak), parsed.problem,
                          set_aside(bak, /*keep_original=*/false));
      break;
  }
  // After an unreadable backup these entries are empty, which is the empty start the note
  // announces.
  return std::move(parsed.entries);
}

LoadedPrefs load_or_recover(const fs::path& requested) {
  LoadedPrefs loaded;
  std::string place_note;
  // From here on the resolved place is used: when a link was followed, the file it leads to is
  // moved aside and the link stays, and the backup is looked for beside that file.
  const fs::path file = resolve_save_place(real_file_system(), requested, place_note);
  Attempt main = try_file(file);
  if (main.read == FileRead::Kind::missing) {
    std::error_code ec;
    if (!place_note.empty()) {
      loaded.note = place_note;
    } else if (file != requested) {
      loaded.note = fmt::format("{} links to {}, which does not exist", name_of(requested), file.string());
    }
    // With no backup and no note so far, the result is empty entries and an empty note, so a plain
    // absent file is not reported.
    if (fs::exists(backup_path_of(file), ec)) {
      if (loaded.note.empty()) loaded.note = fmt::format("{} was missing", name_of(file));
      loaded.entries = fall_back_to_backup(file, loaded.note);
    } else if (!loaded.note.empty()) {
      loaded.note += "; starting empty";
    }
    return loaded;
  }
  if (!place_note.empty()) loaded.note = place_note + "; ";
  ParsedPrefs& parsed = main.parsed;
  switch (parsed.outcome) {
    case ParsedPrefs::Outcome::clean:
      loaded.entries = std::move(parsed.entries);
      break;
    case ParsedPrefs::Outcome::partly_damaged:
      loaded.note += fmt::format("{} {}: {} kept, {} dropped; {}", name_of(file), parsed.problem,
                                keys_phrase(parsed.entries.size()), parsed.dropped,
                                set_aside(file, /*keep_original=*/true));
      // Moved only after the note above has counted them.
      loaded.entries = std::move(parsed.entries);
      break;
    case ParsedPrefs::Outcome::unreadable:
      loaded.note += fmt::format("{} {}; {}", name_of(file), parsed.problem,
                                set_aside(file, /*keep_original=*/false));
      // Runs after the main file was set aside, so the note reads in that order: "prefs is not
      // valid JSON; it was set aside as ...; loaded 3 keys from prefs.bak".
      loaded.entries = fall_back_to_backup(file, loaded.note);
      break;
  }
  // The place note was given its separator before it was known whether a phrase would follow; a
  // clean file adds none, so the trailing "; " is cut off.
  if (loaded.note.ends_with("; ")) loaded.note.resize(loaded.note.size() - 2);
  return loaded;
}

}  // namespace

fs::path damaged_path_for(const fs::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = file;
  // Appended to the file name itself, so the result stays in the same folder.
  base += fmt::format(".damaged-{}", stamp);
  fs::path candidate = base;
  std::error_code ec;
  // A second file set aside within the same second gets "-2", the next one "-3".
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += fmt::format("-{}", n);
  }
  return candidate;
}

LoadedPrefs load_prefs_file(const fs::path& file) {
  try {
    return load_or_recover(file);
  } catch (const std::exception& e) {
    // Out of memory or a file system surprise: the game still starts.
    LoadedPrefs empty;
    empty.note =
        fmt::format("{} could not be loaded ({}), starting empty", name_of(file), e.what());
    return empty;
  }
}

}  // namespace engine
