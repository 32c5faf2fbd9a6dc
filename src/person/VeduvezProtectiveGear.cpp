/*
 * Builds a gear item's plates, decides whom the item may be worn by, and moves it once from loose
 * to fitted. Initialize paints the plates and hooks the item's touch callback; a touch then runs
 * through Touch, CanFit and Fit, which binds the plates directly or, for the full suit, hands them
 * to the suit component. From then on LateUpdate retires plates on vanished pieces and removes the
 * item when its bearer or last intact plate is gone. The flags fitted_ and released_ only ever go
 * from false to true, so an item is fitted at most once and released once.
 */
#include "person/VeduvezProtectiveGear.h"

#include <algorithm>
#include <cmath>

#include "art/person/VeduvezMedievalArt.h"
#include "art/person/VeduvezThunderArmorArt.h"
#include "art/person/VeduvezVonnelPersonArt.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {

// Shared by CanFit and Touch, so the piece that must be touched is also the one that must still be
// attached.
int FittingPiece(VeduvezGearKind kind) { return kind == VeduvezGearKind::Helmet ? 0 : 1; }

int PieceCount(const VeduvezBody& b) { return b.Parts() ? static_cast<int>(b.Parts()->size()) : 0; }

VeduvezPart* PieceOf(const VeduvezBody& b, int i) {
  return i >= 0 && i < PieceCount(b) ? (*b.Parts())[static_cast<size_t>(i)].Get() : nullptr;
}

// The index is checked against both the vitals and the parts list, because the two are read
// separately and either may be shorter.
bool Connected(const VeduvezBody& b, int i) {
  const VeduvezCharacterVitals* v = b.Vitals();
  return v && i >= 0 && i < v->PartCount() && PieceOf(b, i) && !v->IsVanished(i) && v->IsLinkedToBody(i);
}

}  // namespace

VeduvezProtectiveGear::~VeduvezProtectiveGear() = default;

bool VeduvezProtectiveGear::IsGear(const VeduvezObjectDefinition* row) {
  return row && (row->Id == "medieval_helmet" || row->Id == "medieval_armor" || row->Id == "thunder_armor");
}

// Whatever is not recognised, a null row included, comes back as BodySuit, so a caller has to ask
// IsGear first to know whether the row is gear at all.
VeduvezGearKind VeduvezProtectiveGear::KindFor(const VeduvezObjectDefinition* row) {
  if (row && row->Id == "medieval_helmet") return VeduvezGearKind::Helmet;
  if (row && row->Id == "thunder_armor") return VeduvezGearKind::FullSuit;
  return VeduvezGearKind::BodySuit;
}

std::string VeduvezProtectiveGear::FitMessageFor(VeduvezGearKind category) {
  // The suit's text once carried a stray prefix left from a renaming; the system's text has none.
  return category == VeduvezGearKind::FullSuit ? "战甲正在组装 · 完成后自动升空悬停" : "护具已穿戴 · 受到攻击会逐渐破损";
}

// Looks at a half-open range of pieces: a helmet checks 0 only, a body suit 1 to 12, the full suit
// 0 to 12. A helmet and a body suit therefore go together, while the full suit clashes with
// either. A person without vitals reports no conflict; CanFit turns that case down itself.
bool VeduvezProtectiveGear::HasConflict(const VeduvezBody* person, VeduvezGearKind category) {
  if (!person || !person->Vitals()) return false;
  const int bound = std::min(PieceCount(*person), 13);
  const int first = category == VeduvezGearKind::BodySuit ? 1 : 0;
  const int last = category == VeduvezGearKind::Helmet ? std::min(1, bound) : bound;
  for (int i = first; i < last; ++i) {
    const VeduvezPart* p = PieceOf(*person, i);
    if (!p) continue;
    // A reservation marks a piece promised to a suit whose plate may still be in flight, so it
    // blocks other gear before any plate is bound there. A broken plate does not block.
    if (p->GearReservation.Get()) return true;
    if (const VeduvezProtectionPlate* plate = p->Protection.Get(); plate && plate->Intact()) return true;
  }
  return false;
}

// The full suit asks for more than the chest: no suit worn already, all 13 pieces present and the
// head still linked.
bool VeduvezProtectiveGear::CanFit(const VeduvezBody* person, VeduvezGearKind category) {
  if (!person || !person->Vitals() || !person->Owner().ActiveInHierarchy() || person->SeatedIn()) return false;
  if (!Connected(*person, FittingPiece(category))) return false;
  if (category == VeduvezGearKind::FullSuit &&
      (person->ThunderArmor() || PieceCount(*person) < 13 || !Connected(*person, 0)))
    return false;
  return !HasConflict(person, category);
}

void VeduvezProtectiveGear::Initialize(VeduvezBody* body, VeduvezPersonHooksPtr objects, VeduvezGearKind category) {
  item_ = engine::Ref<VeduvezBody>(body);
  // An empty hook set stands in for null, so the later calls through world_ need no check.
  world_ = objects ? std::move(objects) : std::make_shared<const VeduvezPersonHooks>();
  Category = category;
  VeduvezPart* piece = body ? body->Primary() : nullptr;
  if (!piece) return;
  const engine::SpriteRenderer* renderer = piece->Renderer.Get();
  const engine::Sprite* sprite = renderer ? renderer->GetSprite().get() : nullptr;
  const Vec2 origin = sprite ? Vec2{sprite->TextureRect().x, sprite->TextureRect().y} : Vec2{};
  const Vec2 pivot = sprite ? sprite->Pivot() : Vec2{};
  const float itemMass = piece->RigidBody.Get() ? piece->RigidBody->Mass() : 1.0f;
  const auto& pieces = VeduvezVonnelPersonArt::Pieces();
  // Splits the item's mass by the weights of the person's pieces, counted from the first region
  // the gear covers, so the shares add up to the item's mass again. With a weight of 2 in a total
  // of 40, an item of mass 10 gives that plate 0.5.
  auto share = [&](int region, int from) {
    float total = 0;
    for (int i = from; i < 13; ++i) total += pieces[static_cast<size_t>(i)].Mass;
    return total > 0 ? itemMass * pieces[static_cast<size_t>(region)].Mass / total : 0.0f;
  };
  auto place = [&](int region, VeduvezIntRect rect, std::vector<Pixel> pixels, float mass, VeduvezIntRect characterRect,
                   bool crest) {
    auto plate = std::make_unique<VeduvezProtectionPlate>(region, rect, std::move(pixels), mass, world_, crest);
    const Vec2 portraitCentre = origin + Vec2{static_cast<float>(characterRect.x), static_cast<float>(characterRect.y)} + pivot;
    plate->PositionLoose(piece, portraitCentre, pieces[static_cast<size_t>(region)].Order * 4 + 1);
    // Plates are stored in region order. For the full suit the index equals the region, which Fit
    // and the suit component rely on; for the body suit index 0 holds region 1.
    plates_.push_back(std::move(plate));
  };
  switch (category) {
    case VeduvezGearKind::Helmet:
      place(0, VeduvezMedievalHelmetArt::CharacterRect, VeduvezMedievalHelmetArt::Paint(), itemMass,
            VeduvezMedievalHelmetArt::CharacterRect, true);
      break;
    case VeduvezGearKind::BodySuit:
      for (int r = 1; r < 13; ++r)
        place(r, VeduvezMedievalArmorArt::PieceRect(r), VeduvezMedievalArmorArt::PaintPiece(r), share(r, 1),
              VeduvezMedievalArmorArt::CharacterRect, true);
      break;
    case VeduvezGearKind::FullSuit:
      for (int r = 0; r < 13; ++r)
        place(r, VeduvezThunderArmorArt::PieceRect(r), VeduvezThunderArmorArt::PaintPiece(r), share(r, 0),
              VeduvezThunderArmorArt::CharacterRect, false);
      break;
  }
  if (engine::SpriteRenderer* r = piece->Renderer.Get()) r->SetEnabled(false);
  engine::Ref<VeduvezProtectiveGear> self(this);
  piece->Touched = [self](VeduvezPart* touched) {
    if (VeduvezProtectiveGear* g = self.Get()) g->Touch(touched);
  };
  // The component stays idle until Fit initializes it, as its update methods return early before
  // that.
  if (category == VeduvezGearKind::FullSuit) suit_ = engine::Ref<VeduvezThunderArmor>(Owner().AddComponent<VeduvezThunderArmor>());
}

bool VeduvezProtectiveGear::RegionUsable(const VeduvezBody& person, int region) const {
  return region < PieceCount(person) && Connected(person, region);
}

// Every check comes before the first change of state, so a false result leaves the item loose and
// able to be tried again.
bool VeduvezProtectiveGear::Fit(VeduvezBody* person) {
  if (released_ || fitted_ || !CanFit(person, Category)) return false;
  const bool any = std::any_of(plates_.begin(), plates_.end(), [&](const auto& p) {
    return p->Intact() && RegionUsable(*person, p->Region);
  });
  if (!any) return false;
  // The suit cannot finish assembling without intact head and chest plates, so it is refused here
  // rather than taken off moments later.
  if (Category == VeduvezGearKind::FullSuit && (plates_.size() < 2 || !plates_[0]->Intact() || !plates_[1]->Intact()))
    return false;
  // Must be set before the suit's Initialize, which reads the wearer through Bearer().
  bearer_ = engine::Ref<VeduvezBody>(person);
  fitted_ = true;
  if (VeduvezPart* piece = item_.Get() ? item_.Get()->Primary() : nullptr) {
    if (engine::Collider* c = piece->Collider.Get()) c->SetEnabled(false);
    if (engine::RigidBody* rb = piece->RigidBody.Get()) rb->SetSimulated(false);
    piece->Touched = nullptr;
  }
  if (Category == VeduvezGearKind::FullSuit) {
    // All pieces are claimed before the plates take off. The suit gives each claim back when its
    // plate is bound or dropped, and ReleaseResources clears those still left.
    for (int r = 0; r < std::min(PieceCount(*person), 13); ++r)
      if (VeduvezPart* p = PieceOf(*person, r)) p->GearReservation = engine::Ref<VeduvezProtectiveGear>(this);
    person->SetThunderArmor(suit_);
    std::vector<engine::Ref<VeduvezProtectionPlate>> plates;
    // The suit receives references only; the plates stay owned by plates_.
    for (const auto& p : plates_) plates.emplace_back(p.get());
    if (VeduvezThunderArmor* suit = suit_.Get()) suit->Initialize(this, world_, std::move(plates));
    return true;
  }
  const VeduvezVonnelPerson* controller = person->Person();
  const auto layout = controller ? controller->Layout() : VeduvezCharacterLayout::VonnelPerson();
  for (const auto& plate : plates_) {
    // A plate with no usable piece, such as one for a lost arm, is retired at once, so partial
    // fits are possible.
    if (plate->Intact() && RegionUsable(*person, plate->Region)) plate->BindTo(PieceOf(*person, plate->Region), *layout);
    else plate->Retire();
  }
  return true;
}

void VeduvezProtectiveGear::Touch(VeduvezPart* part) {
  if (!part || fitted_ || released_ || part->CharacterPartIndex != FittingPiece(Category)) return;
  Fit(part->Owner.Get());
}

// Only plate is reset on entry; point and normal are written on a hit alone and must not be read
// after a false result.
bool VeduvezProtectiveGear::Trace(Vec2 origin, Vec2 direction, float length, const std::unordered_set<uint32_t>* visited,
                                  VeduvezProtectionPlate*& plate, Vec2& point, Vec2& normal) const {
  plate = nullptr;
  // The small margin lets a hit at exactly the full length pass the strict comparison: for length
  // 5 the limit is 5.001.
  float best = length + 0.001f;
  for (const auto& p : plates_) {
    if (!p->Intact() || (visited && visited->count(p->QueryId()))) continue;
    Vec2 q, n;
    if (!p->Trace(origin, direction, length, q, n)) continue;
    const float d = (q - origin).Length();
    if (d < best) {
      best = d;
      plate = p.get();
      point = q;
      normal = n;
    }
  }
  return plate != nullptr;
}

// Each intact plate takes the full amount, with no fall-off by distance. The scar is placed where
// the blast centre, clamped to the plate's world box, ends up: for a box from 0 to 2 in x and 0 to
// 1 in y, a blast at (5, 0.5) scars (2, 0.5).
void VeduvezProtectiveGear::AbsorbLooseBlast(Vec2 center, float amount) {
  if (fitted_ || released_ || !center.IsFinite()) return;
  for (const auto& p : plates_) {
    if (!p->Intact()) continue;
    const engine::SpriteRenderer* v = p->Visual();
    if (!v) continue;
    const engine::Rect b = v->LocalBounds();
    const engine::SceneObject& obj = *v->OwnerPtr();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are transformed because the item may lie rotated, and two opposite corners
    // would not bound it then.
    for (Vec2 c : {Vec2{b.x, b.y}, Vec2{b.x + b.width, b.y}, Vec2{b.x, b.y + b.height}, Vec2{b.x + b.width, b.y + b.height}}) {
      const Vec2 w = obj.TransformPoint(c);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    p->Scar({std::clamp(center.x, lo.x, hi.x), std::clamp(center.y, lo.y, hi.y)}, amount, 22);
  }
}

void VeduvezProtectiveGear::LateUpdate() {
  if (released_) return;
  VeduvezBody* bearer = bearer_.Get();
  VeduvezBody* item = item_.Get();
  if (fitted_ && (!bearer || !bearer->Owner().ActiveInHierarchy())) {
    if (item) world_->RemoveBody(*item);
    return;
  }
  bool any = false;
  for (const auto& p : plates_) {
    // Only a vanished piece costs its plate; a piece that is merely severed keeps it.
    if (fitted_ && p->Intact() && bearer && bearer->Vitals() && p->Region < bearer->Vitals()->PartCount() &&
        bearer->Vitals()->IsVanished(p->Region))
      p->Retire();
    p->FlushPixels();
    any |= p->Intact();
  }
  if (!any && item) world_->RemoveBody(*item);
}

void VeduvezProtectiveGear::ReleaseResources() {
  if (released_) return;
  released_ = true;
  // The suit goes first, since its exhaust objects hang on the plates' visuals, which are disposed
  // further down.
  if (VeduvezThunderArmor* suit = suit_.Get()) suit->ReleaseResources();
  if (VeduvezBody* bearer = bearer_.Get()) {
    // Only claims held by this gear are cleared, so another item's reservation survives.
    if (bearer->Parts())
      for (const auto& ref : *bearer->Parts())
        if (VeduvezPart* p = ref.Get(); p && p->GearReservation.Get() == this)
          p->GearReservation = engine::Ref<VeduvezProtectiveGear>();
    if (suit_.Get() && bearer->ThunderArmor() == suit_.Get()) bearer->SetThunderArmor({});
  }
  for (auto& p : plates_) p->Dispose();
  plates_.clear();
  bearer_ = engine::Ref<VeduvezBody>();
  if (VeduvezBody* item = item_.Get())
    if (VeduvezPart* piece = item->Primary()) piece->Touched = nullptr;
}
