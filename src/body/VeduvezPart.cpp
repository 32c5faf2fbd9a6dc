#include "body/VeduvezPart.h"

#include "body/VeduvezBladeContact.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezVehicleContactSink.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezPick.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

float CircleRadius(const engine::CircleCollider& c) {
  const Vec2 s = c.Owner().LossyScale();
  return c.Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

// The support search asks every piece's bounds each step: the exact shape types are told apart by
// their type's one record first (comparing records by name would compare the strings whenever the
// types differ), and only a shape not told apart so pays for the casts.
template <class T>
const T* ExactShape(const engine::Collider& shape) {
  return &typeid(shape) == &typeid(T) ? static_cast<const T*>(&shape) : nullptr;
}

// The circle or box a shape is, exact types first; both null for another kind of shape.
void ShapeKind(const engine::Collider& shape, const engine::CircleCollider*& circle, const engine::BoxCollider*& box) {
  circle = ExactShape<engine::CircleCollider>(shape);
  box = circle ? nullptr : ExactShape<engine::BoxCollider>(shape);
  if (!circle && !box) {
    circle = dynamic_cast<const engine::CircleCollider*>(&shape);
    if (!circle) box = dynamic_cast<const engine::BoxCollider*>(&shape);
  }
}

// One shape as posed now, worked out once for any number of points: the inverse is the one
// WorldToLocal gives, so the points are those TransformPoint and InverseTransformPoint give.
class ShapeNearest {
 public:
  /// An object's pose and its inverse, kept for the next shape of the same object (a rifle's boxes).
  struct Pose {
    const engine::SceneObject* of = nullptr;
    engine::Affine2 toWorld, toLocal;
  };
  ShapeNearest(const engine::Collider& shape, Pose& pose) : shape_(shape) {
    ShapeKind(shape, circle_, box_);
    const engine::SceneObject& obj = shape.Owner();
    if (circle_) {
      centre_ = obj.TransformPoint(circle_->Offset());
      radius_ = CircleRadius(*circle_);
    } else if (box_) {
      if (pose.of != &obj) {
        pose.of = &obj;
        pose.toWorld = obj.LocalToWorld();
        pose.toLocal = pose.toWorld.Inverse();
      }
      toWorld_ = pose.toWorld;
      toLocal_ = pose.toLocal;
      lo_ = box_->Offset() - box_->Size() / 2;
      hi_ = box_->Offset() + box_->Size() / 2;
    }
  }

  Vec2 operator()(Vec2 p) const {
    if (circle_) {
      const Vec2 d = p - centre_;
      if (d.SqrLength() > radius_ * radius_) return centre_ + d * (radius_ / d.Length());
      return p;
    }
    if (box_) {
      Vec2 q = toLocal_.Apply(p);
      if (q.x < lo_.x) q.x = lo_.x;
      else if (q.x > hi_.x) q.x = hi_.x;
      if (q.y < lo_.y) q.y = lo_.y;
      else if (q.y > hi_.y) q.y = hi_.y;
      return toWorld_.Apply(q);
    }
    return shape_.ClosestPoint(p);
  }

 private:
  const engine::Collider& shape_;
  const engine::CircleCollider* circle_ = nullptr;
  const engine::BoxCollider* box_ = nullptr;
  Vec2 centre_, lo_, hi_;
  float radius_ = 0;
  engine::Affine2 toWorld_, toLocal_;
};

// The depth Position() gives, summed from the root down the same way, without working out the pose.
float WorldDepth(const engine::SceneObject& obj) {
  const engine::SceneObject* parent = obj.Parent();
  return parent ? WorldDepth(*parent) + obj.LocalPosition().z : obj.LocalPosition().z;
}

VeduvezBounds ShapeBounds(const engine::Collider& shape) {
  const engine::SceneObject& obj = shape.Owner();
  const float z = WorldDepth(obj);
  const engine::CircleCollider* circle;
  const engine::BoxCollider* box;
  ShapeKind(shape, circle, box);
  if (circle) {
    const float r = CircleRadius(*circle);
    return {Vec3(obj.TransformPoint(circle->Offset()), z), Vec3(r, r, 0.5f)};
  }
  if (box) {
    const Vec2 s = obj.LossyScale();
    const float w = box->Size().x * s.x, h = box->Size().y * s.y;
    const float a = obj.Rotation() * engine::kDeg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    return {Vec3(obj.TransformPoint(box->Offset()), z),
            Vec3((std::fabs(c * w) + std::fabs(sn * h)) / 2, (std::fabs(sn * w) + std::fabs(c * h)) / 2, 0.5f)};
  }
  const engine::Rect r = shape.Bounds();
  return {Vec3(r.center(), z), Vec3(r.width / 2, r.height / 2, 0.5f)};
}

// ShapeBounds' centre and half-height on y alone, by the same sums: one object's pose, scale and turn
// serve every shape on it (worked out once, they are what each TransformPoint would find).
struct SpanY {
  float centre, extent;
};
class ShapeSpanY {
 public:
  static bool TurnedAbove(const engine::SceneObject& obj) {
    for (const engine::SceneObject* p = obj.Parent(); p; p = p->Parent())
      if (p->LocalRotation() != 0) return true;
    return false;
  }

  SpanY operator()(const engine::Collider& shape) {
    const engine::SceneObject& obj = shape.Owner();
    const engine::CircleCollider* circle;
    const engine::BoxCollider* box;
    ShapeKind(shape, circle, box);
    if (!circle && !box) {
      const engine::Rect r = shape.Bounds();
      return {r.center().y, r.height / 2};
    }
    if (of_ != &obj) {
      of_ = &obj;
      toWorld_ = obj.LocalToWorld();
      scale_ = obj.LossyScale();
      turned_ = false;
    }
    if (circle) return {toWorld_.Apply(circle->Offset()).y, circle->Radius() * std::max(std::fabs(scale_.x), std::fabs(scale_.y))};
    if (!turned_) {
      // With nothing turned above it and a unit scale across, the object's own map holds its world
      // turn's cosine and sine (its turn is the world's, up to a zero's sign), times that scale's
      // sign, which the absolute values below take off.
      if (std::fabs(obj.LocalScale().x) == 1 && !TurnedAbove(obj)) {
        const engine::Affine2& own = obj.LocalMatrix();
        cos_ = own.m00;
        sin_ = own.m10;
      } else {
        const float a = obj.Rotation() * engine::kDeg2Rad;
        cos_ = std::cos(a);
        sin_ = std::sin(a);
      }
      turned_ = true;
    }
    const float w = box->Size().x * scale_.x, h = box->Size().y * scale_.y;
    return {toWorld_.Apply(box->Offset()).y, (std::fabs(sin_ * w) + std::fabs(cos_ * h)) / 2};
  }

 private:
  const engine::SceneObject* of_ = nullptr;
  engine::Affine2 toWorld_;
  Vec2 scale_;
  bool turned_ = false;
  float cos_ = 1, sin_ = 0;
};

bool TraceShape(const engine::Collider& shape, Vec2 origin, Vec2 direction, float range, float& distance,
                Vec2& normal) {
  distance = 0;
  normal = -direction;
  const engine::SceneObject& obj = shape.Owner();
  if (auto* circle = dynamic_cast<const engine::CircleCollider*>(&shape)) {
    const Vec2 c = obj.TransformPoint(circle->Offset());
    const float r = CircleRadius(*circle);
    const Vec2 m = origin - c;
    const float k = m.SqrLength() - r * r;
    if (k <= 0) return true;
    const float b = Vec2::Dot(direction, m);
    if (b * b - k < 0) return false;
    const float t = -b - std::sqrt(b * b - k);
    if (t < 0 || t > range) return false;
    distance = t;
    const Vec2 n = origin + direction * t - c;
    if (n.Length() > 1e-5f) normal = n.Normalized();
    return true;
  }
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&shape)) {
    const engine::Affine2 toLocal = obj.WorldToLocal();
    const Vec2 lo = toLocal.Apply(origin), ld = toLocal.ApplyVector(direction);
    const Vec2 rel = lo - box->Offset(), half = box->Size() / 2;
    float tmin = 0, tmax = range;
    bool hasNormal = false;
    Vec2 localNormal;
    const float relc[2] = {rel.x, rel.y}, dc[2] = {ld.x, ld.y}, hc[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
      if (std::fabs(dc[axis]) < 1e-6f) {
        if (relc[axis] < -hc[axis] || relc[axis] > hc[axis]) return false;
        continue;
      }
      const float t1 = (-hc[axis] - relc[axis]) / dc[axis], t2 = (hc[axis] - relc[axis]) / dc[axis];
      const float nearT = std::min(t1, t2), farT = std::max(t1, t2);
      if (nearT > tmin) {
        tmin = nearT;
        const float sign = dc[axis] >= 0 ? -1.0f : 1.0f;
        localNormal = axis == 0 ? Vec2(sign, 0) : Vec2(0, sign);
        hasNormal = true;
      }
      tmax = std::min(tmax, farT);
      if (tmin > tmax) return false;
    }
    distance = tmin;
    if (hasNormal) {
      // Normals go to world by the transpose of the world-to-local matrix.
      const Vec2 n(toLocal.m00 * localNormal.x + toLocal.m10 * localNormal.y,
                   toLocal.m01 * localNormal.x + toLocal.m11 * localNormal.y);
      if (n.Length() > 1e-5f) normal = n.Normalized();
    }
    return true;
  }
  return false;
}

bool Usable(const engine::Collider* c) { return c && c->Enabled(); }

// The contact's impulse: its points' normal impulses, those above 0, summed in point order.
float SummedImpulse(const engine::Collision& collision) {
  float impulse = 0;
  const int n = std::min(collision.pointCount, engine::Collision::kMaxPoints);
  for (int i = 0; i < n; ++i) impulse += std::max(0.0f, collision.points[i].normalImpulse);
  return impulse;
}

}  // namespace

Vec2 VeduvezPart::ClosestPoint(Vec2 p) const {
  Vec2 best;
  ClosestPoints({&p, 1}, {&best, 1});
  return best;
}

void VeduvezPart::ClosestPoints(std::span<const Vec2> points, std::span<Vec2> closest) const {
  const size_t n = std::min(points.size(), closest.size());
  const engine::Collider* main = Collider.Get();
  bool any = false;
  // Nothing here moves an object, so one pose serves all the shapes on it.
  ShapeNearest::Pose pose;
  auto take = [&](const engine::Collider& shape) {
    const ShapeNearest nearest(shape, pose);
    for (size_t i = 0; i < n; ++i) {
      const Vec2 q = nearest(points[i]);
      // The first shape answers outright; a later one only when strictly nearer.
      if (!any || (q - points[i]).SqrLength() < (closest[i] - points[i]).SqrLength()) closest[i] = q;
    }
    any = true;
  };
  if (main) take(*main);
  if (Shapes)
    for (const auto& ref : *Shapes)
      if (const engine::Collider* s = ref.Get(); Usable(s)) take(*s);
  if (any) return;
  const Vec2 own = engine::Component::Owner().Position().xy();
  for (size_t i = 0; i < n; ++i) closest[i] = own;
}

VeduvezBounds VeduvezPart::WorldBounds() const {
  bool any = false;
  VeduvezBounds bounds;
  if (const engine::Collider* main = Collider.Get()) {
    bounds = ShapeBounds(*main);
    any = true;
  }
  if (Shapes)
    for (const auto& ref : *Shapes) {
      const engine::Collider* s = ref.Get();
      if (!Usable(s) || s == Collider.Get()) continue;
      if (any) bounds.Encapsulate(ShapeBounds(*s));
      else bounds = ShapeBounds(*s);
      any = true;
    }
  // A piece without shapes is a zero box at its position.
  return any ? bounds : VeduvezBounds{engine::Component::Owner().Position(), {}};
}

float VeduvezPart::WorldBottom() const {
  // WorldBounds' fold on y: Encapsulate's min, max, centre and half-size in its order.
  ShapeSpanY span;
  bool any = false;
  float centre = 0, extent = 0;
  const engine::Collider* main = Collider.Get();
  if (main) {
    const SpanY s = span(*main);
    centre = s.centre;
    extent = s.extent;
    any = true;
  }
  if (Shapes)
    for (const auto& ref : *Shapes) {
      const engine::Collider* shape = ref.Get();
      if (!Usable(shape) || shape == main) continue;
      const SpanY s = span(*shape);
      if (any) {
        const float lo = std::min(centre - extent, s.centre - s.extent);
        const float hi = std::max(centre + extent, s.centre + s.extent);
        centre = (lo + hi) * 0.5f;
        extent = (hi - lo) * 0.5f;
      } else {
        centre = s.centre;
        extent = s.extent;
      }
      any = true;
    }
  // A piece without shapes is a zero box at its position.
  return any ? centre - extent : engine::Component::Owner().Position().y;
}

bool VeduvezPart::ShapeBoxNear(Vec2 lo, Vec2 hi, float reach) const {
  // Written as a rejection, so a box with NaNs in it is never turned away.
  auto near = [&](const VeduvezBounds& b) {
    const engine::Vec3 bmin = b.Min(), bmax = b.Max();
    return !(bmin.x > hi.x + reach || bmax.x < lo.x - reach || bmin.y > hi.y + reach || bmax.y < lo.y - reach);
  };
  // The shapes WorldBounds grows its box over, each asked alone: the first one near answers.
  bool any = false;
  const engine::Collider* main = Collider.Get();
  if (main) {
    if (near(ShapeBounds(*main))) return true;
    any = true;
  }
  if (Shapes)
    for (const auto& ref : *Shapes) {
      const engine::Collider* s = ref.Get();
      if (!Usable(s) || s == main) continue;
      if (near(ShapeBounds(*s))) return true;
      any = true;
    }
  return !any && near(VeduvezBounds{engine::Component::Owner().Position(), {}});
}

bool VeduvezPart::TraceCurrentPose(Vec2 origin, Vec2 direction, float range, Vec2& point, Vec2& normal) const {
  point = origin;
  normal = -direction;
  if (!engine::Component::Owner().ActiveInHierarchy() || !VeduvezInjuryMath::Finite(origin) || !VeduvezInjuryMath::Finite(direction) ||
      !VeduvezInjuryMath::Finite(range) || range < 0 || direction.SqrLength() < 1e-6f)
    return false;
  direction = direction.Normalized();
  normal = -direction;
  std::vector<const engine::Collider*> candidates;
  if (Shapes) {
    if (Shapes->empty()) return false;
    for (const auto& s : *Shapes) candidates.push_back(s.Get());
  } else {
    candidates.push_back(Collider.Get());
  }
  bool hit = false;
  for (const engine::Collider* c : candidates) {
    if (!c || !c->Enabled() || c->IsTrigger()) continue;
    float d = 0;
    Vec2 n;
    if (TraceShape(*c, origin, direction, range, d, n)) {
      range = d;
      normal = n;
      hit = true;
    }
  }
  if (hit) point = origin + direction * range;
  return hit;
}

void VeduvezPart::SetBattleCollisionLayer(int layer, bool meleePassThrough) {
  SetBattleMeleePassThrough(layer >= 0 && meleePassThrough);
  engine::SceneObject& obj = engine::Component::Owner();
  if (layer < 0) {
    if (battleCollisionLayer_ < 0) return;
    // Someone else may have moved the piece meanwhile: then it stays where it is.
    if (obj.Layer() == battleCollisionLayer_) obj.SetLayer(originalCollisionLayer_);
    battleCollisionLayer_ = -1;
    obj.NoteWatchedChange();
    return;
  }
  if (battleCollisionLayer_ < 0) originalCollisionLayer_ = obj.Layer();
  if (battleCollisionLayer_ != layer) obj.NoteWatchedChange();
  battleCollisionLayer_ = layer;
  if (obj.Layer() != layer) obj.SetLayer(layer);
}

void VeduvezPart::SetBattleMeleePassThrough(bool value) {
  if (value == battleMeleePassThrough_) return;
  battleMeleePassThrough_ = value;
  engine::Component::Owner().NoteWatchedChange();
  // The blades of the body (knife, energy sword, melee weapon) let go and forget their last motion.
  if (VeduvezBody* body = Owner.Get())
    for (const auto& ref : *body->Parts())
      if (VeduvezPart* p = ref.Get())
        for (VeduvezBladeContact* blade : p->OwnerPtr()->GetComponents<VeduvezBladeContact>()) blade->PassThroughChanged();
  if (value) {
    battleTriggerShapes_.clear();
    originalTriggerStates_.clear();
    for (engine::Collider* c : engine::Component::Owner().GetComponents<engine::Collider>()) {
      battleTriggerShapes_.emplace_back(c);
      originalTriggerStates_.push_back(c->IsTrigger());
      c->SetTrigger(true);
    }
  } else {
    for (size_t i = 0; i < battleTriggerShapes_.size(); ++i)
      if (engine::Collider* c = battleTriggerShapes_[i].Get()) c->SetTrigger(originalTriggerStates_[i]);
    battleTriggerShapes_.clear();
    originalTriggerStates_.clear();
  }
}

VeduvezPart::~VeduvezPart() { ++bodyWrites_; }

void VeduvezPart::BodyRef::Reset(engine::RigidBody* body) {
  ref_.Reset(body);
  ++bodyWrites_;
}

VeduvezPart::ContactSample VeduvezPart::MeasureContact(const engine::Collision& collision, Vec2 fallback) {
  ContactSample sample;
  sample.Point = collision.pointCount > 0 ? collision.points[0].point : fallback;
  const int n = std::min(collision.pointCount, engine::Collision::kMaxPoints);
  for (int i = 0; i < n; ++i) {
    const engine::ContactPoint& p = collision.points[i];
    const float approach = std::max(0.0f, -Vec2::Dot(p.relativeVelocity, collision.normal));
    if (approach > sample.Speed) {
      sample.Speed = approach;
      sample.Point = p.point;
    }
  }
  sample.Impulse = SummedImpulse(collision);
  return sample;
}

void VeduvezPart::Contact(const engine::Collision& collision, bool persistent) {
  // Queuing a contact in the vitals changes nothing the report's other callbacks read (the queues are
  // read after the report): such a contact is heard quietly, unless a fitting was told of it.
  const bool told = static_cast<bool>(Touched);
  if (told) TellTouched(collision);
  VeduvezBody* owner = Owner.Get();
  if (!owner) {
    if (!told) engine::ContactReport::Quiet(this);
    return;
  }
  VeduvezCharacterVitals* vitals = owner->Vitals();
  // A person's resting contact adds only its summed impulse, when no blade may claim it: a heap reports
  // all of its contacts again every step. Everything else is measured out of line, so this path stays short.
  if (persistent && vitals && CharacterPartIndex >= 0 && !VeduvezBladeContact::AnyClaims()) {
    if (!told) engine::ContactReport::Quiet(this);
    vitals->QueueContact(CharacterPartIndex, collision.otherCollider, {}, 0, SummedImpulse(collision), true);
    return;
  }
  // A piece of neither a person nor a vehicle (a gun's, a prop's) has nothing to measure a contact for.
  if (!vitals && !owner->VehicleHealth()) {
    if (!told) engine::ContactReport::Quiet(this);
    return;
  }
  MeasuredContact(collision, persistent, *owner, vitals, told);
}

void VeduvezPart::TellTouched(const engine::Collision& collision) {
  const engine::Collider* other = collision.otherCollider;
  VeduvezPart* touched = other ? other->Owner().GetComponentInParent<VeduvezPart>() : nullptr;
  // Copied first: fitting may clear the callback.
  auto touch = Touched;
  touch(touched);
}

void VeduvezPart::MeasuredContact(const engine::Collision& collision, bool persistent, VeduvezBody& owner,
                                  VeduvezCharacterVitals* vitals, bool told) {
  // The piece's position is only the fallback of a contact without points: not worked out otherwise.
  const ContactSample sample =
      MeasureContact(collision, collision.pointCount > 0 ? Vec2{} : engine::Component::Owner().Position().xy());
  // A melee weapon's active blade resolves its own contacts.
  if (const engine::Collider* other = collision.otherCollider; other && VeduvezBladeContact::AnyClaims())
    if (auto* blade = other->OwnComponent<VeduvezBladeContact>()) {
      // A blade told of it may change anything with its answer.
      told = true;
      if (blade->OwnsDamageContact(other, sample.Point)) return;
    }
  if (vitals && CharacterPartIndex >= 0) {
    if (!told) engine::ContactReport::Quiet(this);
    vitals->QueueContact(CharacterPartIndex, collision.otherCollider, sample.Point, sample.Speed, sample.Impulse,
                         persistent);
    return;
  }
  // New contacts of vehicle pieces go to the vehicle's damage model.
  if (persistent || VehiclePartIndex < 0) {
    if (!told) engine::ContactReport::Quiet(this);
    return;
  }
  if (auto* sink = owner.Owner().GetComponent<VeduvezVehicleContactSink>())
    sink->ReportContact(*this, collision.otherCollider, sample.Point, sample.Impulse, sample.Speed,
                        static_cast<float>(engine::Time::fixedTime()));
}

// ---- the entity record's piece queries ----

engine::SpriteRenderer* VeduvezPart::RendererOf(const VeduvezBody& body) {
  VeduvezPart* p = body.Primary();
  return p ? p->Renderer.Get() : nullptr;
}

engine::RigidBody* VeduvezPart::RigidBodyOf(const VeduvezBody& body) {
  VeduvezPart* p = body.Primary();
  return p ? p->RigidBody.Get() : nullptr;
}

engine::Collider* VeduvezPart::ColliderOf(const VeduvezBody& body) {
  VeduvezPart* p = body.Primary();
  return p ? p->Collider.Get() : nullptr;
}

VeduvezBounds VeduvezPart::BoundsOf(const VeduvezBody& body) {
  VeduvezBounds bounds{body.Owner().Position(), {}};
  bool any = false;
  for (const auto& ref : *body.Parts()) {
    const VeduvezPart* part = ref.Get();
    if (!part) continue;
    const engine::Collider* c = part->Collider.Get();
    if (!c || !c->Enabled()) continue;
    if (any) bounds.Encapsulate(part->WorldBounds());
    else bounds = part->WorldBounds();
    any = true;
  }
  return bounds;
}
