#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <SDL_image.h>
#include <fmt/core.h>

#include "engine/render/box_geometry.h"
#include "engine/sdl/readable_texture.h"
#include "engine/sdl/scaled_blend.h"
#include "engine/sdl/shader_warm_up.h"
#include "engine/sdl/surface_blend.h"
#include "engine/sdl/user_cache_dir.h"

namespace engine {
namespace {

constexpr SDL_Color kMissingColor{255, 0, 255, 255};
using Clock = std::chrono::steady_clock;
// Finished rasters turned into textures per frame: about a third of a frame
// while a frame is held or a new scene waits, less on a frame that is drawn
// (its drawing takes the rest).
constexpr auto kUploadBudget = std::chrono::microseconds(5000);
constexpr auto kShownUploadBudget = std::chrono::microseconds(2000);
// All a held frame does (uploads, texts, waiting for the workers) fits in
// this: it shows nothing, and the loop goes on to the next frame.
constexpr auto kHeldFrameBudget = std::chrono::microseconds(10000);
// A picture this small (in texels) is made at once when a frame needs it,
// within this much time per frame: cheaper than holding the frame.
constexpr int kMakeAtOnceArea = 128 * 128;
constexpr auto kMakeAtOnceBudget = std::chrono::microseconds(3000);
// Texts made per frame while a new scene waits, and after a frame for texts
// the scene may show later.
constexpr auto kTextBudget = std::chrono::microseconds(6000);
constexpr auto kTextAheadBudget = std::chrono::microseconds(1500);
// Overlap with the output, in pixels, below which a picture counts as off screen.
constexpr float kEdgeSlack = 0.5f;
// Below this difference from its texture a copy's size is taken as the texture's.
constexpr float kSnapTexels = 0.05f;
// A frame held this long is drawn with its pictures made on the spot.
constexpr auto kLongestHold = std::chrono::milliseconds(1500);
// How far off screen, in screens, a picture is kept ready for a pan or a slide.
constexpr float kNearScreens = 1.0f;
// A held frame waits for the workers only with at least this much of its
// budget left: a wake-up from a shorter wait often comes a scheduler tick late.
constexpr auto kShortestWait = std::chrono::microseconds(1000);
// A frame ready only after this long on uploads, texts and waiting (a new
// scene's, or one held for a picture) leaves its drawing to the next frame
// rather than make a long one.
constexpr auto kHeldWorkBeforeDraw = std::chrono::microseconds(6000);

/// Adds the time from its making to its end to a frame's phase.
class PhaseTimer {
 public:
  explicit PhaseTimer(double& into) : into_(into), start_(Clock::now()) {}
  ~PhaseTimer() { into_ += std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  double& into_;
  Clock::time_point start_;
};

std::runtime_error sdl_failure(const char* what) {
  return std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// The command's box in output pixels.
BoxTransform output_box(const DrawCommand& c, const Letterbox& lb) {
  return {lb.to_output({c.center_x, c.center_y}), c.width * lb.scale, c.height * lb.scale, c.angle_deg};
}

/// Shrinks the box to the picture's aspect, keeping its centre and flips.
void fit_aspect(BoxTransform& box, std::pair<int, int> natural) {
  const float w = std::abs(box.width), h = std::abs(box.height);
  const float aspect = static_cast<float>(natural.first) / static_cast<float>(natural.second);
  const float fitted_w = std::min(w, h * aspect), fitted_h = std::min(h, w / aspect);
  box.width = std::copysign(fitted_w, box.width);
  box.height = std::copysign(fitted_h, box.height);
}

bool is_opaque_white(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

/// A raster made for this box is copied at its own size: a hair's width of
/// difference would send a software renderer down its scaling path.
SDL_FRect snapped(SDL_FRect dst, const SDL_Rect& src) {
  auto snap = [](float& side, int texels) {
    if (std::abs(side - static_cast<float>(texels)) < kSnapTexels) side = static_cast<float>(texels);
  };
  snap(dst.w, src.w);
  snap(dst.h, src.h);
  return dst;
}

/// An opaque picture drawn untinted at full alpha: a copy shows the same as a blend.
bool copied_whole(SDL_Color color, const SpriteTextures::Texture& t) { return t.opaque && is_opaque_white(color); }

bool too_small(const BoxTransform& box) { return std::abs(box.width) < 0.01f || std::abs(box.height) < 0.01f; }

SDL_Vertex vertex(Vec2 at, SDL_Color color, Vec2 uv) { return {{at.x, at.y}, color, {uv.x, uv.y}}; }

/// Draws the fill's kept part of the box as triangles, textured or flat.
void draw_geometry(SDL_Renderer* r, SDL_Texture* texture, const BoxTransform& box, const DrawCommand& c,
                   SDL_Color color) {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  if (c.fill_method == FillMethod::radial360) {
    const std::vector<Vec2> fan = radial_fan(c.fill_amount, c.fill_origin);
    for (Vec2 p : fan) vertices.push_back(vertex(box.map(p), color, p));
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  } else {
    const FillRect cut = linear_fill(c.fill_method, c.fill_amount, c.fill_origin);
    if (cut.empty()) return;
    for (Vec2 p : {Vec2{cut.x0, cut.y0}, Vec2{cut.x1, cut.y0}, Vec2{cut.x1, cut.y1}, Vec2{cut.x0, cut.y1}})
      vertices.push_back(vertex(box.map(p), color, p));
    indices = {0, 1, 2, 0, 2, 3};
  }
  if (indices.empty()) return;
  SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace

SdlRenderer::Options SdlRenderer::Options::window() {
  Options o;
  o.raster_threads = RasterWorkers::default_threads();
  if (const auto dir = user_cache_dir(); !dir.empty()) o.raster_cache_dir = dir / "rasters";
  return o;
}

SdlRenderer::SdlRenderer(SDL_Window* window, sdl::Surface target, sdl::RendererPtr renderer,
                         const SpriteCatalog& catalog, const Options& options)
    : window_(window),
      target_(std::move(target)),
      renderer_(std::move(renderer)),
      catalog_(catalog),
      sprites_(renderer_.get(), SpriteTextures::Setup{options.sprite_cache_bytes, options.raster_threads,
                                                      options.raster_cache_dir}),
      texts_(renderer_.get(), options.text_cache_bytes) {
  gpu_ = !sdl::is_software(renderer_.get());
  if (window_) warm_up_ = std::make_unique<ShaderWarmUp>(window_, renderer_.get());
  // PNG support may be a plug-in; loading it up front keeps the first frame
  // smooth and the workers from racing to load it. IMG_Quit is left to the
  // app: SDL_image does not count its users.
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::for_window(SDL_Window* window, const SpriteCatalog& catalog,
                                                     Options options) {
  if (!window) throw std::invalid_argument("SdlRenderer::for_window needs a window");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Software frames go to the window as they are (shared memory on X11);
  // SDL would otherwise pass them through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  WindowDrawing drawing = options.drawing;
  if (drawing == WindowDrawing::automatic) drawing = choose_window_drawing(probe_graphics(window));
  Uint32 gpu_flags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) gpu_flags |= SDL_RENDERER_PRESENTVSYNC;
  sdl::RendererPtr renderer;
  if (drawing == WindowDrawing::gpu) {
    renderer.reset(SDL_CreateRenderer(window, -1, gpu_flags));
    if (!renderer) fmt::print(stderr, "render: no accelerated renderer ({}), drawing in software\n", SDL_GetError());
  }
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!renderer && drawing != WindowDrawing::gpu) {
    // A video driver without pixels of its own for a window (Wayland in
    // SDL 2): OpenGL it is, whatever rasterises it.
    fmt::print(stderr, "render: cannot draw into the window ({}), trying the GPU\n", SDL_GetError());
    renderer.reset(SDL_CreateRenderer(window, -1, gpu_flags));
  }
  if (!renderer) throw sdl_failure("cannot create a renderer for the window");
  auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, std::move(renderer), catalog, options));
  made->follow_window_pixels();
  return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int w, int h, const SpriteCatalog& catalog, Options options) {
  if (w <= 0 || h <= 0) throw std::invalid_argument("SdlRenderer::offscreen needs a positive size");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) throw sdl_failure("cannot create the offscreen picture");
  // The software renderer draws straight into the surface: no window, no video driver.
  sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  if (!renderer) throw sdl_failure("cannot create the offscreen renderer");
  return std::unique_ptr<SdlRenderer>(
      new SdlRenderer(nullptr, std::move(target), std::move(renderer), catalog, options));
}

bool SdlRenderer::on_screen(const BoxTransform& box, float margin_screens) const {
  // The turned box's bounds; a box that only touches the edge shows nothing.
  const float turn = box.angle_deg * std::numbers::pi_v<float> / 180.0f;
  const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
  const float w = std::abs(box.width), h = std::abs(box.height);
  const float ex = (w * c + h * s) * 0.5f - kEdgeSlack, ey = (w * s + h * c) * 0.5f - kEdgeSlack;
  const float mx = margin_screens * static_cast<float>(out_w_), my = margin_screens * static_cast<float>(out_h_);
  return box.center.x + ex > -mx && box.center.x - ex < static_cast<float>(out_w_) + mx && box.center.y + ey > -my &&
         box.center.y - ey < static_cast<float>(out_h_) + my;
}

SdlRenderer::Resolved SdlRenderer::resolve_sprite(const DrawCommand& c, const Letterbox& lb, std::size_t order,
                                                  bool& big_missing, std::vector<std::size_t>& small_missing) {
  Resolved r;
  const SpriteEntry* entry = catalog_.find(c.sprite);
  r.box = output_box(c, lb);
  if (!entry) {
    r.kind = Resolved::Kind::missing;
    return r;
  }
  const SDL_Color color = sdl::to_sdl(c.color);
  if (color.a == 0) return r;
  if (c.preserve_aspect && entry->natural_size) fit_aspect(r.box, *entry->natural_size);
  if (too_small(r.box)) return r;
  if (entry->flat_color) {
    const Color f = *entry->flat_color;
    r.kind = Resolved::Kind::flat;
    r.flat = sdl::to_sdl({c.color.r * f.r, c.color.g * f.g, c.color.b * f.b, c.color.a * f.a});
    return r;
  }
  const float w = r.box.width, h = r.box.height;
  if (!on_screen(r.box)) {
    // Not drawn this frame. Near the screen (the next stretch of a pan, the
    // view beside this one) it is kept, or made in the background; farther
    // pictures may be let go and are made again as they come near.
    if (on_screen(r.box, kNearScreens) && !sprites_.find(*entry, w, h) && !sprites_.failed(*entry))
      sprites_.request(*entry, w, h, SpriteTextures::Urgency::soon, -1);
    return r;
  }
  if ((r.texture = sprites_.find(*entry, w, h))) {
    r.kind = Resolved::Kind::texture;
    return r;
  }
  if (sprites_.failed(*entry)) {
    r.kind = Resolved::Kind::missing;
    return r;
  }
  if (!sprites_.async()) {
    r.texture = sprites_.make_now(*entry, w, h);
    r.kind = r.texture ? Resolved::Kind::texture : Resolved::Kind::missing;
    return r;
  }
  if (make_at_once_) {
    r.texture = sprites_.make_now(*entry, w, h);
    r.kind = r.texture ? Resolved::Kind::texture : Resolved::Kind::missing;
    return r;
  }
  sprites_.request(*entry, w, h, SpriteTextures::Urgency::now, static_cast<double>(order));
  if ((r.texture = sprites_.stand_in(*entry, w, h))) {
    r.kind = Resolved::Kind::texture;
    return r;
  }
  const RasterPlan plan = SpriteTextures::plan_for(*entry, w, h);
  if (plan.w * plan.h <= kMakeAtOnceArea) {
    small_missing.push_back(order);
  } else {
    big_missing = true;
  }
  return r;
}

bool SdlRenderer::resolve(const DrawList& list, const Letterbox& lb) {
  sprites_.begin_frame();
  resolved_.assign(list.commands.size(), Resolved{});
  bool big_missing = false;
  std::vector<std::size_t> small_missing;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind == DrawCommand::Kind::sprite) resolved_[i] = resolve_sprite(c, lb, i, big_missing, small_missing);
  }
  if (big_missing) return false;
  // Only small pictures are missing: make them here rather than hold a frame
  // (a heart or a switch the game has just put up), within a budget.
  const auto until = Clock::now() + kMakeAtOnceBudget;
  for (std::size_t i : small_missing) {
    if (Clock::now() >= until) return false;
    const DrawCommand& c = list.commands[i];
    Resolved& r = resolved_[i];
    const SpriteEntry* entry = catalog_.find(c.sprite);
    r.texture = sprites_.make_now(*entry, r.box.width, r.box.height);
    r.kind = r.texture ? Resolved::Kind::texture : Resolved::Kind::missing;
  }
  return true;
}

void SdlRenderer::prefetch(const DrawList& everything) {
  // A new scene: the last one's kept stretches would only take memory.
  stretches_.clear();
  if (!sprites_.async()) return;
  sprites_.forget_ahead_requests();
  SDL_GetRendererOutputSize(renderer_.get(), &out_w_, &out_h_);
  const Letterbox lb = Letterbox::fit(out_w_, out_h_);
  fresh_scene_ = true;
  texts_ahead_.clear();
  texts_.new_scene();
  for (const DrawCommand& c : everything.commands) {
    if (c.kind == DrawCommand::Kind::text && !c.text.empty()) texts_ahead_.emplace_back(c.text, text_style(c, lb));
  }
  const Vec2 middle{static_cast<float>(out_w_) / 2, static_cast<float>(out_h_) / 2};
  std::vector<SpriteTextures::Wanted> wanted;
  for (const DrawCommand& c : everything.commands) {
    if (c.kind != DrawCommand::Kind::sprite) continue;
    const SpriteEntry* entry = catalog_.find(c.sprite);
    if (!entry || entry->flat_color) continue;
    BoxTransform box = output_box(c, lb);
    if (c.preserve_aspect && entry->natural_size) fit_aspect(box, *entry->natural_size);
    if (too_small(box) || sprites_.find(*entry, box.width, box.height)) continue;
    // What the first frame shows comes first, then outwards from the screen.
    const Vec2 d = box.center - middle;
    const double order = on_screen(box) ? 0.0 : std::hypot(d.x, d.y);
    wanted.push_back({entry, box.width, box.height, SpriteTextures::Urgency::soon, order});
  }
  sprites_.request_all(wanted);
}

bool SdlRenderer::present(const DrawList& list) {
  SDL_Renderer* r = renderer_.get();
  SDL_GetRendererOutputSize(r, &out_w_, &out_h_);
  const Letterbox lb = Letterbox::fit(out_w_, out_h_);
  const auto start = Clock::now();
  const auto held_until = start + kHeldFrameBudget;
  times_ = {};
  const std::size_t texts_before = texts_.renders();
  auto upload = [&](std::chrono::microseconds budget) {
    PhaseTimer t(times_.upload_ms);
    times_.uploads += sprites_.upload_done(budget);
  };
  auto resolve_all = [&] {
    PhaseTimer t(times_.resolve_ms);
    return resolve(list, lb);
  };
  auto texts = [&](Clock::time_point until) {
    PhaseTimer t(times_.text_ms);
    return make_texts(list, lb, until);
  };
  // A frame that may be held (a new scene, or the last one was) has time for
  // uploads; one that is drawn keeps most of its time for drawing.
  const bool may_hold = fresh_scene_ || held_since_.has_value();
  if (warm_up_ && !warm_up_->running() && !may_hold) {
    // Once the driver's shaders are made, on a settled frame (it takes a few
    // ms): the second renderer goes.
    PhaseTimer t(times_.warm_ms);
    warm_up_.reset();
  }
  upload(may_hold && !draw_deferred_ ? kUploadBudget : kShownUploadBudget);
  bool ready = resolve_all();
  // A new scene's first frame waits for its texts as for its pictures, made
  // a budget at a time; later a changed text is made when drawn.
  if (fresh_scene_) ready = texts(start + kTextBudget) && ready;
  const bool ready_at_once = ready;
  if (!ready) {
    // The held frame puts its time to use: the texts it will need, those the
    // scene may need later, then a short wait for the workers.
    if (!fresh_scene_) texts(start + kTextBudget);
    {
      PhaseTimer t(times_.text_ms);
      make_texts_ahead(start + kTextBudget);
    }
    using std::chrono::microseconds;
    if (const auto left = held_until - Clock::now(); left > kShortestWait) {
      PhaseTimer t(times_.wait_ms);
      sprites_.wait_for_done(std::chrono::duration_cast<microseconds>(left));
    }
    if (const auto left = held_until - Clock::now(); left > Clock::duration::zero())
      upload(std::chrono::duration_cast<microseconds>(left));
    ready = resolve_all() && (!fresh_scene_ || texts(start));
  }
  if (!ready && held_since_ && start - *held_since_ > kLongestHold) {
    // The workers are far behind (a huge picture, a starved machine): one
    // long frame now rather than a scene that seems to hang.
    make_at_once_ = true;
    ready = resolve_all() && texts(Clock::time_point::max());
    make_at_once_ = false;
  }
  // Drawing is left to the next frame (its uploads then keep to a drawn
  // frame's budget), where an old picture stays up meanwhile; a frame held
  // too long draws as it can.
  const bool defer = ready && (may_hold || !ready_at_once) && shown_once_ && sprites_.async() &&
                     Clock::now() - start > kHeldWorkBeforeDraw &&
                     (!held_since_ || start - *held_since_ <= kLongestHold);
  draw_deferred_ = defer;
  if (!ready || defer) {
    if (!held_since_) held_since_ = start;
    if (!shown_once_) show_blank(list, lb);
    times_.held = true;
    times_.texts = static_cast<int>(texts_.renders() - texts_before);
    return false;
  }
  held_since_.reset();
  draw(list, lb);
  sprites_.frame_shown();
  shown_once_ = true;
  fresh_scene_ = false;
  {
    PhaseTimer t(times_.text_ms);
    const auto until = Clock::now() + kTextAheadBudget;
    make_stood_in(until);
    make_texts_ahead(until);
  }
  times_.texts = static_cast<int>(texts_.renders() - texts_before);
  return true;
}

bool SdlRenderer::text_on_screen(const DrawCommand& c, const Letterbox& lb) const {
  if (c.angle_deg != 0) return true;
  const Vec2 center = lb.to_output({c.center_x, c.center_y});
  const float font = c.font_size * lb.scale;
  // Wrapped text stays within its box's width; lines may run below it.
  const float half_w = c.width != 0 ? std::abs(c.width) * lb.scale * 0.5f : static_cast<float>(out_w_);
  const float half_h = std::abs(c.height) * lb.scale * 0.5f + 4 * font;
  return center.x + half_w > 0 && center.x - half_w < static_cast<float>(out_w_) && center.y + half_h > 0 &&
         center.y - half_h < static_cast<float>(out_h_);
}

TextStyle SdlRenderer::text_style(const DrawCommand& c, const Letterbox& lb) {
  TextStyle style;
  style.font_px = static_cast<int>(std::lround(c.font_size * lb.scale));
  style.bold = c.bold;
  style.outlined = c.outline.a > 0;
  style.wrap_px = static_cast<int>(std::floor(std::abs(c.width) * lb.scale));
  style.align = c.align;
  return style;
}

void SdlRenderer::make_text(const std::string& text, const TextStyle& style) {
  const auto began = Clock::now();
  texts_.get(text, style);
  text_cost_ = std::max(Clock::now() - began, text_cost_ * 7 / 8);
}

bool SdlRenderer::text_fits(Clock::time_point until, int made) const {
  const auto now = Clock::now();
  // A long paragraph takes several ms: one started near the end of the budget
  // would carry the frame past it.
  return now < until && (made == 0 || now + text_cost_ < until);
}

bool SdlRenderer::make_texts(const DrawList& list, const Letterbox& lb, Clock::time_point until) {
  int made = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind != DrawCommand::Kind::text || c.text.empty() || c.color.a <= 0 || !text_on_screen(c, lb)) continue;
    const TextStyle style = text_style(c, lb);
    if (texts_.ready(c.text, style)) continue;
    if (!text_fits(until, made)) return false;
    make_text(c.text, style);
    ++made;
  }
  return true;
}

void SdlRenderer::make_texts_ahead(Clock::time_point until) {
  int made = 0;
  while (!texts_ahead_.empty() && text_fits(until, made)) {
    const auto& [text, style] = texts_ahead_.front();
    if (!texts_.ready(text, style)) {
      make_text(text, style);
      ++made;
    }
    texts_.keep_for_scene(text, style);
    texts_ahead_.pop_front();
  }
}

void SdlRenderer::make_stood_in(Clock::time_point until) {
  int made = 0;
  for (const auto& wanted : stood_in_) {
    if (std::find(stood_in_before_.begin(), stood_in_before_.end(), wanted) == stood_in_before_.end()) continue;
    const auto& [text, style] = wanted;
    if (texts_.ready(text, style)) continue;
    if (!text_fits(until, made)) break;
    make_text(text, style);
    ++made;
  }
  stood_in_before_.swap(stood_in_);
  stood_in_.clear();
}

void SdlRenderer::show_blank(const DrawList& list, const Letterbox& lb) {
  // Only the background colour, until the first frame's pictures are ready.
  DrawList blank;
  blank.clear_color = list.clear_color;
  draw(blank, lb);
  shown_once_ = true;
}

void SdlRenderer::follow_window_pixels() {
  SDL_RendererInfo info{};
  if (!window_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return;
  SDL_Surface* pixels = SDL_GetWindowSurface(window_);
  // Our loops read and write ARGB8888; XRGB has the same layout, its spare
  // byte unseen.
  const bool argb_layout = pixels && pixels->format->BytesPerPixel == 4 && pixels->format->Rmask == 0x00FF0000 &&
                           pixels->format->Gmask == 0x0000FF00 && pixels->format->Bmask == 0x000000FF;
  if (!argb_layout) {
    target_.reset();
    return;
  }
  if (target_ && target_->pixels == pixels->pixels && target_->w == pixels->w && target_->h == pixels->h &&
      target_->pitch == pixels->pitch) {
    return;
  }
  target_.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32, pixels->pitch,
                                                   SDL_PIXELFORMAT_ARGB8888));
}

void SdlRenderer::draw(const DrawList& list, const Letterbox& lb) {
  SDL_Renderer* r = renderer_.get();
  std::optional<PhaseTimer> drawing(std::in_place, times_.draw_ms);
  follow_window_pixels();
  stretches_.begin_frame();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const Letterbox::PixelRect f = lb.scale > 0 ? lb.frame_rect() : Letterbox::PixelRect{};
  // The frame's own fill covers all but the bars: clearing the whole
  // output under it as well would write every pixel twice.
  if (f.x > 0 || f.y > 0 || f.x + f.w < out_w_ || f.y + f.h < out_h_) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  if (lb.scale > 0) {
    const SDL_Rect frame{f.x, f.y, f.w, f.h};
    // A scene's opaque backdrop drawn first hides the frame's colour: filling
    // under it would write every pixel twice.
    if (list.commands.empty() || !hides_frame(list.commands[0], resolved_[0], frame)) {
      const SDL_Color clear = sdl::to_sdl(list.clear_color);
      SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderFillRect(r, &frame);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Keeps oversized sprites off the bars.
    if (f.w < out_w_ || f.h < out_h_) SDL_RenderSetClipRect(r, &frame);

    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      switch (c.kind) {
        case DrawCommand::Kind::sprite: draw_sprite(c, resolved_[i]); break;
        case DrawCommand::Kind::solid: draw_box(c, output_box(c, lb), sdl::to_sdl(c.color)); break;
        case DrawCommand::Kind::text: draw_text(c, lb); break;
      }
    }
  }
  drawing.reset();
  PhaseTimer presenting(times_.present_ms);
  if (window_)
    SDL_RenderPresent(r);
  else
    SDL_RenderFlush(r);  // everything queued lands in the surface
}

void SdlRenderer::draw_sprite(const DrawCommand& c, const Resolved& res) {
  switch (res.kind) {
    case Resolved::Kind::skip: return;
    case Resolved::Kind::missing:
      if (catalog_.find(c.sprite) == nullptr && reported_missing_.insert(c.sprite).second)
        fmt::print(stderr, "render: no sprite named \"{}\"\n", c.sprite);
      draw_missing(c, res.box);
      return;
    case Resolved::Kind::flat: draw_box(c, res.box, res.flat); return;
    case Resolved::Kind::texture: break;
  }
  const SDL_Color color = sdl::to_sdl(c.color);
  const BoxTransform& box = res.box;
  SDL_Texture* t = res.texture->texture.get();
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

  if (c.fill_method == FillMethod::radial360) {
    // Vertex colours tint geometry; the texture's own tint stays neutral so
    // the colour is not applied twice.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    filter_for(t);
    draw_geometry(renderer_.get(), t, box, c, color);
    return;
  }
  const CopyPlacement p =
      place_copy(box, linear_fill(c.fill_method, c.fill_amount, c.fill_origin), res.texture->w, res.texture->h);
  if (p.src_w <= 0 || p.src_h <= 0) return;
  const SDL_Rect src{p.src_x, p.src_y, p.src_w, p.src_h};
  SDL_FRect dst{p.dst_x, p.dst_y, p.dst_w, p.dst_h};
  if (c.angle_deg == 0 && !p.flip_h && !p.flip_v) {
    dst = snapped(dst, src);
    // An opaque picture drawn untinted looks the same copied as blended, and
    // a copy costs a software renderer a fraction (a backdrop is most of a
    // frame). Rotated and flipped copies keep blending: their spare corners
    // are transparent.
    const bool copied = copied_whole(color, *res.texture);
    if (copied) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    if (blend_into_target(res.texture->texture.get(), src, dst, color, res.texture->serial, !copied)) return;
    filter_for(t, &dst, &src);
    SDL_RenderCopyF(renderer_.get(), t, &src, &dst);
    return;
  }
  const SDL_FPoint pivot{p.pivot_x, p.pivot_y};
  const int flip = (p.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (p.flip_v ? SDL_FLIP_VERTICAL : 0);
  filter_for(t);
  SDL_RenderCopyExF(renderer_.get(), t, &src, &dst, c.angle_deg, &pivot, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::hides_frame(const DrawCommand& c, const Resolved& res, const SDL_Rect& frame) const {
  if (!target_ || c.kind != DrawCommand::Kind::sprite || res.kind != Resolved::Kind::texture || c.angle_deg != 0 ||
      c.fill_method != FillMethod::none || !copied_whole(sdl::to_sdl(c.color), *res.texture)) {
    return false;
  }
  const CopyPlacement p = place_copy(res.box, linear_fill(c.fill_method, c.fill_amount, c.fill_origin),
                                     res.texture->w, res.texture->h);
  if (p.src_w <= 0 || p.src_h <= 0 || p.flip_h || p.flip_v) return false;
  const SDL_FRect dst = snapped({p.dst_x, p.dst_y, p.dst_w, p.dst_h}, {p.src_x, p.src_y, p.src_w, p.src_h});
  // The pixels a software copy writes: each edge cut toward zero.
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  return x <= frame.x && y <= frame.y && x + static_cast<int>(dst.w) >= frame.x + frame.w &&
         y + static_cast<int>(dst.h) >= frame.y + frame.h;
}

bool SdlRenderer::blend_into_target(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                                    std::uint64_t picture, bool blended) {
  // As the software renderer queues a copy: each edge cut toward zero.
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (!target_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const bool scaled = to.w != src.w || to.h != src.h;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)) {
    return false;
  }
  // So is an untinted blend at full alpha of a picture in the screen's order.
  const bool plain = is_opaque_white(mod);
  if (!scaled && blended && plain && format != SDL_PIXELFORMAT_ABGR8888) return false;
  SDL_ScaleMode filter = SDL_ScaleModeNearest;
  if (scaled && (SDL_GetTextureScaleMode(texture, &filter) != 0 || filter != SDL_ScaleModeLinear)) return false;
  // Our own picture: drawn here, after what is queued before it.
  SDL_RenderFlush(renderer_.get());
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  sdl::Surface view(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format));
  bool done = false;
  if (view) {
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_.get())) SDL_RenderGetClipRect(renderer_.get(), &clip);
    if (scaled) {
      done = blend_scaled_copy({view.get(), picture, src, to, mod, blended}, *target_, clip, stretches_);
    } else if (!blended) {
      copy_pixels(*view, src, *target_, {to.x, to.y}, clip);
      done = true;
    } else if (plain) {
      blend_copy_plain(*view, src, *target_, {to.x, to.y}, clip);
      done = true;
    } else {
      blend_copy(*view, src, *target_, {to.x, to.y}, mod, clip);
      done = true;
    }
  }
  SDL_UnlockTexture(texture);
  return done;
}

void SdlRenderer::draw_box(const DrawCommand& c, const BoxTransform& box, SDL_Color color) {
  if (color.a == 0 || too_small(box)) return;
  if (c.angle_deg != 0 || c.fill_method == FillMethod::radial360) {
    draw_geometry(renderer_.get(), nullptr, box, c, color);
    return;
  }
  const FillRect cut = linear_fill(c.fill_method, c.fill_amount, c.fill_origin);
  if (cut.empty()) return;
  const Vec2 a = box.map({cut.x0, cut.y0}), b = box.map({cut.x1, cut.y1});
  const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  if (target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Our own picture: blended here, after what is queued before it.
    SDL_RenderFlush(renderer_.get());
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_.get())) SDL_RenderGetClipRect(renderer_.get(), &clip);
    blend_fill(*target_, rect, color, clip);
    return;
  }
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_.get(), &rect);
}

void SdlRenderer::draw_missing(const DrawCommand& c, const BoxTransform& box) {
  DrawCommand whole = c;
  whole.fill_method = FillMethod::none;
  draw_box(whole, box, kMissingColor);
}

void SdlRenderer::draw_text(const DrawCommand& c, const Letterbox& lb) {
  const SDL_Color color = sdl::to_sdl(c.color);
  if (color.a == 0 || c.text.empty() || !text_on_screen(c, lb)) return;
  const TextStyle style = text_style(c, lb);
  if (style.font_px < 1) return;
  // Not made at this size yet: where frames follow each other (not in a
  // picture drawn whole), the same text made at a size near it stands in,
  // scaled, unless this is a new scene's first frame.
  const TextTexture* tt = texts_.made(c.text, style);
  float scale = 1;
  if (!tt && sprites_.async() && !fresh_scene_) {
    if (const TextTextures::StandIn near = texts_.stand_in(c.text, style); near.texture) {
      tt = near.texture;
      scale = near.scale;
      stood_in_.emplace_back(c.text, style);
    }
  }
  if (!tt) tt = texts_.get(c.text, style);
  if (!tt) return;

  const Vec2 center = lb.to_output({c.center_x, c.center_y});
  const float box_w = std::abs(c.width) * lb.scale;
  const float tw = static_cast<float>(tt->w) * scale, th = static_cast<float>(tt->h) * scale;
  float x = center.x - tw * 0.5f;
  if (c.align == TextAlign::left) x = center.x - box_w * 0.5f;
  if (c.align == TextAlign::right) x = center.x + box_w * 0.5f - tw;
  float y = c.from_top ? center.y - std::abs(c.height) * lb.scale * 0.5f : center.y - th * 0.5f;
  if (c.angle_deg == 0) {
    // Glyphs were rasterised for the pixel grid; landing between pixels blurs them.
    x = std::round(x);
    y = std::round(y);
  }

  auto blit = [&](SDL_Texture* t, float pad, SDL_Color tint) {
    const SDL_FRect dst{x - pad, y - pad, tw + 2 * pad, th + 2 * pad};
    if (c.angle_deg == 0 && !is_opaque_white(tint)) {
      // Texts are tinted, so SDL would blend them in its slowest loop.
      int w = 0, h = 0;
      if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 && blend_into_target(t, {0, 0, w, h}, dst, tint)) return;
    }
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    if (c.angle_deg == 0) {
      filter_for(t, &dst);
      SDL_RenderCopyF(renderer_.get(), t, nullptr, &dst);
    } else {
      filter_for(t);
      const SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
      SDL_RenderCopyExF(renderer_.get(), t, nullptr, &dst, c.angle_deg, &pivot, SDL_FLIP_NONE);
    }
  };
  if (tt->outline) {
    SDL_Color outline = sdl::to_sdl(c.outline);
    outline.a = static_cast<Uint8>(outline.a * color.a / 255);
    blit(tt->outline.get(), static_cast<float>(tt->outline_px) * scale, outline);
  }
  blit(tt->fill.get(), 0, color);
}

void SdlRenderer::filter_for(SDL_Texture* t, const SDL_FRect* dst, const SDL_Rect* src) {
  if (!gpu_) return;
  // Nearest costs a software driver a fraction of linear's work per pixel
  // (llvmpipe draws the farm with a panel open in 7 to 11% less time).
  int src_w = 0, src_h = 0;
  if (src) {
    src_w = src->w;
    src_h = src->h;
  } else if (dst) {
    SDL_QueryTexture(t, nullptr, nullptr, &src_w, &src_h);
  }
  const bool texel_for_pixel = dst && copies_texel_for_pixel(dst->x, dst->y, dst->w, dst->h, src_w, src_h);
  const SDL_ScaleMode wanted = texel_for_pixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(t, &now) != 0 || now == wanted) return;
  // The filter is the texture's: copies queued with the old one go first.
  SDL_RenderFlush(renderer_.get());
  SDL_SetTextureScaleMode(t, wanted);
}

std::optional<Vec2> SdlRenderer::window_to_frame(int x, int y) const {
  int w = 0, h = 0;
  if (window_)
    SDL_GetWindowSize(window_, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return Letterbox::fit(w, h).to_frame(static_cast<float>(x), static_cast<float>(y));
}

bool SdlRenderer::save_png(const std::filesystem::path& file) {
  if (!target_) {
    fmt::print(stderr, "render: save_png works on pictures drawn in software only\n");
    return false;
  }
  SDL_RenderFlush(renderer_.get());
  if (IMG_SavePNG(target_.get(), file.string().c_str()) != 0) {
    fmt::print(stderr, "render: cannot save {}: {}\n", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

std::string SdlRenderer::driver_name() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return {};
  return info.name;
}

SdlRenderer::Stats SdlRenderer::stats() const {
  return {sprites_.loads(), texts_.renders(), sprites_.bytes_used(), texts_.bytes_used(), sprites_.backlog()};
}

}  // namespace engine
