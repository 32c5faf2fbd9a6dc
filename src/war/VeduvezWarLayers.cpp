// The side layers: while a war holds them, one side's fighters pass through each other and
// through the remains, and the remains through each other; blue and red still collide.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezBattleSeparation.h"
#include "war/VeduvezWar.h"
#include "world/VeduvezObjectWorld.h"

namespace {

constexpr int kRemains = VeduvezWarReferee::RemainsCollisionLayer, kBlue = VeduvezWarReferee::BlueCollisionLayer,
              kRed = VeduvezWarReferee::RedCollisionLayer;

/// The five pairs a war switches off, in the order their flags are saved.
constexpr int kPairs[5][2] = {{kBlue, kBlue}, {kRed, kRed}, {kRemains, kBlue}, {kRemains, kRed}, {kRemains, kRemains}};

/// Shared by every referee: the engine's collision matrix is one per process.
struct LayerHolders {
  int users = 0;
  bool saved[5] = {false, false, false, false, false};
};
LayerHolders& Holders() {
  static LayerHolders holders;
  return holders;
}

}  // namespace

int VeduvezWar::CollisionLayerUsers() { return Holders().users; }

void VeduvezWar::AcquireCollisionLayers() {
  if (ownsCollisionLayers_) return;
  LayerHolders& h = Holders();
  if (h.users++ == 0)
    for (int i = 0; i < 5; ++i) {
      h.saved[i] = engine::Physics::GetIgnoreLayerCollision(kPairs[i][0], kPairs[i][1]);
      engine::Physics::IgnoreLayerCollision(kPairs[i][0], kPairs[i][1], true);
    }
  ownsCollisionLayers_ = true;
}

void VeduvezWar::ReleaseCollisionLayers() {
  if (!ownsCollisionLayers_) return;
  ownsCollisionLayers_ = false;
  LayerHolders& h = Holders();
  if (--h.users == 0)
    for (int i = 0; i < 5; ++i) engine::Physics::IgnoreLayerCollision(kPairs[i][0], kPairs[i][1], h.saved[i]);
  if (h.users < 0) h.users = 0;
}

void VeduvezWar::RefreshCollisionLayers(VeduvezBody& body) {
  const auto& parts = body.Parts();
  if (!parts || body.IsDestroying()) return;
  if (!active_ && awaitingCleanup_) return;
  if (body.BattleCleanupPending) return;
  VeduvezHolding* hands = body.Holding();
  if (separation_->Contains(&body)) {
    if (!separation_->Prepared(&body)) return;
    for (const auto& ref : *parts)
      if (VeduvezPart* p = ref.Get()) p->SetBattleCollisionLayer(kRemains, false);
    if (hands) hands->SetBattleCollisionLayer(kRemains, true);
    return;
  }
  const VeduvezCombatant* c = body.Combat();
  const VeduvezVonnelPerson* person = body.Person();
  const bool fallen =
      active_ && ownsCollisionLayers_ && person && (person->IsDead() || (c && c->Defeated()));
  // The fallen go to the remains whatever their side and links: those questions only read, so they
  // are asked of the standing alone.
  int layer = -1;
  if (!fallen && active_ && ownsCollisionLayers_ && c && c->Enlisted()) layer = c->Team() == 0 ? kBlue : kRed;
  const VeduvezCharacterVitals* vitals = layer >= 0 ? body.Vitals() : nullptr;
  // Every part's link at once, read in place: moving pieces between layers changes none of them, so
  // the list holds (and would be worked out to the same values) while the pieces below are moved.
  const std::vector<uint8_t>* linkedList = vitals ? &vitals->LinkedToBody() : nullptr;
  const int count = linkedList ? std::min(vitals->PartCount(), static_cast<int>(linkedList->size())) : 0;
  // Every piece was found where it belongs, and nothing a piece's place is worked out from has changed
  // since: the pieces (watched: their layers, battle layers, pass-through, lives), the list (kept, so
  // no other list takes its address), the links and vanishing (LinkState, unique to these vitals) and
  // the layer asked for (fallen or not, the side). Each piece's index is set when the piece is made.
  const uint64_t watched = body.OwnerPtr()->GetScene().WatchedVersion();
  const uint64_t links = vitals ? vitals->LinkState() : 0;
  const int asked = fallen ? -2 : layer;
  VeduvezBody::SideLayersSettled& kept = body.SideLayers;
  bool settledAll = kept.Watched == watched && kept.Links == links && kept.Layer == asked && kept.Parts == parts;
  if (settledAll) {
    if (hands) hands->SetBattleCollisionLayer(fallen ? -1 : layer, false);
    return;
  }
  settledAll = true;
  for (const auto& ref : *parts) {
    VeduvezPart* p = ref.Get();
    if (!p) continue;
    int target = -1;
    if (fallen) target = kRemains;
    else if (layer >= 0) {
      bool linked = true;
      if (vitals) {
        const int i = p->CharacterPartIndex;
        linked = i >= 0 && i < count && !vitals->IsVanished(i) && (*linkedList)[static_cast<size_t>(i)] == 1;
      }
      target = linked ? layer : kRemains;
    }
    // Most steps find every piece where it belongs already: then the move would change nothing.
    const int now = p->BattleCollisionLayer();
    const bool settled = !p->BattleMeleePassThrough() &&
                         (target < 0 ? now < 0 : now == target && p->OwnerPtr()->Layer() == target);
    p->OwnerPtr()->Watch();
    if (!settled) {
      p->SetBattleCollisionLayer(target, false);
      settledAll = false;
    }
  }
  // Kept only when nothing moved: a move's own callbacks could change a piece already passed.
  if (settledAll) kept = {watched, links, asked, parts};
  if (hands) hands->SetBattleCollisionLayer(fallen ? -1 : layer, false);
}

void VeduvezWar::FixedUpdate() {
  VeduvezObjectWorld* world = world_.Get();
  if (!world || separation_->Running() || !active_) return;
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* b = ref.Get();
    if (b && !b->IsDestroying() && b->Combat()) RefreshCollisionLayers(*b);
  }
}
