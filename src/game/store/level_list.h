#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// A scrolling list of equipment levels seen through a window: the list's
/// parent is the window, the list's children are the levels, one window high.

/// Stacks the levels from the top of the list down, in child order, each one
/// `count`th of the list's height, centred across it.
void stack_levels(engine::GameObject& list, int count);

/// Crops each level's picture to the part inside the window (a vertical fill
/// of the part that shows), so a level scrolls in and out behind the frame.
void crop_to_window(engine::GameObject& list);

}  // namespace game
