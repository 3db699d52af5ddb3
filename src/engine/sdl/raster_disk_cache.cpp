/*
 * Keeps rasterised sprites on disk as a fixed header followed by a PNG. The key and a version salt
 * are hashed into the file name, so loading is one lookup; the header and a hash of the decoded
 * pixels then decide whether the content is usable. Storing encodes in memory, writes a temporary
 * file and renames it into place. Loading refreshes a file's modification time, and trimming
 * deletes by that time, oldest first.
 */
#include "engine/sdl/raster_disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/render/content_hash.h"
#include "engine/sdl/file_bytes.h"
#include "engine/sdl/sprite_raster.h"

namespace engine {

namespace {

// Bumped whenever the file layout or the way sprites are rasterised changes.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::array<char, 8> kMagic{'T', 'T', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr const char* kExtension = ".raster";
// A temp file this old belongs to a write that never finished.
constexpr auto kStaleTemp = std::chrono::hours(1);

struct Header {
  std::array<char, 8> magic{};
  std::uint32_t version = 0;
  std::uint32_t width = 0;
  std::uint64_t key = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;  ///< the SDL pixel format the raster was made in
  std::uint64_t pixels = 0;  ///< block_hash of the decoded rows
  std::uint64_t png_bytes = 0;
};
static_assert(sizeof(Header) == 48, "the header is written as it lies in memory");

// Hashes only the visible bytes of each row, four per pixel, because pitch padding may differ
// between the stored surface and the decoded one. Multiplying the running value before mixing in
// the next row makes the order of rows count.
std::uint64_t pixel_hash(const SDL_Surface& s) {
  std::uint64_t h = 0;
  const auto row_bytes = static_cast<std::size_t>(s.w) * 4;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    h = block_hash(row, row_bytes) ^ (h * 0x100000001b3ull);
  }
  return h;
}

/// An SDL stream that appends to a byte vector, for encoding PNGs in memory.
struct VectorStream {
  // The stream keeps a pointer to `out`, which must outlive it; closing frees the stream and
  // leaves the vector.
  static SDL_RWops* open(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) { return static_cast<Sint64>(bytes(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
      // PNG writing only ever asks where it is.
      return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(bytes(c).size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
      const auto* b = static_cast<const std::uint8_t*>(p);
      bytes(c).insert(bytes(c).end(), b, b + size * n);
      return n;
    };
    rw->close = [](SDL_RWops* c) {
      SDL_FreeRW(c);
      return 0;
    };
    return rw;
  }
  static std::vector<std::uint8_t>& bytes(SDL_RWops* c) {
    return *static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1);
  }
};

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  // A new rasteriser may draw the same file differently: its rasters are not ours.
  const SDL_version* image = IMG_Linked_Version();
  // The salt enters the key hash, so after a version change the old files are no longer looked up
  // and stay until trimming removes them.
  version_salt_ = content_hash(fmt::format("v{} img{}.{}.{}", kFormatVersion, image->major, image->minor, image->patch));
}

std::uint64_t RasterDiskCache::key_hash(const Key& key) const {
  const std::string text = fmt::format("{:016x} {} {} {}", key.content, key.plan.bound, key.plan.w, key.plan.h);
  return content_hash(text, version_salt_);
}

std::filesystem::path RasterDiskCache::file_for(const Key& key) const {
  return folder_ / fmt::format("{:016x}{}", key_hash(key), kExtension);
}

sdl::Surface RasterDiskCache::load(const Key& key) const {
  const auto file = file_for(key);
  const std::optional<std::string> read = read_file_bytes(file);
  if (!read || read->empty()) return nullptr;
  const std::string& bytes = *read;
  // A file that fails a check below is deleted, so later lookups do not read and decode it again.
  auto reject = [&] {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return sdl::Surface();
  };
  Header h;
  if (bytes.size() < sizeof h) return reject();
  std::memcpy(&h, bytes.data(), sizeof h);
  // The key inside must match too, and the length must be exact: a 1048-byte file needs a
  // png_bytes of 1000 after the 48-byte header, so a truncated file is refused before decoding.
  if (h.magic != kMagic || h.version != kFormatVersion || h.key != key_hash(key) ||
      h.png_bytes != bytes.size() - sizeof h)
    return reject();
  sdl::Surface s = decode_image(std::string_view(bytes).substr(sizeof h));
  // Decoding may yield another channel order than the raster had; the pixels must be back in the
  // recorded format before hashing, since the hash covers raw bytes.
  if (s && s->format->format != h.format) s.reset(SDL_ConvertSurfaceFormat(s.get(), h.format, 0));
  if (!s || static_cast<std::uint32_t>(s->w) != h.width || static_cast<std::uint32_t>(s->h) != h.height ||
      pixel_hash(*s) != h.pixels)
    return reject();
  // Recently used files are the last to go when the cache is trimmed.
  std::error_code ignored;
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
  return s;
}

void RasterDiskCache::store(const Key& key, const SDL_Surface& surface) const {
  // pixel_hash reads four bytes per pixel, so other depths are not cached.
  if (surface.format->BytesPerPixel != 4) return;
  std::vector<std::uint8_t> png;
  SDL_RWops* rw = VectorStream::open(png);
  if (!rw) return;
  // The surface is only read; SDL_image takes it non-const.
  if (IMG_SavePNG_RW(const_cast<SDL_Surface*>(&surface), rw, 1) != 0 || png.empty()) return;

  Header h;
  h.magic = kMagic;
  h.version = kFormatVersion;
  h.width = static_cast<std::uint32_t>(surface.w);
  h.height = static_cast<std::uint32_t>(surface.h);
  h.format = surface.format->format;
  h.key = key_hash(key);
  h.pixels = pixel_hash(surface);
  h.png_bytes = png.size();

  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  static std::atomic<unsigned> counter{0};
  const auto final_file = file_for(key);
  auto temp = final_file;
  // Process id and counter keep concurrent writers, in this process or another, off each other's
  // temporary file.
  temp += fmt::format(".tmp.{}.{}", static_cast<long>(getpid()), counter++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // The temporary file lies in the same folder, so the rename swaps in the finished file whole and
  // a reader does not meet a half-written one.
  std::filesystem::rename(temp, final_file, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

void RasterDiskCache::trim(std::uintmax_t budget_bytes) const {
  namespace fs = std::filesystem;
  struct File {
    fs::path path;
    fs::file_time_type when;
    std::uintmax_t size;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // A missing folder sets ec at once, leaving nothing to trim; an error midway ends the scan, and
  // trimming goes on with the files found so far.
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code item_ec;
    const auto when = it->last_write_time(item_ec);
    if (item_ec || !it->is_regular_file(item_ec)) continue;
    const std::string name = it->path().filename().string();
    if (name.find(".tmp.") != std::string::npos) {
      if (now - when > kStaleTemp) fs::remove(it->path(), item_ec);
      continue;
    }
    if (it->path().extension() != kExtension) continue;
    const auto size = it->file_size(item_ec);
    if (item_ec) continue;
    files.push_back({it->path(), when, size});
    total += size;
  }
  if (total <= budget_bytes) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.when < b.when; });
  for (const File& f : files) {
    // With a budget of 100 and files of 30, 20 and 70 from oldest to newest, the total of 120
    // falls to 90 after the first removal and the loop stops. A file that cannot be removed stays
    // counted, so newer ones go instead.
    if (total <= budget_bytes) break;
    std::error_code item_ec;
    if (fs::remove(f.path, item_ec)) total -= f.size;
  }
}

}  // namespace engine
