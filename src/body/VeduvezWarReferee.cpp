/*
 * Turns a body's place in the world into a side of the divider or a point.
 */
#include "body/VeduvezWarReferee.h"

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

int VeduvezWarReferee::SideOfDivider(const VeduvezBody& body, float divider) {
  const VeduvezPart* piece = body.Primary();
  if (!piece) return -1;
  return piece->OwnerPtr()->Position().x < divider ? 0 : 1;
}

engine::Vec2 VeduvezWarReferee::PrimaryPoint(const VeduvezBody& body) {
  // The rigid body's position is preferred here; SideOfDivider reads the piece object's position
  // instead.
  if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body)) return rb->Position();
  return body.OwnerPtr()->Position().xy();
}
