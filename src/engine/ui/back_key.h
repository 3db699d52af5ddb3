#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

/// Marks a control that the back key (Escape, the phone's back button, the
/// pad's east and back buttons) taps. Of the marked controls a finger could
/// tap at this moment (shown, and not covered at their centre), the topmost
/// is tapped; a marked control under a panel or a dimmed backdrop is not, so
/// the key never reaches past what the player sees on top.
class BackKey : public Component {
 public:
  static void describe(TypeBuilder<BackKey>&) {}
};

}  // namespace engine
