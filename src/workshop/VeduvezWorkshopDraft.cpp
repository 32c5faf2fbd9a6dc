/*
 * Keeps one work in memory while it is edited and passes it to VeduvezWorkshopLibrary::Save as a
 * new revision. Create fills the fields from a stored entry or with the defaults of a new kind.
 * Operations that can fail build their result beside the current state and assign it last, so a
 * returned failure leaves the draft as it was. The portrait is derived from the sheet and, for a
 * weapon, its template, so those change together. Committed edits raise the dirty flag, and after
 * Create only a successful Save lowers it.
 */
#include "workshop/VeduvezWorkshopDraft.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/services/Guid.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/VeduvezWorkshopLibrary.h"

using Draft = VeduvezWorkshopDraft;

// The tolerance is one millionth of the larger magnitude: 2.0 and 2.000001 count as equal, 2.0 and
// 2.00001 do not. The tiny floor keeps two zeros equal, because the comparison is strict and a
// purely relative tolerance would be 0.
bool Draft::ApproximatelyEqual(float a, float b) {
  return std::abs(a - b) <
         std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

VeduvezWorkshopResult<std::shared_ptr<Draft>> Draft::Create(const VeduvezWorkshopEntry* entry, bool building,
                                                           bool item, bool weapon) {
  using R = VeduvezWorkshopResult<std::shared_ptr<Draft>>;
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<Draft> d(new Draft());
  if (entry) {
    const VeduvezWorkshopRecord& r = entry->Record;
    d->building_ = VeduvezWorkshopLibrary::IsBuilding(r);
    d->item_ = VeduvezWorkshopLibrary::IsItem(r);
    d->weapon_ = VeduvezWorkshopLibrary::IsWeapon(r);
    if (d->weapon_) {
      if (r.Weapon) {
        d->weaponSettings_ = r.Weapon->Copy();
      } else {
        auto defaults = VeduvezWorkshopWeapon::Defaults("pistol");
        if (!defaults.Ok()) return R::Fail(defaults.Error);
        d->weaponSettings_ = *defaults.Value;
      }
    }
    // A missing or malformed key is replaced by a fresh one; saving then starts a new work folder.
    d->key_ = r.Key && engine::Guid::IsValid(*r.Key) ? *r.Key : engine::Guid::New().ToString();
    d->title_ = r.Title.value_or("");
    d->notes_ = r.Notes.value_or("");
    d->hasGameVersion_ = entry->GameEnabled;
    // A stored building size of 0 is valid and is read as 2; persons and weapons take this branch
    // too.
    d->objectSize_ = d->item_ ? r.ItemSize : (r.BuildingSize == 0 ? 2 : r.BuildingSize);
    d->objectStrength_ = d->item_ ? r.ItemStrength : r.BuildingStrength;
    d->itemMass_ = r.ItemMass;
    // SingleImage() reads the kind flags, so they must be set before the decoder is chosen.
    if (entry->Appearance) {
      auto sheet = d->SingleImage() ? VeduvezWorkshopAppearance::DecodePart(*entry->Appearance)
                                    : VeduvezWorkshopAppearance::Decode(*entry->Appearance);
      if (!sheet.Ok()) return R::Fail(sheet.Error);
      d->sheet_ = std::make_shared<const VeduvezWorkshopPicture>(std::move(*sheet.Value));
    }
  } else {
    // At most one flag may be set; with none set the draft is a person.
    if ((building && item) || (weapon && (building || item))) return R::Fail("作品类型无效。");
    d->building_ = building;
    d->item_ = item;
    d->weapon_ = weapon;
    if (weapon) {
      auto defaults = VeduvezWorkshopWeapon::Defaults("pistol");
      if (!defaults.Ok()) return R::Fail(defaults.Error);
      d->weaponSettings_ = *defaults.Value;
    }
    d->key_ = engine::Guid::New().ToString();
    d->objectSize_ = item ? 1.0f : 2.0f;
  }
  // Comes last because the portrait depends on the kind, the weapon settings and the sheet.
  auto portrait = d->MakePortrait(d->sheet_);
  if (!portrait.Ok()) return R::Fail(portrait.Error);
  d->portrait_ = *portrait.Value;
  d->dirty_ = false;
  return R::Success(std::move(d));
}

const char* Draft::NameLabel() const {
  return weapon_ ? "武器名称" : building_ ? "材料名称" : item_ ? "物品名称" : "人物名称";
}

const char* Draft::CategoryLabel() const {
  return weapon_ ? "远程武器" : building_ ? "建筑" : item_ ? "物品" : "人物";
}

VeduvezWorkshopWeapon::PictureSize Draft::WeaponImageSize() const {
  return sheet_ ? VeduvezWorkshopWeapon::PictureSize{sheet_->Width, sheet_->Height} : VeduvezWorkshopWeapon::PictureSize{};
}

// Takes the sheet as a parameter instead of reading sheet_, so Apply and Clear can try a picture
// before committing it. For a building or item a null sheet succeeds and gives a null portrait.
VeduvezWorkshopResult<Draft::PicturePtr> Draft::MakePortrait(const PicturePtr& sheet) const {
  using R = VeduvezWorkshopResult<PicturePtr>;
  if (weapon_) {
    auto art = VeduvezWorkshopWeapon::Artwork(weaponSettings_ ? weaponSettings_->TemplateId : "pistol", sheet.get());
    if (!art.Ok()) return R::Fail(art.Error);
    return R::Success(std::make_shared<const VeduvezWorkshopPicture>(std::move(*art.Value)));
  }
  if (building_ || item_) return R::Success(sheet);
  return R::Success(std::make_shared<const VeduvezWorkshopPicture>(VeduvezWorkshopAppearance::Portrait(sheet.get())));
}

void Draft::Rename(const std::string& title, const std::string& notes) {
  // Texts are stored as typed; trimming the title and checking lengths happen in the library's
  // Save.
  if (title == title_ && notes == notes_) return;
  title_ = title;
  notes_ = notes;
  dirty_ = true;
}

VeduvezWorkshopStatus Draft::Apply(VeduvezWorkshopPicture sheet) {
  auto owned = std::make_shared<const VeduvezWorkshopPicture>(std::move(sheet));
  auto portrait = MakePortrait(owned);
  if (!portrait.Ok()) return VeduvezWorkshopStatus::Fail(portrait.Error);
  sheet_ = std::move(owned);
  portrait_ = *portrait.Value;
  dirty_ = true;
  return {};
}

VeduvezWorkshopStatus Draft::Clear() {
  if (!sheet_) return {};
  auto portrait = MakePortrait(nullptr);
  if (!portrait.Ok()) return VeduvezWorkshopStatus::Fail(portrait.Error);
  sheet_.reset();
  portrait_ = *portrait.Value;
  dirty_ = true;
  return {};
}

// Replaces all weapon settings with the new template's defaults, including edited values and
// anchors, while the user's picture stays. MakePortrait would still see the old template here, so
// the art is requested directly by id.
VeduvezWorkshopStatus Draft::SelectWeaponTemplate(const std::string& id) {
  if (!weapon_ || !weaponSettings_ || weaponSettings_->TemplateId == id) return {};
  auto defaults = VeduvezWorkshopWeapon::Defaults(id);
  if (!defaults.Ok()) return VeduvezWorkshopStatus::Fail(defaults.Error);
  auto art = VeduvezWorkshopWeapon::Artwork(id, sheet_.get());
  if (!art.Ok()) return VeduvezWorkshopStatus::Fail(art.Error);
  weaponSettings_ = *defaults.Value;
  portrait_ = std::make_shared<const VeduvezWorkshopPicture>(std::move(*art.Value));
  dirty_ = true;
  return {};
}

VeduvezWorkshopStatus Draft::SetWeaponValues(float size, float damage, float rate) {
  if (!weapon_ || !weaponSettings_) return {};
  VeduvezWorkshopWeaponSettings copy = weaponSettings_->Copy();
  copy.Size = size;
  copy.Damage = damage;
  copy.Rate = rate;
  // Validation precedes the equality test, so an invalid value is reported and never taken for "no
  // change".
  if (auto v = VeduvezWorkshopWeapon::Validate(&copy); !v.Ok()) return v;
  if (ApproximatelyEqual(size, weaponSettings_->Size) && ApproximatelyEqual(damage, weaponSettings_->Damage) &&
      ApproximatelyEqual(rate, weaponSettings_->Rate))
    return {};
  weaponSettings_ = copy;
  dirty_ = true;
  return {};
}

VeduvezWorkshopStatus Draft::SetWeaponAnchor(int index, engine::Vec2 point) {
  if (!weapon_ || !weaponSettings_ || index < 0 || index > 2) return {};
  // std::clamp passes NaN through, so non-finite points have to be dropped before it; like a bad
  // index, they are ignored without an error.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  VeduvezWorkshopWeaponSettings copy = weaponSettings_->Copy();
  // Runs on the copy before the point is written, so the chosen point has the last word.
  if (auto s = VeduvezWorkshopWeapon::InitializeAnchors(copy, WeaponImageSize()); !s.Ok()) return s;
  const engine::Vec2 p{std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
  if (index == 0) copy.MuzzleUV = p;
  else if (index == 1) copy.GripUV = p;
  else {
    copy.SupportUV = p;
    copy.SupportEnabled = true;
  }
  if (auto v = VeduvezWorkshopWeapon::Validate(&copy); !v.Ok()) return v;
  weaponSettings_ = copy;
  dirty_ = true;
  return {};
}

// The old value is not compared, so each successful call on a weapon marks the draft changed.
VeduvezWorkshopStatus Draft::SetWeaponSupport(bool enabled) {
  if (!weapon_ || !weaponSettings_) return {};
  VeduvezWorkshopWeaponSettings copy = weaponSettings_->Copy();
  if (auto s = VeduvezWorkshopWeapon::InitializeAnchors(copy, WeaponImageSize()); !s.Ok()) return s;
  copy.SupportEnabled = enabled;
  weaponSettings_ = copy;
  dirty_ = true;
  return {};
}

void Draft::ResetWeaponAnchors() {
  if (!weapon_ || !weaponSettings_ || !weaponSettings_->CustomAnchors) return;
  VeduvezWorkshopWeaponSettings copy = weaponSettings_->Copy();
  // Only the flag is dropped; the stored points themselves stay in the settings.
  copy.CustomAnchors = false;
  weaponSettings_ = copy;
  dirty_ = true;
}

void Draft::SetObjectSize(float size) {
  if (!std::isfinite(size)) return;
  // Clamped before comparing: asking for 12 on a draft already at 8 becomes 8 and changes nothing.
  // The limits match those in VeduvezWorkshopLibrary::Validate.
  size = std::clamp(size, 0.5f, 8.0f);
  if (ApproximatelyEqual(size, objectSize_)) return;
  objectSize_ = size;
  dirty_ = true;
}

void Draft::SetObjectStrength(int strength) {
  strength = std::clamp(strength, 0, 3);
  if (strength == objectStrength_) return;
  objectStrength_ = strength;
  dirty_ = true;
}

void Draft::SetItemMass(float mass) {
  if (!item_ || !std::isfinite(mass)) return;
  mass = std::clamp(mass, 0.5f, 20.0f);
  if (ApproximatelyEqual(mass, itemMass_)) return;
  itemMass_ = mass;
  dirty_ = true;
}

VeduvezWorkshopStatus Draft::Save(bool inGame) {
  // A non-null pointer is what tells the library that this work is a weapon.
  const VeduvezWorkshopWeaponSettings* weapon = weapon_ && weaponSettings_ ? &*weaponSettings_ : nullptr;
  auto status = VeduvezWorkshopLibrary::Save(key_, title_, notes_, sheet_.get(), inGame, building_, objectStrength_,
                                             item_, objectSize_, itemMass_, weapon);
  if (!status.Ok()) return status;
  dirty_ = false;
  // Only ever raised: a later save that is not for the game does not withdraw the earlier game
  // version.
  if (inGame) hasGameVersion_ = true;
  return {};
}

// Lets go of the draft's own references; a picture someone else still shares stays alive.
void Draft::Dispose() {
  sheet_.reset();
  portrait_.reset();
}
