#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// How an image is cut by its fill amount (1 = whole picture).
enum class FillMethod { none, horizontal, vertical, radial360 };

enum class TextAlign { left, center, right };

/// One thing to draw, already placed in logical pixels of the 1280x720 frame
/// (origin top left, y down); the back end scales the frame to its output.
/// The scene produces the list each frame; a back end consumes it in order.
struct DrawCommand {
  enum class Kind { sprite, text, solid };

  Kind kind = Kind::sprite;
  std::string sprite;  ///< resource name, e.g. "heart100" or "items_anim/shell1"
  float center_x = 0;  ///< centre of the destination box
  float center_y = 0;
  float width = 0;     ///< size of the box after scaling; may be negative when flipped
  float height = 0;
  float angle_deg = 0; ///< clockwise on screen
  Color color;
  FillMethod fill_method = FillMethod::none;
  float fill_amount = 1;
  int fill_origin = 0;  ///< horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom ... clockwise
  bool preserve_aspect = false;

  std::string text;    ///< UTF-8, may contain '\n'; wrapped to the box width
  float font_size = 24; ///< in screen pixels
  TextAlign align = TextAlign::center;
  bool from_top = false;  ///< the lines start at the box's top edge instead of sitting in its middle
  bool bold = false;
  Color outline{0, 0, 0, 0};  ///< outline colour; alpha 0 draws none
};

/// Everything drawn in one frame, plus the letterbox the game is drawn into.
struct DrawList {
  std::vector<DrawCommand> commands;
  Color clear_color{0, 0, 0, 1};
};

/// A back end that puts a draw list on a window or an offscreen picture.
/// Called on the main thread only.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws one frame, once per frame. A back end that makes its pictures in
  /// the background returns false while some on screen are not ready: the
  /// last whole frame then stays up and the engine holds the scene, so no
  /// half-drawn frame is ever shown and no frame waits for a picture.
  virtual bool present(const DrawList& list) = 0;
  /// Everything a newly built scene may draw, its hidden objects included,
  /// laid out as they stand; called once after each scene load so pictures
  /// can be made before they are needed. Off-screen commands are welcome.
  virtual void prefetch(const DrawList& /*everything*/) {}
};

}  // namespace engine
