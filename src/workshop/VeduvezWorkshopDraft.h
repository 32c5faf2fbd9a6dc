#pragma once
// The one work being edited: its identity, kind, texts, settings and picture,
// whether it has unsaved changes, and saving itself as a new revision.
#include <memory>
#include <optional>
#include <string>

#include "workshop/VeduvezWorkshopPicture.h"
#include "workshop/VeduvezWorkshopRecord.h"
#include "workshop/VeduvezWorkshopResult.h"
#include "workshop/VeduvezWorkshopWeapon.h"

class VeduvezWorkshopDraft {
 public:
  using PicturePtr = std::shared_ptr<const VeduvezWorkshopPicture>;

  /// Opens a listed work (the flags are ignored), or starts a new one of the flagged kind (entry null).
  static VeduvezWorkshopResult<std::shared_ptr<VeduvezWorkshopDraft>> Create(const VeduvezWorkshopEntry* entry,
                                                                            bool building, bool item, bool weapon);

  const std::string& Key() const { return key_; }
  const std::string& Title() const { return title_; }
  const std::string& Notes() const { return notes_; }
  bool Dirty() const { return dirty_; }
  bool HasGameVersion() const { return hasGameVersion_; }
  bool Building() const { return building_; }
  bool Item() const { return item_; }
  bool Weapon() const { return weapon_; }
  const std::optional<VeduvezWorkshopWeaponSettings>& WeaponSettings() const { return weaponSettings_; }
  float ObjectSize() const { return objectSize_; }
  int ObjectStrength() const { return objectStrength_; }
  float ItemMass() const { return itemMass_; }
  /// The person's part sheet, or the single picture of the other kinds; null when none.
  const PicturePtr& Sheet() const { return sheet_; }
  /// The editor's preview; for a building or item the very same picture as the sheet.
  const PicturePtr& Portrait() const { return portrait_; }

  bool SingleImage() const { return building_ || item_ || weapon_; }
  bool RequiresImage() const { return building_ || item_; }
  const char* NameLabel() const;
  const char* CategoryLabel() const;

  void Rename(const std::string& title, const std::string& notes);
  VeduvezWorkshopStatus Apply(VeduvezWorkshopPicture sheet);
  /// Drops the picture: a person returns to the default look, a weapon to its template's art.
  VeduvezWorkshopStatus Clear();
  VeduvezWorkshopStatus SelectWeaponTemplate(const std::string& id);
  VeduvezWorkshopStatus SetWeaponValues(float size, float damage, float rate);
  /// index 0 muzzle, 1 grip, 2 support (which also switches support on); image-relative point.
  VeduvezWorkshopStatus SetWeaponAnchor(int index, engine::Vec2 point);
  VeduvezWorkshopStatus SetWeaponSupport(bool enabled);
  void ResetWeaponAnchors();
  void SetObjectSize(float size);
  void SetObjectStrength(int strength);
  void SetItemMass(float mass);
  VeduvezWorkshopStatus Save(bool inGame);
  void Dispose();

  static bool ApproximatelyEqual(float a, float b);

 private:
  VeduvezWorkshopDraft() = default;
  VeduvezWorkshopResult<PicturePtr> MakePortrait(const PicturePtr& sheet) const;
  VeduvezWorkshopWeapon::PictureSize WeaponImageSize() const;

  std::string key_, title_, notes_;
  bool dirty_ = false, hasGameVersion_ = false;
  bool building_ = false, item_ = false, weapon_ = false;
  std::optional<VeduvezWorkshopWeaponSettings> weaponSettings_;
  float objectSize_ = 2;
  int objectStrength_ = 0;
  float itemMass_ = 1;
  PicturePtr sheet_, portrait_;
};
