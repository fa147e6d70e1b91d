/*
 * Runs a Box2D world behind generation-checked handles. Bodies and fixtures sit in slot tables;
 * creating one reuses the last freed slot or appends a new one, and freeing one raises its
 * generation so that old handles stop matching. Each fixture carries its slot index in Box2D's
 * user data, which leads a contact callback back to a handle. Step gathers sensor contacts in the
 * pending lists, then Publish sorts them and swaps them into the lists that callers read.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SlotLookup.h"

namespace hf {

namespace {
constexpr uint32_t kNone = 0xffffffffu;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener {
  struct BodySlot {
    uint32_t generation = 1;
    bool alive = false;
    b2Body* body = nullptr;
    b2RevoluteJoint* pin = nullptr;
    uint64_t userData = 0;
  };
  struct FixtureSlot {
    uint32_t generation = 1;
    bool alive = false;
    b2Fixture* fixture = nullptr;
    uint32_t body = kNone;
    uint64_t userData = 0;
  };

  b2World world;
  b2Body* ground;  // anchor of pinned bodies
  std::vector<BodySlot> bodies;
  std::vector<FixtureSlot> fixtures;
  std::vector<uint32_t> freeBodies, freeFixtures;
  // Box2D reports during Step with the world locked; these are filled then
  // and published, sorted, after it.
  std::vector<Trigger2DEvent> pendingEnters, pendingExits, enters, exits;

  explicit Impl(Vec2 gravity) : world(b2Vec2(gravity.x, gravity.y)) {
    world.SetContactListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    for (auto* v : {&pendingEnters, &pendingExits, &enters, &exits}) v->reserve(16);
  }

  BodySlot* Get(Body2DId id, const char* what) {
    return FindSlot(bodies, id, "PhysicsWorld2D", what, "body");
  }
  FixtureSlot* Get(Fixture2DId id, const char* what) {
    return FindSlot(fixtures, id, "PhysicsWorld2D", what, "fixture");
  }

  // Undoes the +1 from CreateFixture: slot 0 is stored as 1, which leaves 0 to mean no slot.
  // Callers test for 0 first, as it would wrap to 0xffffffff here.
  static uint32_t IndexOf(b2Fixture* f) { return uint32_t(f->GetUserData().pointer - 1); }

  void Record(b2Contact* contact, std::vector<Trigger2DEvent>& out) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    if (a->GetUserData().pointer == 0 || b->GetUserData().pointer == 0) return;
    // The sensor goes first. At least one side is a sensor by now, so if a is not, b is; when both
    // are, the pair is recorded once with fixture A as the trigger.
    if (!a->IsSensor()) std::swap(a, b);
    const uint32_t ia = IndexOf(a), ib = IndexOf(b);
    out.push_back({{ia, fixtures[ia].generation}, {ib, fixtures[ib].generation}});
  }
  void BeginContact(b2Contact* contact) override { Record(contact, pendingEnters); }
  void EndContact(b2Contact* contact) override {
    // Also called while a fixture is being destroyed; that is no exit.
    if (destroying) return;
    Record(contact, pendingExits);
  }
  // Held true while a fixture or body is removed, since Box2D then calls EndContact for contacts
  // that still touch. In DestroyBody the slots are already freed at that point, so Record would
  // pair an index with a generation not yet handed out.
  bool destroying = false;

  void Publish() {
    // Sorts by trigger index, then other index, so the result does not depend on the order of
    // Box2D's callbacks: (3,1), (2,7), (2,4) become (2,4), (2,7), (3,1).
    auto order = [](const Trigger2DEvent& x, const Trigger2DEvent& y) {
      return std::pair(x.trigger.index, x.other.index) < std::pair(y.trigger.index, y.other.index);
    };
    std::sort(pendingEnters.begin(), pendingEnters.end(), order);
    std::sort(pendingExits.begin(), pendingExits.end(), order);
    enters.swap(pendingEnters);
    exits.swap(pendingExits);
    pendingEnters.clear();
    pendingExits.clear();
  }

  void FreeFixture(uint32_t index) {
    FixtureSlot& f = fixtures[index];
    f.alive = false;
    f.fixture = nullptr;
    // A handle {5, 1} stops matching here; the next fixture put in slot 5 gets {5, 2}.
    ++f.generation;
    freeFixtures.push_back(index);
  }
};

PhysicsWorld2D::PhysicsWorld2D(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld2D::~PhysicsWorld2D() {
  impl_->destroying = true;  // b2World's destructor reports no contacts, but be explicit
}

void PhysicsWorld2D::Step() {
  impl_->world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
  impl_->Publish();
}

Body2DId PhysicsWorld2D::CreateBody(const Body2DDesc& d) {
  Impl& I = *impl_;
  uint32_t index;
  if (!I.freeBodies.empty()) {
    index = I.freeBodies.back();
    I.freeBodies.pop_back();
  } else {
    index = uint32_t(I.bodies.size());
    I.bodies.emplace_back();
  }
  b2BodyDef def;
  def.type = d.type == Body2DType::Static      ? b2_staticBody
             : d.type == Body2DType::Kinematic ? b2_kinematicBody
                                               : b2_dynamicBody;
  def.position.Set(d.position.x, d.position.y);
  def.angle = d.angle * kDeg2Rad;
  def.gravityScale = d.gravityScale;
  def.angularDamping = d.angularDamping;
  def.allowSleep = d.allowSleep;
  // Taken only after emplace_back, which may move the whole table and leave an earlier reference
  // dangling.
  Impl::BodySlot& b = I.bodies[index];
  b.alive = true;
  b.userData = d.userData;
  b.body = I.world.CreateBody(&def);
  b.pin = nullptr;
  if (d.pinned) {
    if (d.type != Body2DType::Dynamic)
      HF_LOG_WARNING("PhysicsWorld2D::CreateBody: only a dynamic body needs a pin; ignored");
    else {
      b2RevoluteJointDef jd;
      // The hinge sits at the body's origin, so the body can turn about that point but not travel;
      // fixtures placed off centre swing around it.
      jd.Initialize(I.ground, b.body, def.position);
      b.pin = static_cast<b2RevoluteJoint*>(I.world.CreateJoint(&jd));
    }
  }
  return {index, b.generation};
}

void PhysicsWorld2D::DestroyBody(Body2DId id) {
  Impl& I = *impl_;
  auto* b = I.Get(id, "DestroyBody");
  if (!b) return;
  // Fixture slots are released first, while Box2D's list can still be walked; DestroyBody frees
  // the b2Fixture objects along with the body.
  for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext())
    if (f->GetUserData().pointer) I.FreeFixture(Impl::IndexOf(f));
  I.destroying = true;
  I.world.DestroyBody(b->body);  // also its joints
  I.destroying = false;
  b->body = nullptr;
  b->pin = nullptr;
  b->alive = false;
  ++b->generation;
  I.freeBodies.push_back(id.index);
}

bool PhysicsWorld2D::IsValid(Body2DId id) const {
  // The bounds test has to come before the indexing. Comparing here instead of calling Get means
  // that asking about a dead handle logs nothing.
  return id.index < impl_->bodies.size() && impl_->bodies[id.index].alive &&
         impl_->bodies[id.index].generation == id.generation;
}

Fixture2DId PhysicsWorld2D::CreateFixture(Body2DId body, const Fixture2DDesc& d) {
  Impl& I = *impl_;
  auto* b = I.Get(body, "CreateFixture");
  if (!b) return {};
  uint32_t index;
  if (!I.freeFixtures.empty()) {
    index = I.freeFixtures.back();
    I.freeFixtures.pop_back();
  } else {
    index = uint32_t(I.fixtures.size());
    I.fixtures.emplace_back();
  }
  // Both shapes are declared outside the branches because def holds only a pointer to one until
  // CreateFixture clones it.
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (d.shape == Shape2DType::Box) {
    // SetAsBox takes half extents, so a width of 1 gives 0.5. The floor of 0.001 turns a zero or
    // negative size into a box 0.002 across, since Box2D needs a polygon with area.
    box.SetAsBox(std::max(1e-3f, 0.5f * d.size.x), std::max(1e-3f, 0.5f * d.size.y),
                 b2Vec2(d.center.x, d.center.y), d.angle * kDeg2Rad);
    def.shape = &box;
  } else {
    circle.m_radius = std::max(1e-3f, d.radius);
    circle.m_p.Set(d.center.x, d.center.y);
    def.shape = &circle;
  }
  def.isSensor = d.isTrigger;
  def.density = d.density;
  def.friction = d.friction;
  def.restitution = d.restitution;
  def.userData.pointer = uintptr_t(index) + 1;
  Impl::FixtureSlot& f = I.fixtures[index];
  f.alive = true;
  f.body = body.index;
  f.userData = d.userData;
  f.fixture = b->body->CreateFixture(&def);
  return {index, f.generation};
}

void PhysicsWorld2D::DestroyFixture(Fixture2DId id) {
  Impl& I = *impl_;
  auto* f = I.Get(id, "DestroyFixture");
  if (!f) return;
  I.destroying = true;
  // The slot keeps its body as a bare index without a generation. That holds because destroying a
  // body also frees its fixtures' slots, so a live fixture has a live body.
  I.bodies[f->body].body->DestroyFixture(f->fixture);
  I.destroying = false;
  I.FreeFixture(id.index);
}

bool PhysicsWorld2D::IsValid(Fixture2DId id) const {
  return id.index < impl_->fixtures.size() && impl_->fixtures[id.index].alive &&
         impl_->fixtures[id.index].generation == id.generation;
}

Body2DId PhysicsWorld2D::BodyOf(Fixture2DId id) const {
  auto* f = impl_->Get(id, "BodyOf");
  return f ? Body2DId{f->body, impl_->bodies[f->body].generation} : Body2DId{};
}

uint64_t PhysicsWorld2D::UserData(Fixture2DId id) const {
  auto* f = impl_->Get(id, "UserData");
  return f ? f->userData : 0;
}

Vec2 PhysicsWorld2D::Position(Body2DId id) const {
  auto* b = impl_->Get(id, "Position");
  if (!b) return {};
  const b2Vec2 p = b->body->GetPosition();
  return {p.x, p.y};
}

void PhysicsWorld2D::SetPosition(Body2DId id, Vec2 p) {
  auto* b = impl_->Get(id, "SetPosition");
  // SetTransform replaces the whole pose, so the current angle is passed back unchanged. The body
  // jumps to the new place without sweeping through what lies between.
  if (b) b->body->SetTransform(b2Vec2(p.x, p.y), b->body->GetAngle());
}

float PhysicsWorld2D::Angle(Body2DId id) const {
  auto* b = impl_->Get(id, "Angle");
  return b ? b->body->GetAngle() * kRad2Deg : 0;
}

void PhysicsWorld2D::SetAngle(Body2DId id, float degrees) {
  auto* b = impl_->Get(id, "SetAngle");
  if (b) b->body->SetTransform(b->body->GetPosition(), degrees * kDeg2Rad);
}

Vec2 PhysicsWorld2D::Velocity(Body2DId id) const {
  auto* b = impl_->Get(id, "Velocity");
  if (!b) return {};
  const b2Vec2 v = b->body->GetLinearVelocity();
  return {v.x, v.y};
}

void PhysicsWorld2D::SetVelocity(Body2DId id, Vec2 v) {
  auto* b = impl_->Get(id, "SetVelocity");
  if (b) b->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float PhysicsWorld2D::AngularVelocity(Body2DId id) const {
  auto* b = impl_->Get(id, "AngularVelocity");
  return b ? b->body->GetAngularVelocity() : 0;
}

void PhysicsWorld2D::SetAngularVelocity(Body2DId id, float w) {
  auto* b = impl_->Get(id, "SetAngularVelocity");
  if (b) b->body->SetAngularVelocity(w);
}

bool PhysicsWorld2D::IsAwake(Body2DId id) const {
  auto* b = impl_->Get(id, "IsAwake");
  return b && b->body->IsAwake();
}

void PhysicsWorld2D::Sleep(Body2DId id) {
  auto* b = impl_->Get(id, "Sleep");
  if (b) b->body->SetAwake(false);
}

void PhysicsWorld2D::WakeUp(Body2DId id) {
  auto* b = impl_->Get(id, "WakeUp");
  if (b) b->body->SetAwake(true);
}

void PhysicsWorld2D::SetSleepingAllowed(Body2DId id, bool allowed) {
  auto* b = impl_->Get(id, "SetSleepingAllowed");
  if (b) b->body->SetSleepingAllowed(allowed);
}

std::span<const Trigger2DEvent> PhysicsWorld2D::TriggerEnters() const {
  // The span points into a list that the next Step swaps out, so events needed for longer must be
  // copied.
  return impl_->enters;
}
std::span<const Trigger2DEvent> PhysicsWorld2D::TriggerExits() const {
  return impl_->exits;
}

}  // namespace hf
