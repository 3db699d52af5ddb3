#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/box_geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/letterbox.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/render/sprite_catalog.h"
#include "engine/sdl/shader_warm_up.h"
#include "engine/sdl/sprite_textures.h"
#include "engine/sdl/stretch_cache.h"
#include "engine/sdl/text_textures.h"
#include "engine/sdl/window_drawing.h"

namespace engine {

/// Draws draw lists with SDL's 2D renderer, on a window or on an offscreen
/// picture. The 1280x720 logical frame is scaled uniformly to the output and
/// centred, with black bars on the spare sides; sprites and text are rendered
/// at the output's real pixel size, so they stay sharp at any window size.
///
/// Pictures are rasterised on worker threads ahead of need (Options::threads):
/// prefetch() queues everything a new scene may show, nearest the screen
/// first, and a frame whose on-screen pictures are not all ready is not drawn
/// (present() returns false and the last whole frame stays up). Small
/// pictures a frame needs at once are made on the spot; while waiting, a
/// picture may stand in at another size for a few frames; a frame refused
/// for 1.5 s is drawn with the rest made on the spot. Without workers
/// (offscreen by default) every picture is made when first drawn.
///
/// Drawing rules beyond the draw list's own comments:
///  - a fill cuts the picture in its own space, so a flipped sprite flips its fill too;
///  - radial fills start at the origin side (0 bottom, 1 right, 2 top, 3 left)
///    and sweep clockwise; solids honour fills and rotation as sprites do;
///  - an SVG that is one plain rectangle is drawn as a filled box, never rasterised;
///  - text ignores flips; its outline fades with the text colour's alpha;
///  - a sprite that is not in the catalog, or cannot be read, is a magenta box,
///    reported once on stderr.
///
/// The catalog must outlive the renderer. Use on the thread that made it.
class SdlRenderer final : public Renderer {
 public:
  /// Stretched pictures kept in software: a settled panel's take 2 to 5 MB.
  static constexpr std::size_t kStretchCacheBytes = std::size_t{8} << 20;

  struct Options {
    // About six full-screen pictures at 1280x720 besides those of the frame,
    // which are kept whatever the budget, and a few hundred texts.
    std::size_t sprite_cache_bytes = std::size_t{24} << 20;
    std::size_t text_cache_bytes = std::size_t{8} << 20;
    bool vsync = true;  ///< window only, on the GPU
    /// Window only: automatic draws in software where OpenGL would run on
    /// the CPU anyway (see choose_window_drawing).
    WindowDrawing drawing = WindowDrawing::automatic;
    /// Worker threads that make pictures ahead of need; 0 makes each picture
    /// on the main thread when first drawn (every frame is then whole).
    int raster_threads = 0;
    /// Where rasters are kept between launches; empty keeps nothing.
    std::filesystem::path raster_cache_dir;

    /// A window's: workers on the machine's cores, rasters kept in the
    /// user's cache folder.
    static Options window();
    /// An offscreen picture's (screenshots, tests): every frame drawn whole.
    static Options offscreen() { return {}; }
  };

  /// Where the last present() spent its time, in ms (a frame's breakdown for
  /// the performance probe).
  struct FrameTimes {
    double upload_ms = 0;   ///< finished rasters turned into textures
    double resolve_ms = 0;  ///< pictures looked up, small ones made on the spot
    double text_ms = 0;     ///< texts laid out and rendered
    double wait_ms = 0;     ///< a held frame waiting for the workers
    double draw_ms = 0;     ///< the draw list turned into renderer calls
    double present_ms = 0;  ///< the renderer's flush or the window's present
    double warm_ms = 0;     ///< letting go of the shader warm-up once it is done
    int uploads = 0;
    int texts = 0;
    bool held = false;
  };

  struct Stats {
    std::size_t sprite_loads = 0;  ///< files decoded or rasterised
    std::size_t text_renders = 0;  ///< texts laid out and rendered
    std::size_t sprite_cache_bytes = 0;
    std::size_t text_cache_bytes = 0;
    std::size_t raster_backlog = 0;  ///< pictures asked for and not yet uploaded
  };

  /// On a window made by the app (SDL video initialised). On the GPU, tries
  /// an accelerated renderer, falling back to software; in software, draws
  /// into the window's own pixels and presents them without OpenGL. Throws
  /// std::runtime_error when SDL can make neither.
  static std::unique_ptr<SdlRenderer> for_window(SDL_Window* window, const SpriteCatalog& catalog,
                                                 Options options);
  static std::unique_ptr<SdlRenderer> for_window(SDL_Window* window, const SpriteCatalog& catalog) {
    return for_window(window, catalog, Options::window());
  }

  /// On a w x h picture in memory, drawn in software. Needs no display and no
  /// SDL video subsystem. Throws std::runtime_error when SDL fails.
  static std::unique_ptr<SdlRenderer> offscreen(int w, int h, const SpriteCatalog& catalog, Options options);
  static std::unique_ptr<SdlRenderer> offscreen(int w, int h, const SpriteCatalog& catalog) {
    return offscreen(w, h, catalog, Options::offscreen());
  }
  static std::unique_ptr<SdlRenderer> offscreen(const SpriteCatalog& catalog) {
    return offscreen(kFrameWidth, kFrameHeight, catalog, Options::offscreen());
  }

  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool present(const DrawList& list) override;
  void prefetch(const DrawList& everything) override;

  /// A point in window coordinates (as in SDL mouse events) to the logical
  /// frame (origin top left, y down); nullopt on the bars. Offscreen, the
  /// point is in picture pixels.
  std::optional<Vec2> window_to_frame(int x, int y) const;

  /// Writes the last presented picture. False (with a note on stderr) on
  /// failure or when the GPU draws.
  bool save_png(const std::filesystem::path& file);
  /// The picture drawn into (ARGB8888) when drawing in software, offscreen
  /// or in a window (there, as of the last present); null on the GPU.
  SDL_Surface* surface() const { return target_.get(); }

  SDL_Renderer* sdl_renderer() const { return renderer_.get(); }
  /// Name of the SDL driver in use, e.g. "opengl" or "software".
  std::string driver_name() const;
  Stats stats() const;
  const FrameTimes& last_frame_times() const { return times_; }

 private:
  SdlRenderer(SDL_Window* window, sdl::Surface target, sdl::RendererPtr renderer, const SpriteCatalog& catalog,
              const Options& options);

  /// A draw command's picture, worked out before anything is drawn.
  struct Resolved {
    enum class Kind { skip, texture, flat, missing } kind = Kind::skip;
    const SpriteTextures::Texture* texture = nullptr;
    BoxTransform box;
    SDL_Color flat{};
  };
  /// Fills resolved_ for the list's sprites and asks for what is missing;
  /// false when a picture on screen is not ready.
  bool resolve(const DrawList& list, const Letterbox& box);
  /// Renders the list's texts that are on screen and not ready, until
  /// `until`; false when some are left.
  bool make_texts(const DrawList& list, const Letterbox& lb, std::chrono::steady_clock::time_point until);
  /// Renders texts the scene may show later (prefetch), until `until`.
  void make_texts_ahead(std::chrono::steady_clock::time_point until);
  /// Renders, until `until`, the texts a stand-in stood for in this frame
  /// and the one before; then this frame's become the one before's.
  void make_stood_in(std::chrono::steady_clock::time_point until);
  /// Renders one text, noting how long it took.
  void make_text(const std::string& text, const TextStyle& style);
  /// Whether another text may start before `until`, `made` having been made
  /// in this call: the first one always may while there is time; later ones
  /// only if a text as slow as the recent ones would end in time.
  bool text_fits(std::chrono::steady_clock::time_point until, int made) const;
  bool text_on_screen(const DrawCommand& c, const Letterbox& lb) const;
  static TextStyle text_style(const DrawCommand& c, const Letterbox& lb);
  Resolved resolve_sprite(const DrawCommand& c, const Letterbox& lb, std::size_t order, bool& big_missing,
                          std::vector<std::size_t>& small_missing);
  /// Within the output, or within `margin_screens` screens of it.
  bool on_screen(const BoxTransform& box, float margin_screens = 0) const;
  void draw(const DrawList& list, const Letterbox& lb);
  /// Drawing in software in a window: points target_ at the window's pixels,
  /// which SDL makes anew when the window's size changes.
  void follow_window_pixels();
  void show_blank(const DrawList& list, const Letterbox& lb);

  void draw_sprite(const DrawCommand& c, const Resolved& r);
  /// Whether drawing `c` first covers all of `frame` with opaque pixels (software drawing only).
  bool hides_frame(const DrawCommand& c, const Resolved& res, const SDL_Rect& frame) const;
  void draw_box(const DrawCommand& c, const BoxTransform& box, SDL_Color color);
  /// Offscreen: draws a copy of a readable texture into the picture itself,
  /// with SDL's pixels (SDL's loops for it are slow): an unscaled blend
  /// (untinted at full alpha only of an ABGR raster), or any scaled copy of
  /// a linearly filtered texture. False when the copy is left to SDL.
  /// `picture` names the texture's pixels for the stretch cache (0: none);
  /// `blended` is false for a texture copied with no blend mode.
  bool blend_into_target(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                         std::uint64_t picture = 0, bool blended = true);
  void draw_text(const DrawCommand& c, const Letterbox& box);
  /// On the GPU, gives `t` the filter a copy of its `src` (the whole texture
  /// when null) to `dst` wants (turned copies pass no `dst`): nearest for a
  /// copy at its own size on whole pixels, linear for the rest.
  void filter_for(SDL_Texture* t, const SDL_FRect* dst = nullptr, const SDL_Rect* src = nullptr);
  void draw_missing(const DrawCommand& c, const BoxTransform& box);

  SDL_Window* window_ = nullptr;
  /// Offscreen, the picture itself; in a window drawn in software, a view of
  /// the window's pixels.
  sdl::Surface target_;
  sdl::RendererPtr renderer_;
  const SpriteCatalog& catalog_;
  // Declared after renderer_: textures must go before the renderer does.
  SpriteTextures sprites_;
  TextTextures texts_;
  /// A window's: the driver's shaders made on a worker, let go once done.
  std::unique_ptr<ShaderWarmUp> warm_up_;
  std::unordered_set<std::string> reported_missing_;
  std::vector<Resolved> resolved_;
  /// Scaled copies stretched before they are drawn, those that repeat kept.
  StretchCache stretches_{kStretchCacheBytes};
  /// Texts of the scene that are not needed yet, made in spare time.
  std::deque<std::pair<std::string, TextStyle>> texts_ahead_;
  /// Texts drawn from a stand-in in this frame and in the one before: a size
  /// asked for twice running is made after the frame (a pop-in's passing
  /// sizes are not).
  std::vector<std::pair<std::string, TextStyle>> stood_in_;
  std::vector<std::pair<std::string, TextStyle>> stood_in_before_;
  /// About the slowest recent text's making time, fading with each text.
  std::chrono::steady_clock::duration text_cost_{};
  int out_w_ = 0;
  int out_h_ = 0;
  /// Drawn by a GPU driver, where the texture filter costs per pixel.
  bool gpu_ = false;
  bool shown_once_ = false;
  /// Set by prefetch until the new scene's first whole frame: until then its
  /// texts, too, are made before the frame is shown.
  bool fresh_scene_ = false;
  /// Since when the frame on offer has been refused.
  std::optional<std::chrono::steady_clock::time_point> held_since_;
  bool make_at_once_ = false;
  /// The last frame was ready only after most of a held frame's work, and
  /// left its drawing to this one, which uploads less.
  bool draw_deferred_ = false;
  FrameTimes times_;
};

}  // namespace engine
