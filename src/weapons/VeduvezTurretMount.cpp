/*
 * Splits a turret's single picture into a head and a pedestal, joined by a hinge so that the head
 * can turn. Initialize cuts the sprite at SplitRow, keeps the existing part as the head, and
 * builds the pedestal as a new body part with its own rigid body and colliders. FlipHead later
 * mirrors the hinge point on the head without shifting the joint in the world.
 */
#include "weapons/VeduvezTurretMount.h"

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;

std::shared_ptr<engine::Sprite> VeduvezTurretMount::Slice(const engine::Sprite& source, engine::Rect rect,
                                                         const std::string& name) {
  // The slice shares the source's texture and scale; only the rectangle and the centred pivot are
  // new.
  return engine::Sprite::Create(source.GetTexture(), rect, {0.5f, 0.5f}, source.PixelsPerUnit(), name);
}

void VeduvezTurretMount::Initialize(VeduvezBody* owner) {
  // head_ is set only near the end, so a call that returned early can be repeated, while a
  // completed one cannot.
  if (!owner || head_.Get()) return;
  VeduvezPart* head = owner->Primary();
  engine::SpriteRenderer* renderer = head ? head->Renderer.Get() : nullptr;
  const engine::Sprite* sprite = renderer ? renderer->GetSprite().get() : nullptr;
  if (!head || !sprite) return;
  const engine::Rect r = sprite->TextureRect();
  const float x0 = r.x, y0 = r.y, w = r.width, h = r.height, u = sprite->PixelsPerUnit();
  const Vec2 pivot = sprite->Pivot();
  const Vec2 S = head->OwnerPtr()->LocalScale();
  // The split must lie strictly inside the picture so that both slices have height, and u is a
  // divisor below.
  if (!(h + y0 > SplitRow) || !(SplitRow > y0) || !(u > 0)) return;
  headSprite_ = Slice(*sprite, {x0, SplitRow, w, h + y0 - SplitRow}, "Turret head");
  pedestalSprite_ = Slice(*sprite, {x0, y0, w, SplitRow - y0}, "Turret pedestal");
  // Swapped only after both slices are cut, since the source sprite is held by a plain pointer
  // from this renderer.
  renderer->SetSprite(headSprite_);
  const float cx = x0 + w / 2, hx = cx - (x0 + pivot.x);
  const float hy = SplitRow + (h + y0 - SplitRow) / 2, a = y0 + (SplitRow - y0) / 2;
  // The slice pivots on its own centre, so the object moves by the distance from the old pivot to
  // that centre and the picture stays in place.
  head->OwnerPtr()->SetLocalPosition(Vec2(S.x * hx / u, S.y * (hy - (y0 + pivot.y)) / u));
  // The head's box follows its slice.
  if (auto* box = dynamic_cast<engine::BoxCollider*>(head->Collider.Get())) {
    box->SetSize(headSprite_->BoundsSize());
    box->SetOffset({0, 0});
  }
  engine::RigidBody* headBody = head->RigidBody.Get();
  if (headBody) {
    headBody->SetMass(3);
    headBody->SetAngularDrag(1.8f);
  }
  engine::SceneObject* obj = engine::SceneObject::Create("Turret pedestal", &owner->Owner());
  obj->SetLocalPosition(Vec2(S.x * hx / u, S.y * (a - (y0 + pivot.y)) / u));
  obj->SetLocalScale(S);
  auto* pr = obj->AddComponent<engine::SpriteRenderer>();
  pr->SetSprite(pedestalSprite_);
  pr->SetSortingOrder(-1);
  auto* rb = obj->AddComponent<engine::RigidBody>();
  // Automatic mass goes off first so that the mass set next holds.
  rb->SetUseAutoMass(false);
  rb->SetMass(5);
  rb->SetAngularDrag(2);
  rb->SetInterpolation(engine::Interpolation::Interpolate);
  rb->SetContinuous(true);
  auto* piece = obj->AddComponent<VeduvezPart>();
  piece->Owner = engine::Ref<VeduvezBody>(owner);
  piece->Renderer = pr;
  piece->RigidBody = rb;
  auto material = head->Collider.Get() ? head->Collider.Get()->SharedMaterial() : nullptr;
  std::vector<engine::Ref<engine::Collider>> shapes;
  for (const engine::Rect& q : {engine::Rect{4, 6, 34, 12}, engine::Rect{78, 6, 34, 12}, engine::Rect{24, 14, 64, 25},
                                engine::Rect{39, 36, 32, 24}}) {
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->SetSize({q.width / u, q.height / u});
    // The rectangles are in pixels of the whole picture; subtracting cx and a makes them relative
    // to the pedestal's centre.
    box->SetOffset({(q.x + q.width / 2 - cx) / u, (q.y + q.height / 2 - a) / u});
    box->SetSharedMaterial(material);
    shapes.emplace_back(box);
  }
  piece->Collider = shapes.front();
  piece->Shapes = shapes;
  owner->AddPart(engine::Ref<VeduvezPart>(piece));
  pedestal_ = piece;
  head_ = head;
  auto* hinge = head->OwnerPtr()->AddComponent<engine::HingeJoint>();
  hinge->SetAutoConfigureConnectedAnchor(false);
  // Both anchors name the same picture pixel, (53, 64), each measured from its own slice's centre,
  // so the joint starts without pulling the pieces.
  hinge->SetAnchor({(53 - cx) / u, (64 - hy) / u});
  hinge->SetConnectedAnchor({(53 - cx) / u, (64 - a) / u});
  hinge->SetEnableCollision(false);
  hinge->SetConnectedBody(rb);
  hinge_ = hinge;
}

void VeduvezTurretMount::FlipHead() {
  engine::HingeJoint* hinge = hinge_.Get();
  VeduvezPart* head = head_.Get();
  if (!hinge || !head || !head->RigidBody.Get()) return;
  engine::RigidBody* rb = head->RigidBody.Get();
  const Vec2 anchor = hinge->Anchor();
  const Vec2 flipped(-anchor.x, anchor.y);
  // Both points are read before the body moves. With anchor (0.2, 0.1) on an unrotated head at (5,
  // 3) they are (5.2, 3.1) and (4.8, 3.1), so the head moves 0.4 right and the hinge stays at 5.2.
  const Vec2 before = rb->GetRelativePoint(anchor), after = rb->GetRelativePoint(flipped);
  hinge->SetAnchor(flipped);
  rb->SetPosition(rb->Position() + (before - after));
  if (VeduvezPart* p = pedestal_.Get())
    if (engine::RigidBody* prb = p->RigidBody.Get()) prb->WakeUp();
}

void VeduvezTurretMount::OnDestroy() {
  // Only the slices are released here; their texture belongs to the source sprite as well.
  engine::Release(headSprite_);
  engine::Release(pedestalSprite_);
}
