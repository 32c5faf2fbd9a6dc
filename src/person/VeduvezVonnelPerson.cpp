#include "person/VeduvezVonnelPerson.h"

#include "body/VeduvezCharacterAttack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezJumpBallistics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeWrites.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"

using engine::Vec2;
using engine::mathf::Finite;
using engine::mathf::MoveTowards;

namespace {
constexpr float kTwoPi = 2.0f * engine::kPi;
constexpr int kChest = 1;
constexpr int kPelvis = 2;

double Now() { return engine::Time::time(); }
}  // namespace

// ---------------------------------------------------------------------------
// Set-up

void VeduvezVonnelPerson::Awake() {
  facingRight_ = true;
  state_ = Posture::Airborne;
}

void VeduvezVonnelPerson::Setup(std::vector<engine::HingeJoint*> hinges,
                                std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  layout_ = characterLayout ? std::move(characterLayout) : VeduvezCharacterLayout::VonnelPerson();
  joints_.clear();
  joints_.reserve(hinges.size());
  for (engine::HingeJoint* h : hinges) joints_.emplace_back(h);
  const size_t pieces = layout_->Pieces.size();
  pain_.assign(std::max(pieces_.size(), pieces), 0.0f);
  walkAngles_.assign(pieces, 0.0f);
  walkTargets_.assign(pieces, Vec2{});
  standingOffsets_.resize(pieces);
  for (size_t i = 0; i < pieces; ++i) standingOffsets_[i] = layout_->StandingPosition(static_cast<int>(i), Vec2{});
  jointArms_.assign(pieces, {});
  for (size_t i = 0; i < pieces; ++i) {
    const int k = static_cast<int>(i), parent = layout_->Pieces[i].Parent;
    if (parent < 0 || parent >= static_cast<int>(pieces)) continue;
    jointArms_[i] = {layout_->LocalPivot(k) - layout_->Center(parent), layout_->Center(k) - layout_->LocalPivot(k)};
  }
  groundFilter_ = engine::QueryFilter::Solid();
  initialized_ = true;
  DisableMotors();
}

// ---------------------------------------------------------------------------
// Reads of the pieces and links

engine::RigidBody* VeduvezVonnelPerson::BodyAt(int index) const {
  if (index < 0 || index >= PartCount()) return nullptr;
  return pieces_[static_cast<size_t>(index)].body.Get();
}

engine::Collider* VeduvezVonnelPerson::ColliderAt(int index) const {
  if (index < 0 || index >= PartCount()) return nullptr;
  return pieces_[static_cast<size_t>(index)].collider.Get();
}

engine::RigidBody* VeduvezVonnelPerson::PrimaryBody() const { return BodyAt(kChest); }

// ---------------------------------------------------------------------------
// Queries

bool VeduvezVonnelPerson::IsElectricallyStunned() const { return Now() < electricalStaggerUntil_; }

float VeduvezVonnelPerson::PainBias(int part) const {
  if (part < 0 || part >= static_cast<int>(pain_.size())) return 0;
  return pain_[static_cast<size_t>(part)];
}

Vec2 VeduvezVonnelPerson::StandingTarget(int index, Vec2 ground) const {
  if (index < 0 || index >= static_cast<int>(standingOffsets_.size())) return ground;
  return ground + FacingOffset(standingOffsets_[static_cast<size_t>(index)]);
}

float VeduvezVonnelPerson::WalkAngle(int piece) const {
  if (piece < 0 || piece >= static_cast<int>(walkAngles_.size())) return 0;
  return walkAngles_[static_cast<size_t>(piece)];
}

Vec2 VeduvezVonnelPerson::WalkTarget(int piece) const {
  if (piece < 0 || piece >= static_cast<int>(walkTargets_.size())) return {};
  return walkTargets_[static_cast<size_t>(piece)];
}

bool VeduvezVonnelPerson::TryFindSupport(Support& support) { return FindSupport(support, false); }

bool VeduvezVonnelPerson::FindSupport(Support& support, bool legsSeen) {
  support = Support{};
  if (!initialized_ || !owner_.Get() || PartCount() == 0 || isSeated_ || isGrabbed_ || isDead_ || isUnconscious_ ||
      !(legsSeen || HasStandingLegs()))
    return false;
  engine::RigidBody* pelvis = BodyAt(kPelvis);
  if (!pelvis || !pelvis->Simulated()) return false;

  groundFilter_ = engine::QueryFilter::Solid(BattleAssisted() ? 0xC7FFFFFFu : 0xFFFFFFFFu);

  const Vec2 pelvisPos = pelvis->Position();
  float axisX = pelvisPos.x - FacingOffset(layout_->Center(kPelvis)).x;

  float bottom = 0;
  if (!LowestPartBottom(bottom)) bottom = pelvisPos.y;

  float reach = SupportReach;
  engine::Collider* remembered = supportCollider_.Get();
  if (!(isWalking_ && state_ == Posture::Standing) && remembered && remembered->IsActiveAndEnabled()) {
    engine::RigidBody* rb = remembered->AttachedRigidBody();
    const Vec2 p = rb ? rb->GetRelativePoint(localSupportPoint_) : remembered->Owner().TransformPoint(localSupportPoint_);
    if (std::fabs(axisX - p.x) < 1.4f && pelvis->Velocity().y < 8.0f) {
      axisX = p.x;
      if (state_ == Posture::Recovering) reach = RecoveringSupportReach;
    }
  }
  axisX = engine::mathf::Clamp(axisX, -WorldHalfWidth, WorldHalfWidth);
  if (!Finite(axisX) || !Finite(bottom)) return false;

  engine::SceneObject& root = Owner();
  bool found = false;
  float bestScore = 0;
  const Vec2 down{0, -1};
  // The three parallel rays in one query, each at full reach. A side ray's hit wins only when nearer
  // than the best so far by its handicap, which the full ray judges as well as any shorter one would.
  static constexpr float kOffsets[3] = {0.0f, -0.32f, 0.32f};
  constexpr size_t kRays = std::size(kOffsets);
  std::array<Vec2, kRays> from;
  for (size_t r = 0; r < kRays; ++r) from[r] = Vec2{axisX + kOffsets[r], bottom + 0.7f};
  std::array<int, kRays> counts{};
  // Nobody stands on a person: the own pieces and everyone's leave before their shapes are tested.
  auto standable = [&](const engine::Collider& c) {
    const engine::SceneObject& obj = c.Owner();
    return &obj != &root && !obj.IsChildOf(&root) && !IsPersonPiece(c);
  };
  const size_t slice = groundHits_.size() / kRays;
  // Each ray's first hit that can be stood on is taken when it beats the best so far by its handicap.
  auto judge = [&](size_t r) {
    const float handicap = std::fabs(kOffsets[r]) * 0.5f;
    for (int h = 0; h < counts[r]; ++h) {
      const engine::RaycastHit& hit = groundHits_[r * slice + static_cast<size_t>(h)];
      if (!hit.collider || !(hit.fraction > 0) || hit.normal.y < 0.75f) continue;
      const float score = hit.distance + handicap;
      if (found && !(score < bestScore)) break;  // nearest first: nothing later in this list beats it
      found = true;
      bestScore = score;
      support.Collider = hit.collider;
      support.Point = hit.point;
      support.Normal = hit.normal;
    }
  };
  // The rays are judged in order as they are cast. A ray none of whose hits past its start (the only
  // ones taken) can score below the best so far would change nothing: it is not cast.
  size_t scored = 0;
  const auto wanted = [&](size_t r, float nearest) {
    for (; scored < r; ++scored) judge(scored);
    return !found || !(nearest + std::fabs(kOffsets[r]) * 0.5f >= bestScore);
  };
  const engine::RayWanted want(wanted);
  engine::PhysicsWorld::Current().ParallelRaycasts(from, down, reach, groundFilter_, standable, groundHits_, counts,
                                                   &want);
  for (; scored < kRays; ++scored) judge(scored);
  return found;
}

namespace {
// How far below its object's origin a part's shapes may reach at most, whatever their turn, in the
// object's own scale; negative when that cannot be told cheaply (a shape on another object, or of
// another kind).
float ReachBelowOrigin(const engine::Collider* main, const VeduvezPart::ShapeList::List* further,
                       const engine::SceneObject*& origin) {
  origin = nullptr;
  float reach = 0;
  auto add = [&](const engine::Collider* c) {
    if (!c) return true;
    const engine::SceneObject* obj = c->OwnerPtr();
    if (!obj || (origin && obj != origin)) return false;
    origin = obj;
    // The exact kind only, told by the type's one record (cheaper than a cast or a name compare); any
    // other, or a record not told apart that way, is worked out in full.
    float extent = 0;
    const std::type_info* kind = &typeid(*c);
    if (kind == &typeid(engine::BoxCollider)) {
      const Vec2 size = static_cast<const engine::BoxCollider*>(c)->Size();
      extent = (std::fabs(size.x) + std::fabs(size.y)) / 2;
    } else if (kind == &typeid(engine::CircleCollider)) {
      extent = std::fabs(static_cast<const engine::CircleCollider*>(c)->Radius());
    } else {
      return false;
    }
    reach = std::max(reach, std::fabs(c->Offset().x) + std::fabs(c->Offset().y) + extent);
    return true;
  };
  if (!add(main)) return -1;
  // The main shape listed again among the shapes adds nothing.
  if (further)
    for (const auto& ref : *further)
      if (const engine::Collider* c = ref.Get(); c != main && !add(c)) return -1;
  if (!origin) return -1;
  return reach;
}

// Whether every further shape of the part is its main one (or it has none): then the main one tells
// its reach alone.
bool MainShapeAlone(const VeduvezPart& part) {
  if (!part.Shapes) return true;
  const engine::Ref<engine::Collider>& main = part.Collider;
  for (const auto& ref : *part.Shapes)
    if (!(ref == main)) return false;
  return true;
}

// No scale stretches a length by more than its larger axis.
float Stretch(const engine::SceneObject& o) { return std::max(std::fabs(o.LocalScale().x), std::fabs(o.LocalScale().y)); }

// The lines of a main shape the reach reads: its type and owner, its offset, and its size or radius
// (the first member past the collider's own).
void AskForShape(const engine::Collider* c) {
  const char* at = reinterpret_cast<const char*>(c);
  __builtin_prefetch(at);
  __builtin_prefetch(reinterpret_cast<const char*>(&c->SharedMaterial() + 1));
  __builtin_prefetch(at + sizeof(engine::Collider));
}
}  // namespace

bool VeduvezVonnelPerson::LowestPartBottom(float& bottom) {
  // Every shape of a part counts, gear included, so the rays start below all of it. Working out a
  // part's world bounds walks its transforms; a part whose object sits too high to reach below the
  // lowest bottom found so far cannot change it, so only the low ones are worked out. The parts share
  // their parent, whose transform and stretch are worked out once.
  bottom = 0;
  const auto& parts = owner_->Parts();
  const int listed = parts ? static_cast<int>(parts->size()) : 0;
  const VeduvezCharacterVitals* vitals = Vitals();
  const std::vector<uint8_t>* linked = vitals ? &vitals->LinkedToBody() : nullptr;
  const engine::SceneObject* parent = nullptr;
  engine::Affine2 parentToWorld;
  float parentStretch = 1;
  bool cheap = true;
  const int count = std::max(std::min(PartCount(), listed), 0);
  // The parts' chains, then the candidates in the same places: on the stack for a person's parts, in
  // the member list past that (emptied before the return, so no pointer is kept either way).
  BottomChain onStack[kBottomOnStack];
  if (count > kBottomOnStack) bottomChains_.resize(static_cast<size_t>(count));
  BottomChain* const chains = count > kBottomOnStack ? bottomChains_.data() : onStack;
  // Nothing below changes the lists read here (the vitals' links, the pieces, the parts), so their
  // ends are read once.
  const engine::Ref<VeduvezPart>* const partRefs = count > 0 ? parts->data() : nullptr;
  const Piece* const pieces = pieces_.data();
  const uint8_t* const links = linked ? linked->data() : nullptr;
  const size_t linkCount = linked ? linked->size() : 0;
  // Which shapes each part has is kept from the last search, so the parts themselves are not read
  // (their lines are cold here): a part is read again when it is another one than was kept, and all
  // of them when any part's shapes were written since. A lone main shape's reach is kept alike, so
  // the shapes are not read either, until any collider's shape is written or a collider ends.
  const uint64_t writes = VeduvezPart::ShapeWrites();
  const uint64_t colliderWrites = engine::ColliderShapeWrites();
  if (keptShapesAt_ != writes || keptCollidersAt_ != colliderWrites ||
      keptShapes_.size() != static_cast<size_t>(count)) {
    keptShapes_.assign(static_cast<size_t>(count), KeptShape{});
    keptShapesAt_ = writes;
    keptCollidersAt_ = colliderWrites;
  }
  KeptShape* const kept = keptShapes_.data();
  // The walk below reads no part nor shape where all is kept, but the parts it works out in full do:
  // those of the last search are asked for now, to come while the walk goes on.
  for (const int i : lastBottomParts_) {
    if (i < 0 || i >= count) continue;
    const VeduvezPart* part = partRefs[i].Get();
    if (!part) continue;
    __builtin_prefetch(&part->Collider);
    __builtin_prefetch(&part->Shapes);
    if (const engine::Collider* main = kept[i].main.Get()) AskForShape(main);
  }
  // Each part's reach is a chain of loads (the part's Ref, its main shape) that lie apart on the heap:
  // every chain is read in a short loop first, whose loads overlap, asking for the shapes' lines, so
  // that the walk finds them come. Nothing here writes what the chains read.
  for (int i = 0; i < count; ++i) {
    BottomChain& chain = chains[i];
    KeptShape& shape = kept[i];
    chain.part = partRefs[i].Get();
    if (chain.part && !(shape.part == partRefs[i])) {
      shape = KeptShape{};
      shape.part = partRefs[i];
      shape.main = chain.part->Collider;
      shape.alone = MainShapeAlone(*chain.part);
    }
    chain.main = nullptr;
    chain.origin = nullptr;
    chain.reach = -1;
    chain.alone = shape.alone;
    chain.reachKept = chain.part && shape.reachKept;
    if (chain.reachKept) {
      // The shape lives (its end would have moved the count), so its object does.
      chain.origin = shape.origin.Get();
      chain.reach = shape.reach;
    } else if (chain.part) {
      chain.main = shape.main.Get();
      if (chain.main) AskForShape(chain.main);
    }
  }
  // The candidates, in part order, each written over its own chain or an earlier one, already read.
  int candidates = 0;
  for (int i = 0; i < count; ++i) {
    const size_t k = static_cast<size_t>(i);
    const VeduvezPart* part = chains[i].part;
    if (!part || !pieces[k].body.Get()) continue;
    if (linked && !(k < linkCount && links[k] == 1)) continue;
    float low = -std::numeric_limits<float>::infinity();
    const engine::SceneObject* origin = chains[i].origin;
    float reach = chains[i].reach;
    if (!chains[i].reachKept) {
      const VeduvezPart::ShapeList::List* further = nullptr;
      if (!chains[i].alone && part->Shapes) further = &*part->Shapes;
      reach = ReachBelowOrigin(chains[i].main, further, origin);
      // A lone shape's reach, kept only from a shape that is there (a gone one is asked again).
      if (chains[i].alone && chains[i].main) {
        KeptShape& shape = kept[i];
        shape.reach = reach;
        shape.origin = engine::Ref<engine::SceneObject>(chains[i].main->OwnerPtr());
        shape.reachKept = true;
      }
    }
    if (cheap && reach >= 0) {
      float y = origin->LocalPosition().y;
      float stretch = Stretch(*origin);
      if (const engine::SceneObject* up = origin->Parent()) {
        if (up != parent) {
          parent = up;
          parentToWorld = up->LocalToWorld();
          parentStretch = 1;
          for (const engine::SceneObject* o = up; o; o = o->Parent()) parentStretch *= Stretch(*o);
        }
        y = parentToWorld.Apply(origin->LocalPosition().xy()).y;
        stretch *= parentStretch;
      }
      low = y - reach * stretch * 1.001f - 1e-3f;
      if (!Finite(low)) cheap = false;
    }
    chains[candidates].part = part;
    chains[candidates].index = i;
    chains[candidates].low = low;
    ++candidates;
  }
  bool found = false;
  if (candidates > 0) {
    if (!cheap) {
      for (int k = 0; k < candidates; ++k) chains[k].low = -std::numeric_limits<float>::infinity();
    }
    // The lowest-reaching part first, then any other that could still go below it.
    int first = 0;
    for (int k = 1; k < candidates; ++k)
      if (chains[k].low < chains[first].low) first = k;
    bottom = chains[first].part->WorldBottom();
    lastBottomParts_ = {chains[first].index, -1};
    for (int k = 0; k < candidates; ++k) {
      if (k == first || !(chains[k].low < bottom)) continue;
      const float y = chains[k].part->WorldBottom();
      lastBottomParts_[1] = chains[k].index;
      if (y < bottom) bottom = y;
    }
    found = true;
  }
  bottomChains_.clear();
  return found;
}

// ---------------------------------------------------------------------------
// State changes

void VeduvezVonnelPerson::DisableMotors() {
  for (auto& j : joints_) {
    if (engine::HingeJoint* h = j.Get(); h && h->UseMotor()) h->SetUseMotor(false);
  }
}

void VeduvezVonnelPerson::ForgetSupport() {
  supportCollider_ = engine::Ref<engine::Collider>();
  localSupportPoint_ = {};
}

void VeduvezVonnelPerson::SetGrabbed(bool value) {
  if (value) {
    CancelNavigationJump();
    ResetWalkPose();
    // A grabbed rider leaves its glider.
    const VeduvezHolding* hands = Hands();
    const auto* hooks = hands ? hands->Hooks().get() : nullptr;
    if (RidesGlider() && hooks) hooks->LeaveGlider(*owner_.Get());
  }
  isGrabbed_ = value;
  if (value) {
    state_ = isDead_ ? Posture::Dead : Posture::Held;
  } else if (isDead_) {
    state_ = Posture::Dead;
  } else if (isUnconscious_) {
    state_ = Posture::Unconscious;
  } else {
    state_ = staggerRemaining_ > 0 ? Posture::Staggered : Posture::Airborne;
  }
  ForgetSupport();
  DisableMotors();
}

void VeduvezVonnelPerson::SetSeated(bool value) {
  isSeated_ = value;
  if (value) {
    isWalking_ = false;
    ResetWalkPose();
    ReleaseHeld();
  }
  state_ = isDead_ ? Posture::Dead
                   : (isUnconscious_ ? Posture::Unconscious : (value ? Posture::Seated : Posture::Airborne));
  ForgetSupport();
  DisableMotors();
}

void VeduvezVonnelPerson::SetUnconscious(bool value) {
  if (isDead_ || isUnconscious_ == value) return;
  isUnconscious_ = value;
  if (value) {
    isWalking_ = false;
    ResetWalkPose();
    ReleaseHeld();
    state_ = isGrabbed_ ? Posture::Held : Posture::Unconscious;
  } else {
    state_ = isGrabbed_ ? Posture::Held : (isSeated_ ? Posture::Seated : Posture::Airborne);
  }
  ForgetSupport();
  DisableMotors();
}

void VeduvezVonnelPerson::Die() {
  electricalStaggerUntil_ = 0;
  isDead_ = true;
  isUnconscious_ = false;
  staggerRemaining_ = 0;
  isWalking_ = false;
  CancelNavigationJump();
  ResetWalkPose();
  ReleaseHeld();
  state_ = Posture::Dead;
  ForgetSupport();
  DisableMotors();
}

void VeduvezVonnelPerson::ResumeAfterTreatment() {
  electricalStaggerUntil_ = 0;
  isDead_ = false;
  isUnconscious_ = false;
  staggerRemaining_ = 0;
  for (float& p : pain_) p = 0;
  state_ = isGrabbed_ ? Posture::Held : (isSeated_ ? Posture::Seated : Posture::Airborne);
  ForgetSupport();
  DisableMotors();
}

void VeduvezVonnelPerson::ApplyStagger(float seconds) {
  if (isDead_ || isUnconscious_) return;
  if (!Finite(seconds)) return;
  if (BattleAssisted()) {
    if (Now() < nextBattleStagger_) return;
    nextBattleStagger_ = static_cast<float>(Now()) + 0.85f;
    seconds = std::min(seconds, 0.12f);
  }
  ForgetSupport();
  staggerRemaining_ = std::max(staggerRemaining_, std::max(seconds, 0.0f));
  ResetWalkPose();
  if (!isGrabbed_ && staggerRemaining_ > 0) state_ = Posture::Staggered;
  DisableMotors();
}

void VeduvezVonnelPerson::ApplyElectricalStagger(float seconds) {
  if (isDead_ || isUnconscious_ || !Finite(seconds) || !(seconds > 0)) return;
  // The shock ends the person's own special attack first (it brakes and starts its cooldown).
  if (VeduvezCharacterAttack* attack = Attack()) attack->CancelAttack();
  CancelNavigationJump();
  isWalking_ = false;
  ResetWalkPose();
  const float now = static_cast<float>(Now());
  electricalStaggerUntil_ = std::max(electricalStaggerUntil_, now + std::min(seconds, 0.8f));
  staggerRemaining_ = std::max(staggerRemaining_, electricalStaggerUntil_ - now);
  ForgetSupport();
  if (!isGrabbed_ && !isSeated_) state_ = Posture::Staggered;
  DisableMotors();
}

void VeduvezVonnelPerson::ApplyPain(int part, float degrees) {
  if (part < 0 || part >= static_cast<int>(pain_.size()) || isDead_ || !Finite(degrees)) return;
  float& p = pain_[static_cast<size_t>(part)];
  p = engine::mathf::Clamp(p + degrees, -PainLimit, PainLimit);
}

void VeduvezVonnelPerson::TickStagger(float dt) {
  if (isDead_ || isUnconscious_) return;
  const float now = static_cast<float>(Now());
  staggerRemaining_ = std::max(std::max(electricalStaggerUntil_ - now, 0.0f), staggerRemaining_ - std::max(dt, 0.0f));
  if (!isGrabbed_ && staggerRemaining_ == 0 && state_ == Posture::Staggered) state_ = Posture::Airborne;
}

void VeduvezVonnelPerson::HandOver() {
  ForgetSupport();
  state_ = Posture::Airborne;
  ResetWalkPose();
}

void VeduvezVonnelPerson::OnDisable() {
  CancelNavigationJump();
  isWalking_ = false;
  ResetWalkPose();
  ForgetSupport();
  staggerRemaining_ = 0;
  state_ = isDead_ ? Posture::Dead : Posture::Airborne;
  DisableMotors();
}

// ---------------------------------------------------------------------------
// Walking and turning

bool VeduvezVonnelPerson::CanKeepWalking() const {
  if (!initialized_ || !owner_.Get() || PartCount() == 0 || Blinded() || IsElectricallyStunned() || !IsActiveAndEnabled())
    return false;
  if (isDead_ || isUnconscious_ || isSeated_ || RidesGlider() || AttackBusy()) return false;
  return HasStandingLegs();
}

bool VeduvezVonnelPerson::CanStartWalking() const {
  if (!CanKeepWalking() || isGrabbed_ || staggerRemaining_ > 0) return false;
  if (SuitControlsFlight()) return false;
  return state_ == Posture::Standing ||
         (state_ == Posture::Recovering && BattleAssisted() && supportCollider_.Get() != nullptr);
}

bool VeduvezVonnelPerson::SetWalking(bool value) {
  if (value && !CanStartWalking()) return false;
  if (value == isWalking_) return true;
  ForgetSupport();
  isWalking_ = value;
  if (value) walkPhase_ = 0;
  return true;
}

void VeduvezVonnelPerson::CancelNavigationJump() {
  navigationJumpActive_ = false;
  jumpParts_.clear();
}

bool VeduvezVonnelPerson::TryNavigationJump(Vec2 destination, float apex) {
  if (!CanStartWalking() || navigationJumpActive_) return false;
  Support support;
  if (!TryFindSupport(support)) return false;
  engine::RigidBody* primary = PrimaryBody();
  if (!primary || !layout_) return false;
  using Settings = VeduvezBattleSettings;
  const float h = layout_->Size().y;
  const Vec2 from = support.Point;
  // Every person's catalog size is its layout's, so this is the planner's clearance too.
  const float clearance = VeduvezJumpBallistics::Clearance(layout_->Size()).y;
  if (!destination.IsFinite() || !Finite(apex) || apex > Settings::JumpHeight * h || apex <= 0 ||
      std::fabs(destination.x - from.x) > Settings::JumpSpan * h || destination.y - from.y < -Settings::DropHeight * h ||
      from.y + apex + clearance + 0.08f > 24.0f)
    return false;
  const float g = -engine::Physics::Gravity().y * primary->GravityScale();
  Vec2 velocity;
  float duration = 0;
  if (!VeduvezJumpBallistics::LaunchVelocity(from, destination, apex, g, velocity, duration)) return false;

  // The person and what its hands carry change to the launch velocity at once.
  jumpParts_.clear();
  std::vector<VeduvezPart*> listed;
  const auto& parts = owner_->Parts();
  for (int i = 0; parts && i < static_cast<int>(parts->size()); ++i) {
    VeduvezPart* part = (*parts)[static_cast<size_t>(i)].Get();
    const engine::Collider* c = part ? part->Collider.Get() : nullptr;
    if (c && c->Enabled() && PartLinked(i)) listed.push_back(part);
  }
  if (const VeduvezHolding* hands = Hands()) hands->AddCarriedParts(listed);
  const Vec2 start = primary->Velocity();
  for (VeduvezPart* part : listed) {
    jumpParts_.emplace_back(part);
    engine::RigidBody* rb = part->RigidBody.Get();
    if (rb && rb->Simulated() && rb->IsDynamic()) rb->AddForce((velocity - start) * rb->Mass(), engine::ForceMode::Impulse);
  }
  jumpHorizontal_ = velocity.x;
  jumpStarted_ = Now();
  jumpDuration_ = duration;
  jumpOriginX_ = primary->Position().x;
  navigationJumpActive_ = true;
  isWalking_ = false;
  ForgetSupport();
  ResetWalkPose();
  if (state_ != Posture::Airborne) {
    state_ = Posture::Airborne;
    DisableMotors();
  }
  return true;
}

engine::RigidBody* VeduvezVonnelPerson::JumpPartBody(const engine::Ref<VeduvezPart>& ref, bool dynamicOnly) const {
  VeduvezPart* part = ref.Get();
  const engine::Collider* c = part ? part->Collider.Get() : nullptr;
  engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
  if (!c || !c->IsActiveAndEnabled() || !rb || !rb->Simulated() || (dynamicOnly && !rb->IsDynamic())) return nullptr;
  const VeduvezBody* body = part->Owner.Get();
  if (body == owner_.Get()) return PartLinked(part->CharacterPartIndex) ? rb : nullptr;
  const VeduvezGripPoint* grip = body ? body->GripPoint() : nullptr;
  return grip && grip->Holder() && grip->Holder() == Hands() ? rb : nullptr;
}

bool VeduvezVonnelPerson::FlyNavigationJump(bool supported, const Support& support) {
  engine::RigidBody* primary = PrimaryBody();
  const float t = static_cast<float>(Now() - jumpStarted_);
  if (t > 0.18f && supported && primary && primary->Velocity().y <= 0.5f) {
    LandNavigationJump(support);
    return true;
  }
  if (t > jumpDuration_ + 0.8f || !primary) {
    CancelNavigationJump();
    return true;
  }
  // Steered along the planned line, so a graze or a push does not carry the person off it.
  const float expected = jumpOriginX_ + std::min(t, jumpDuration_) * jumpHorizontal_;
  const float u = jumpHorizontal_ + engine::mathf::Clamp(4.0f * (expected - primary->Position().x), -4.0f, 4.0f);
  for (const auto& ref : jumpParts_)
    if (engine::RigidBody* rb = JumpPartBody(ref, false))
      rb->AddForce({rb->Mass() * engine::mathf::Clamp(8.0f * (u - rb->Velocity().x), -30.0f, 30.0f), 0});
  return false;
}

void VeduvezVonnelPerson::LandNavigationJump(const Support& support) {
  Vec2 ground{};
  if (support.Collider)
    if (engine::RigidBody* rb = support.Collider->AttachedRigidBody()) ground = rb->GetPointVelocity(support.Point);
  const engine::RigidBody* primary = PrimaryBody();
  const Vec2 start = primary ? primary->Velocity() : Vec2{};
  // At rest relative to the ground it lands on.
  for (const auto& ref : jumpParts_)
    if (engine::RigidBody* rb = JumpPartBody(ref, true)) rb->AddForce((ground - start) * rb->Mass(), engine::ForceMode::Impulse);
  if (VeduvezBody* body = owner_.Get())
    if (VeduvezCombatant* combat = body->Combat()) combat->ProtectNavigationLanding();
  CancelNavigationJump();
}

void VeduvezVonnelPerson::PrepareBattleSeparation() {
  CancelNavigationJump();
  isWalking_ = false;
  ForgetSupport();
  ResetWalkPose();
}

void VeduvezVonnelPerson::PrepareBattleSeparation(Vec2 shift) {
  engine::Collider* ground = supportCollider_.Get();
  if (!ground || navigationJumpActive_ || !shift.IsFinite()) {
    PrepareBattleSeparation();
    return;
  }
  CancelNavigationJump();
  isWalking_ = false;
  ResetWalkPose();
  engine::RigidBody* rb = ground->AttachedRigidBody();
  const Vec2 moved =
      (rb ? rb->GetRelativePoint(localSupportPoint_) : ground->Owner().TransformPoint(localSupportPoint_)) + shift;
  localSupportPoint_ = rb ? rb->GetPoint(moved) : ground->Owner().InverseTransformPoint(moved);
}

bool VeduvezVonnelPerson::RecoverBattlePose(Vec2 ground) {
  if (!BattleAssisted() || isUnconscious_ || isDead_ || isSeated_ || !CanKeepWalking() || !ground.IsFinite()) return false;
  if (VeduvezHolding* hands = Hands()) hands->PrepareBattleRelocation();
  CancelNavigationJump();
  isWalking_ = false;
  ForgetSupport();
  ResetWalkPose();
  staggerRemaining_ = 0;
  const int pieces = std::min(PartCount(), static_cast<int>(layout_->Pieces.size()));
  for (int i = 0; i < pieces; ++i) {
    engine::RigidBody* b = BodyAt(i);
    if (!b || !PartLinked(i) || !b->Simulated() || !b->IsDynamic()) continue;
    const Vec2 p = StandingTarget(i, ground + Vec2{0, 0.06f});
    b->Owner().SetPositionAndRotation(p, 0);
    b->SetPositionAndRotation(p, 0);
    b->SetVelocity({});
    b->SetAngularVelocity(0);
    if (i < static_cast<int>(pain_.size())) pain_[static_cast<size_t>(i)] = 0;
    b->WakeUp();
  }
  if (VeduvezHolding* hands = Hands()) hands->RestoreBattleGrips();
  state_ = Posture::Recovering;
  nextBattleStagger_ = static_cast<float>(Now()) + 0.6f;
  return true;
}

bool VeduvezVonnelPerson::CanFlip() const {
  if (!initialized_ || !owner_.Get() || PartCount() == 0 || !IsActiveAndEnabled()) return false;
  if (isGrabbed_ || isSeated_ || IsElectricallyStunned() || InVehicle() || AttackBusy()) return false;
  engine::RigidBody* primary = PrimaryBody();
  engine::Collider* collider = ColliderAt(kChest);
  return primary && primary->Simulated() && collider && collider->IsActiveAndEnabled();
}

bool VeduvezVonnelPerson::Flip() {
  if (!CanFlip()) return false;
  facingRight_ = !facingRight_;
  const float X = PrimaryBody()->Position().x;
  std::vector<engine::RigidBody*> turned;
  turned.reserve(static_cast<size_t>(PartCount()));
  for (int i = 0; i < PartCount(); ++i) {
    engine::RigidBody* b = BodyAt(i);
    if (!b || !PartLinked(i)) continue;
    turned.push_back(b);
    engine::SceneObject& obj = b->Owner();
    const Vec2 s = obj.LocalScale();
    obj.SetLocalScale({-s.x, s.y});
    const Vec2 p = b->Position();
    const Vec2 v = b->Velocity();
    const Vec2 mirrored{2 * X - p.x, p.y};
    const float r = -b->Rotation();
    // The object and the body take the same pose, so the step sees no teleport to undo it.
    obj.SetPositionAndRotation(mirrored, r);
    b->SetPositionAndRotation(mirrored, r);
    b->SetVelocity({-v.x, v.y});
    b->SetAngularVelocity(-b->AngularVelocity());
    MirrorLimitsAndPain(i);
    b->WakeUp();
  }
  MirrorJointAnchors(turned);
  if (VeduvezHolding* hands = Hands()) hands->FlipWithOwner();
  MirrorLinks();
  ForgetSupport();
  return true;
}

void VeduvezVonnelPerson::FlipSeatedPose() {
  if (!isSeated_) return;
  facingRight_ = !facingRight_;
  std::vector<engine::RigidBody*> turned;
  for (int i = 0; i < PartCount(); ++i) {
    engine::RigidBody* b = BodyAt(i);
    if (!b || !PartLinked(i)) continue;
    turned.push_back(b);
    engine::SceneObject& obj = b->Owner();
    const Vec2 s = obj.LocalScale();
    obj.SetLocalScale({-s.x, s.y});
    const engine::Vec3 p = obj.LocalPosition();
    obj.SetLocalPosition(engine::Vec3(-p.x, p.y, p.z));
    obj.SetLocalRotation(-obj.LocalRotation());
    b->SetPositionAndRotation(obj.Position().xy(), obj.Rotation());
    MirrorLimitsAndPain(i);
  }
  MirrorJointAnchors(turned);
}

void VeduvezVonnelPerson::MirrorLimitsAndPain(int i) {
  if (i < static_cast<int>(joints_.size()))
    if (engine::HingeJoint* h = joints_[static_cast<size_t>(i)].Get()) h->SetLimits(-h->UpperAngle(), -h->LowerAngle());
  if (i < static_cast<int>(pain_.size())) pain_[static_cast<size_t>(i)] = -pain_[static_cast<size_t>(i)];
}

void VeduvezVonnelPerson::MirrorJointAnchors(const std::vector<engine::RigidBody*>& turned) {
  // Joint anchors sit in the bodies' unscaled frames: mirror them with the pieces.
  for (engine::RigidBody* b : turned)
    for (engine::Joint* j : b->Owner().GetComponents<engine::Joint>()) {
      const Vec2 a = j->Anchor();
      j->SetAnchor({-a.x, a.y});
      if (std::find(turned.begin(), turned.end(), j->ConnectedBody()) != turned.end()) {
        const Vec2 c = j->ConnectedAnchor();
        j->SetConnectedAnchor({-c.x, c.y});
      }
    }
}

void VeduvezVonnelPerson::SetWalkAngle(int i, float relative) {
  if (!layout_ || i < 0 || i >= static_cast<int>(layout_->Pieces.size())) return;
  const auto& piece = layout_->Pieces[static_cast<size_t>(i)];
  const int parent = piece.Parent;
  const float base = parent >= 0 && parent < static_cast<int>(walkAngles_.size()) ? walkAngles_[static_cast<size_t>(parent)] : 0.0f;
  const float bend = piece.Fixed ? 0.0f : engine::mathf::Clamp(relative, piece.Min, piece.Max);
  walkAngles_[static_cast<size_t>(i)] = base + bend;
}

Vec2 VeduvezVonnelPerson::WalkPosition(int i, Vec2 ground) const {
  if (!layout_ || i < 0 || i >= static_cast<int>(layout_->Pieces.size())) return ground;
  const auto& L = *layout_;
  // Walk down from the piece to the root once; the chain of a skeleton is short.
  Vec2 offset{};
  int current = i;
  for (int guard = 0; guard < 64; ++guard) {
    const int parent = L.Pieces[static_cast<size_t>(current)].Parent;
    if (parent < 0 || parent >= static_cast<int>(L.Pieces.size())) break;
    offset += (L.LocalPivot(current) - L.Center(parent)).Rotated(walkAngles_[static_cast<size_t>(parent)]) +
              (L.Center(current) - L.LocalPivot(current)).Rotated(walkAngles_[static_cast<size_t>(current)]);
    current = parent;
  }
  return L.StandingPosition(current, ground) + offset;
}

void VeduvezVonnelPerson::FillWalkTargets(Vec2 g) {
  // WalkPosition for every piece: each joint's two turned arms are worked out once, not once for
  // every piece below it, and summed from the piece down to the root in WalkPosition's order.
  // The layout's arms and standing offsets were read once at set-up.
  // Each piece's turn (Vec2::Rotated's cosine and sine) is made once, for its own arm and its children's.
  const auto& L = *layout_;
  const int n = static_cast<int>(L.Pieces.size());
  walkLinks_.resize(static_cast<size_t>(n));
  walkTurns_.resize(static_cast<size_t>(n));
  // An unturned piece (the trunk's, and a sole the shin's bend is undone for, most steps) has the
  // cosine 1 and the sine its own signed zero, to the bit: no call makes them.
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const float r = walkAngles_[i] * engine::kDeg2Rad;
    walkTurns_[i] = r == 0 ? std::pair{1.0f, r} : std::pair{std::cos(r), std::sin(r)};
  }
  auto turn = [&](Vec2 v, int piece) {
    const auto [c, s] = walkTurns_[static_cast<size_t>(piece)];
    return Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
  };
  for (int i = 0; i < n; ++i) {
    const int parent = L.Pieces[static_cast<size_t>(i)].Parent;
    if (parent < 0 || parent >= n) continue;
    const auto& [fromParent, toCentre] = jointArms_[static_cast<size_t>(i)];
    walkLinks_[static_cast<size_t>(i)] = turn(fromParent, parent) + turn(toCentre, i);
  }
  for (int i = 0; i < n; ++i) {
    Vec2 offset{};
    int current = i;
    for (int guard = 0; guard < 64; ++guard) {
      const int parent = L.Pieces[static_cast<size_t>(current)].Parent;
      if (parent < 0 || parent >= n) break;
      offset += walkLinks_[static_cast<size_t>(current)];
      current = parent;
    }
    walkTargets_[static_cast<size_t>(i)] = g + FacingOffset(standingOffsets_[static_cast<size_t>(current)] + offset);
  }
}

void VeduvezVonnelPerson::BuildWalkPose(Vec2 g) {
  if (!layout_) return;
  for (float& a : walkAngles_) a = 0;
  const int n = static_cast<int>(layout_->Pieces.size());
  if (n >= 13) {
    const float b = walkBlend_;
    struct Side {
      int upperArm, forearm, thigh, shin, foot;
      float phase;
    };
    const Side sides[2] = {{3, 4, 7, 8, 9, walkPhase_}, {5, 6, 10, 11, 12, walkPhase_ + engine::kPi}};
    for (const Side& s : sides) {
      SetWalkAngle(s.thigh, 16 * b * std::sin(s.phase));
      SetWalkAngle(s.shin, -24 * b * std::max(std::cos(s.phase), 0.0f));
      SetWalkAngle(s.foot, -walkAngles_[static_cast<size_t>(s.shin)]);
      SetWalkAngle(s.upperArm, -10 * b * std::sin(s.phase));
      SetWalkAngle(s.forearm, 4 * b);
    }
  }
  FillWalkTargets(g);
}

void VeduvezVonnelPerson::BuildBattlePose(Vec2 g, float lean, float crouch, float brace, float shift, float weight) {
  if (!layout_) return;
  if (!Finite(lean) || !Finite(crouch) || !Finite(brace) || !Finite(shift) || !Finite(weight) || !g.IsFinite()) return;
  for (float& a : walkAngles_) a = 0;
  const int n = static_cast<int>(layout_->Pieces.size());
  if (n >= 13) {
    walkAngles_[kChest] = lean;
    SetWalkAngle(0, -0.65f * lean);
    SetWalkAngle(kPelvis, -0.7f * lean);
    struct Side {
      int upperArm, forearm, thigh, shin, foot;
      float k;
    };
    const Side sides[2] = {{3, 4, 7, 8, 9, -1.0f}, {5, 6, 10, 11, 12, 1.0f}};
    for (const Side& s : sides) {
      SetWalkAngle(s.upperArm, 48 * weight - 2.4f * lean);
      SetWalkAngle(s.forearm, 44 * weight + 14 * brace);
      SetWalkAngle(s.thigh, 12 * crouch + s.k * (14 * brace + 18 * shift));
      SetWalkAngle(s.shin, -24 * crouch - 10 * brace - 9 * s.k * shift);
      SetWalkAngle(s.foot, -walkAngles_[static_cast<size_t>(s.shin)]);
    }
  }
  for (int i = 13; i < n; ++i) SetWalkAngle(i, 0);
  FillWalkTargets(g);

  // Bring the lower sole to the ground.
  bool anyFoot = false;
  float lowest = 0;
  for (int foot : {9, 12}) {
    if (foot >= n || foot >= PartCount() || !PartLinked(foot)) continue;
    const auto* box = dynamic_cast<const engine::BoxCollider*>(ColliderAt(foot));
    if (!box || !box->IsActiveAndEnabled()) continue;
    const float theta = WalkAngle(foot) * FacingSign() * engine::kDeg2Rad;
    const Vec2 scale = box->Owner().LossyScale();
    const Vec2 size = box->Size(), offset = box->Offset();
    const float s = std::sin(theta), c = std::cos(theta);
    const float y = walkTargets_[static_cast<size_t>(foot)].y + s * scale.x * offset.x + c * scale.y * offset.y -
                    (std::fabs(scale.x * size.x * s) + std::fabs(scale.y * size.y * c)) / 2;
    if (!anyFoot || y < lowest) lowest = y;
    anyFoot = true;
  }
  if (!anyFoot) return;
  const float h = layout_->Size().y;
  const float lift = engine::mathf::Clamp(g.y - lowest, -0.1f * h, 0.1f * h);
  for (Vec2& t : walkTargets_) t.y += lift;
}

void VeduvezVonnelPerson::AdvanceWalk(bool supported, float dt, float& forward) {
  const bool active = isWalking_ && (state_ == Posture::Standing || (BattleAssisted() && supported));
  walkBlend_ = MoveTowards(walkBlend_, active ? 1.0f : 0.0f, 5.0f * dt);
  if (!supported) ResetWalkPose();
  forward = 0;
  if (!active) return;
  const float s = WalkSpeed * ActionSpeed();
  const VeduvezBody* body = owner_.Get();
  const VeduvezCombatant* combat = body ? body->Combat() : nullptr;
  const float m = combat && combat->AdvancingWithWeapon() ? VeduvezBattleSettings::AdvanceSpeedMultiplier : 1.0f;
  walkPhase_ += dt * s * m * kTwoPi / WalkCycleSeconds;
  walkPhase_ = engine::mathf::Clamp(walkPhase_ - std::floor(walkPhase_ / kTwoPi) * kTwoPi, 0.0f, kTwoPi);
  forward = s * m * walkBlend_ * FacingSign();
}

// ---------------------------------------------------------------------------
// The physics step

void VeduvezVonnelPerson::FixedUpdate() {
  if (!initialized_) return;
  standingForce_ = 0;
  const float dt = engine::Time::fixedDeltaTime();
  if (isDead_ || isUnconscious_ || isGrabbed_ || isSeated_ || staggerRemaining_ > 0 || SuitControlsFlight())
    CancelNavigationJump();
  // A walk kept on has just seen the standing legs; nothing below changes the vitals before the search.
  bool legsSeen = false;
  if (isWalking_) {
    legsSeen = CanKeepWalking();
    if (!legsSeen) {
      isWalking_ = false;
      ForgetSupport();
      ResetWalkPose();
    }
  }
  if (Blinded()) CancelNavigationJump();
  if (isSeated_) return;
  TickStagger(dt);
  if (GliderControlsFlight()) {
    CancelNavigationJump();
    isWalking_ = false;
    HandOver();
    return;
  }
  if (SuitControlsFlight()) {
    HandOver();
    return;
  }
  if (!owner_.Get() || PartCount() == 0 || isSeated_ || isGrabbed_ || isDead_ || isUnconscious_ || staggerRemaining_ > 0) return;
  if (AttackControlsPose()) {
    HandOver();
    return;
  }

  Support support;
  bool supported = FindSupport(support, legsSeen);
  if (navigationJumpActive_ && !FlyNavigationJump(supported, support)) supported = false;

  Vec2 vs{};
  if (supported) {
    if (engine::RigidBody* rb = support.Collider->AttachedRigidBody()) vs = rb->GetPointVelocity(support.Point);
  }
  engine::RigidBody* chest = BodyAt(kChest);
  engine::RigidBody* pelvis = BodyAt(kPelvis);
  Vec2 pelvisError{};
  if (supported && pelvis) pelvisError = StandingTarget(kPelvis, support.Point) - pelvis->Position();
  const float speed = pelvis ? (pelvis->Velocity() - vs).Length() : 0.0f;
  const Posture previous = state_;
  state_ = ChoosePosture(false, supported, chest ? chest->Rotation() : 0.0f, pelvis ? pelvis->Rotation() : 0.0f,
                         pelvisError, speed);
  if (state_ != previous) DisableMotors();

  if (supported) {
    supportCollider_ = engine::Ref<engine::Collider>(support.Collider);
    engine::RigidBody* rb = support.Collider->AttachedRigidBody();
    localSupportPoint_ = rb ? rb->GetPoint(support.Point) : support.Collider->Owner().InverseTransformPoint(support.Point);
  } else {
    ForgetSupport();
  }

  float forward = 0;
  AdvanceWalk(supported, dt, forward);
  const Vec2 ground = support.Point + Vec2{forward * dt, 0};
  bool posed = false;
  if (supported && walkBlend_ > 0) {
    BuildWalkPose(ground);
    posed = true;
  }
  VeduvezBattleMelee::BodyPose battle;
  const VeduvezHolding* hands = Hands();
  if (supported && !isWalking_ && !navigationJumpActive_ && hands && hands->TryBattleBodyPose(battle)) {
    BuildBattlePose(ground, battle.Lean, battle.Crouch, battle.Brace, battle.Shift, battle.Weight);
    posed = true;
  }
  Drive(supported, support, ground, vs + Vec2{forward, 0}, posed, dt);
}

// The gain the drive gives a piece: full without vitals, none for a piece they do not list.
float VeduvezVonnelPerson::PostureGain(int index, const VeduvezCharacterVitals* vitals) {
  if (!vitals) return 1.0f;
  if (index < 0 || index >= vitals->PartCount()) return 0.0f;
  return vitals->PostureGain(index);
}

bool VeduvezVonnelPerson::ArmControlled(int index, const VeduvezHolding* hands, const VeduvezCharacterAttack* attack) {
  if (!hands) return false;
  if (hands->ControlsArm(index)) return true;
  return attack && attack->ControlsArm(index);
}

bool VeduvezVonnelPerson::ArmControlled(int index, uint32_t handArms, const VeduvezHolding* hands,
                                        const VeduvezCharacterAttack* attack) {
  if (!hands) return false;
  if (index >= 0 && index < 32 ? ((handArms >> index) & 1u) != 0 : hands->ControlsArm(index)) return true;
  return attack && attack->ControlsArm(index);
}

void VeduvezVonnelPerson::Drive(bool supported, const Support& support, Vec2 ground, Vec2 u, bool posed, float dt) {
  const Vec2 gravity = engine::Physics::Gravity();
  const bool standing = state_ == Posture::Standing;
  // The links and the pieces' gains are looked up once for all pieces: pushing the pieces changes none
  // of them. So are the springs' constants of the step.
  const VeduvezHolding* hands = Hands();
  const VeduvezCharacterAttack* attack = hands ? Attack() : nullptr;
  const uint32_t handArms = hands ? hands->ControlledArms() : 0;
  const VeduvezCharacterVitals* vitals = Vitals();
  // The hands' arm pieces skip their gains below, so theirs are not asked.
  if (vitals) vitals->PostureGains(gainScratch_, handArms);
  const UprightSpring upright(supported, dt);
  const Spring position(standing ? StandingFrequency : RecoveringFrequency, dt);
  const float facing = FacingSign();
  const float fade = PainFade * dt;
  Vec2 total{};
  float weight = 0;  // of every simulated piece, for what the person puts on its support
  const int count = PartCount();
  for (int i = 0; i < count; ++i) {
    const size_t k = static_cast<size_t>(i);
    engine::RigidBody* b = pieces_[k].body.Get();
    const bool pushable = b && b->Simulated() && b->IsDynamic();
    const float mass = pushable ? b->Mass() : 0.0f;
    if (supported && pushable) weight += mass * b->GravityScale() * std::fabs(gravity.y);
    float* pain = k < pain_.size() ? &pain_[k] : nullptr;
    if (ArmControlled(i, handArms, hands, attack)) {
      if (pain) *pain = MoveTowards(*pain, 0, fade);
      continue;
    }
    const float gain = !vitals ? 1.0f : (k < gainScratch_.size() ? gainScratch_[k] : 0.0f);
    if (gain <= 0.08f) continue;
    // The bias fades for every piece that is processed, even one that cannot be pushed.
    float target = posed ? WalkAngle(i) * facing : 0.0f;
    if (pain && *pain != 0) {
      *pain = MoveTowards(*pain, 0, fade);
      target += *pain;
    }
    if (!pushable) continue;
    // The body is read once and pushed once; the torque goes on before the force, as it always has.
    const engine::RigidBody::Reading now = b->Read();
    const float alpha = upright(now.rotation, now.angularVelocity, target);
    const float torque = gain * now.inertia * alpha;
    Vec2 force{};
    if (supported) {
      const Vec2 p = posed ? WalkTarget(i) : StandingTarget(i, ground);
      const Vec2 a = position.Capped(p - now.position, u - now.velocity);
      force = (a - gravity * b->GravityScale()) * (gain * mass);
      total += force;
    }
    b->AddTorqueAndForce(torque, force, supported);
  }
  // The weight and the drive's net downward push.
  if (supported) standingForce_ = std::max(0.0f, weight - total.y);
  if (supported && support.Collider) {
    engine::RigidBody* rb = support.Collider->AttachedRigidBody();
    if (rb && rb->IsDynamic() && rb->Simulated()) rb->AddForceAtPosition(-total, support.Point);
  }
}
