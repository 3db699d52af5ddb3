#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/placement.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_handler.h"

namespace engine {

namespace {

constexpr float kMetresPerUnit = 1.0f / PhysicsWorld::kUnitsPerMetre;
// Sensors need no accuracy; Box2D's usual counts are plenty.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A box thinner than this (in metres) is kept at this size: Box2D needs a real polygon.
constexpr float kMinHalfExtent = 0.005f;

b2Vec2 to_b2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
Vec2 from_b2(const b2Vec2& v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

/// A touch as Box2D reported it, kept until the step is over.
struct TouchEvent {
  enum class Kind { begin, stay, end };
  Kind kind;
  std::uint64_t a;
  std::uint64_t b;
  std::string tag_a;
  std::string tag_b;
};

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
  struct Fixture {
    BoxCollider2D* collider;
    b2Fixture* fixture;
    Vec2 half;    ///< half extents in metres, as last given to Box2D
    Vec2 centre;  ///< in the body's frame, metres
  };
  struct Body {
    GameObject* object;
    b2Body* body;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Fixture> fixtures;
    Pose synced;  ///< the object's pose as the body last had it
    float mass = -1;
    bool fresh = true;  ///< a box joined since the last step: its touches need a first look
  };

  b2World world{to_b2(kGravity)};
  std::vector<std::unique_ptr<Body>> bodies;  ///< in the order they joined
  std::unordered_map<std::uint64_t, BoxCollider2D*> colliders;  ///< every living collider that ever joined
  std::unordered_map<std::uint64_t, Rigidbody2D*> rigidbodies;
  std::vector<TouchEvent> events;

  Impl() { world.SetContactListener(this); }

  // ---- Recording: Box2D calls these while it steps (or while a fixture goes away).

  void BeginContact(b2Contact* contact) override { record(TouchEvent::Kind::begin, contact); }
  void EndContact(b2Contact* contact) override { record(TouchEvent::Kind::end, contact); }

  void record(TouchEvent::Kind kind, b2Contact* contact) {
    const auto a = contact->GetFixtureA()->GetUserData().pointer;
    const auto b = contact->GetFixtureB()->GetUserData().pointer;
    events.push_back({kind, a, b, tag_of(a), tag_of(b)});
  }

  std::string tag_of(std::uint64_t id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? std::string() : it->second->game_object().tag();
  }

  // ---- Bodies and fixtures.

  Body* body_of(const GameObject& object) {
    for (auto& b : bodies) {
      if (b->object == &object) return b.get();
    }
    return nullptr;
  }

  Body& ensure_body(GameObject& object) {
    if (Body* existing = body_of(object)) return *existing;
    auto record = std::make_unique<Body>();
    record->object = &object;
    record->synced = world_pose(object);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = to_b2(record->synced.position);
    def.angle = radians(record->synced.rotation);
    def.fixedRotation = true;
    // Bodies moved by their transforms must see every touch: nothing sleeps.
    def.allowSleep = false;
    def.gravityScale = 0;
    record->body = world.CreateBody(&def);
    bodies.push_back(std::move(record));
    return *bodies.back();
  }

  void drop_body_if_unused(Body& record) {
    if (!record.fixtures.empty() || record.rigidbody) return;
    world.DestroyBody(record.body);
    std::erase_if(bodies, [&](const auto& b) { return b.get() == &record; });
  }

  static void box_shape(const BoxCollider2D& c, const Pose& pose, Vec2& half, Vec2& centre) {
    half = {std::max(kMinHalfExtent, std::abs(c.size.x * pose.scale.x) * 0.5f * kMetresPerUnit),
            std::max(kMinHalfExtent, std::abs(c.size.y * pose.scale.y) * 0.5f * kMetresPerUnit)};
    centre = {c.offset.x * pose.scale.x * kMetresPerUnit, c.offset.y * pose.scale.y * kMetresPerUnit};
  }

  void add_fixture(Body& record, BoxCollider2D& c) {
    Fixture f{&c, nullptr, {}, {}};
    box_shape(c, world_pose(*record.object), f.half, f.centre);
    b2PolygonShape shape;
    shape.SetAsBox(f.half.x, f.half.y, {f.centre.x, f.centre.y}, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0;
    def.userData.pointer = static_cast<uintptr_t>(c.link_.id());
    f.fixture = record.body->CreateFixture(&def);
    record.fixtures.push_back(f);
    record.fresh = true;
    apply_mass(record);
  }

  /// Box2D forgets a body's mass when fixtures change; ours comes from the rigidbody.
  void apply_mass(Body& record) {
    b2MassData data;
    data.mass = record.rigidbody ? std::max(record.rigidbody->mass, 1e-4f) : 1.0f;
    data.center = {0, 0};
    data.I = 0;
    record.body->SetMassData(&data);
    record.mass = data.mass;
  }

  // ---- Before the step: bodies follow the scene.

  /// True when the body had to move to its object's transform.
  bool follow_transform(Body& record) {
    const Pose pose = world_pose(*record.object);
    bool reshaped = false;
    for (auto& f : record.fixtures) {
      Vec2 half, centre;
      box_shape(*f.collider, pose, half, centre);
      if (half == f.half && centre == f.centre) continue;
      // Box2D allows editing a fixture's shape in place when the vertex count stays.
      static_cast<b2PolygonShape*>(f.fixture->GetShape())->SetAsBox(half.x, half.y, {centre.x, centre.y}, 0);
      f.half = half;
      f.centre = centre;
      reshaped = true;
    }
    if (pose == record.synced && !reshaped) return false;
    // Also refreshes the broad-phase boxes, so new touches are found in this step.
    record.body->SetTransform(to_b2(pose.position), radians(pose.rotation));
    record.synced = pose;
    return true;
  }

  void prepare(Body& record) {
    const bool moved = follow_transform(record);
    b2Body& body = *record.body;
    if (Rigidbody2D* rb = record.rigidbody) {
      if (rb->mass != record.mass) apply_mass(record);
      body.SetLinearDamping(std::max(0.0f, rb->linear_drag));
      body.SetGravityScale(rb->gravity_scale);
      if (rb->velocity_pending_) {
        body.SetLinearVelocity(to_b2(rb->velocity_));
        rb->velocity_pending_ = false;
      }
      body.ApplyForceToCenter(to_b2(rb->force_), true);
      rb->force_ = {};
    } else {
      // A body that follows its transform is awake only in the steps it
      // moved (or got a new box): Box2D then solves just the bodies that
      // move, and a resting box still meets everything that moves into it.
      body.SetGravityScale(0);
      body.SetAwake(moved || record.fresh);
    }
    record.fresh = false;
  }

  // ---- After the step.

  void write_back(Body& record) {
    Rigidbody2D* rb = record.rigidbody;
    if (!rb) return;
    set_world_position(*record.object, from_b2(record.body->GetPosition()));
    if (!rb->velocity_pending_) rb->velocity_ = from_b2(record.body->GetLinearVelocity());
    record.synced = world_pose(*record.object);
  }

  void record_stays() {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (c->IsTouching()) record(TouchEvent::Kind::stay, c);
    }
  }

  // ---- Delivery, with the world unlocked.

  static void deliver(TouchEvent::Kind kind, GameObject& to, const TriggerContact& contact) {
    // Copy first: a handler may add or remove components of its object.
    std::vector<TriggerHandler*> handlers;
    for (const auto& c : to.components()) {
      auto* h = component_cast<TriggerHandler>(c.get());
      if (!h) continue;
      if (kind != TouchEvent::Kind::end && !c->is_active_and_enabled()) continue;
      handlers.push_back(h);
    }
    for (TriggerHandler* h : handlers) {
      switch (kind) {
        case TouchEvent::Kind::begin:
          h->on_trigger_begin(contact);
          break;
        case TouchEvent::Kind::stay:
          h->on_trigger_stay(contact);
          break;
        case TouchEvent::Kind::end:
          h->on_trigger_end(contact);
          break;
      }
    }
  }

  BoxCollider2D* living(std::uint64_t id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second;
  }

  void deliver_side(const TouchEvent& e, bool a_side) {
    BoxCollider2D* own = living(a_side ? e.a : e.b);
    BoxCollider2D* other = living(a_side ? e.b : e.a);
    if (!own) return;
    const TriggerContact contact{other ? &other->game_object() : nullptr, a_side ? e.tag_b : e.tag_a, own};
    deliver(e.kind, own->game_object(), contact);
  }

  /// A begin or a stay whose box left the world before its turn came (a
  /// handler switched it off) is dropped; its end follows.
  bool still_touching(const TouchEvent& e) const {
    if (e.kind == TouchEvent::Kind::end) return true;
    const BoxCollider2D* a = living(e.a);
    const BoxCollider2D* b = living(e.b);
    return a && b && a->in_world() && b->in_world();
  }

  void dispatch() {
    // Handlers may switch boxes off, which records their ends at the back:
    // those are delivered in this same pass.
    for (std::size_t i = 0; i < events.size(); ++i) {
      const TouchEvent e = events[i];
      if (!still_touching(e)) continue;
      // Both objects hear the touch, even when the first one's handler switches a box off.
      deliver_side(e, true);
      deliver_side(e, false);
    }
    events.clear();
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [id, c] : impl_->colliders) {
    c->link_.set_world(nullptr);
    c->in_world_ = false;
  }
  for (auto& [id, rb] : impl_->rigidbodies) {
    rb->link_.set_world(nullptr);
    rb->in_world_ = false;
  }
  // The b2World goes last; no listener call reaches the components now.
  impl_->world.SetContactListener(nullptr);
}

void PhysicsWorld::add(BoxCollider2D& collider) {
  if (collider.in_world_) return;
  impl_->colliders[collider.link_.id()] = &collider;
  collider.link_.set_world(this);
  Impl::Body& record = impl_->ensure_body(collider.game_object());
  impl_->add_fixture(record, collider);
  collider.in_world_ = true;
}

void PhysicsWorld::remove(BoxCollider2D& collider) {
  if (!collider.in_world_) return;
  collider.in_world_ = false;
  Impl::Body* record = impl_->body_of(collider.game_object());
  if (!record) return;
  auto it = std::find_if(record->fixtures.begin(), record->fixtures.end(),
                         [&](const Impl::Fixture& f) { return f.collider == &collider; });
  if (it != record->fixtures.end()) {
    b2Fixture* fixture = it->fixture;
    record->fixtures.erase(it);
    // Box2D reports the end of every touch of this fixture now.
    record->body->DestroyFixture(fixture);
  }
  if (record->fixtures.empty() && !record->rigidbody) {
    impl_->drop_body_if_unused(*record);
  } else {
    impl_->apply_mass(*record);
  }
}

void PhysicsWorld::forget(BoxCollider2D& collider) {
  remove(collider);
  impl_->colliders.erase(collider.link_.id());
  collider.link_.set_world(nullptr);
}

void PhysicsWorld::add(Rigidbody2D& body) {
  if (body.in_world_) return;
  impl_->rigidbodies[body.link_.id()] = &body;
  body.link_.set_world(this);
  Impl::Body& record = impl_->ensure_body(body.game_object());
  record.rigidbody = &body;
  record.body->SetLinearVelocity(to_b2(body.velocity_));
  impl_->apply_mass(record);
  body.in_world_ = true;
}

void PhysicsWorld::remove(Rigidbody2D& body) {
  if (!body.in_world_) return;
  body.in_world_ = false;
  Impl::Body* record = impl_->body_of(body.game_object());
  if (!record || record->rigidbody != &body) return;
  record->rigidbody = nullptr;
  record->body->SetLinearVelocity({0, 0});
  if (record->fixtures.empty()) {
    impl_->drop_body_if_unused(*record);
  } else {
    impl_->apply_mass(*record);
  }
}

void PhysicsWorld::forget(Rigidbody2D& body) {
  remove(body);
  impl_->rigidbodies.erase(body.link_.id());
  body.link_.set_world(nullptr);
}

void PhysicsWorld::step(float seconds) {
  for (auto& record : impl_->bodies) impl_->prepare(*record);
  impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
  for (auto& record : impl_->bodies) impl_->write_back(*record);
  impl_->record_stays();
  impl_->dispatch();
}

std::size_t PhysicsWorld::body_count() const { return impl_->bodies.size(); }

}  // namespace engine
