#pragma once

namespace engine {

class TypeRegistry;

/// Registers the engine's own components (Image, Text, Button, Slider,
/// Scrollbar, EventTrigger, Canvas, Camera, SoundSource, Animator, Rigidbody2D,
/// BoxCollider2D).
void register_builtin_types(TypeRegistry& types);

}  // namespace engine
