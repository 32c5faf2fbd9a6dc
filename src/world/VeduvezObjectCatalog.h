#pragma once
// The object catalog: the static table of every placeable row (161 built-in
// rows, then the player's workshop works) and, per instance, the cache of the
// sprites painted from those rows. The world owns one instance per screen.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/skins/VeduvezSkins.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezDamageArt.h"
#include "body/VeduvezDamageArtAhead.h"
#include "common/PixelObjectPainter.h"
#include "common/VeduvezWorkshopWeaponSettings.h"
#include "common/VeduvezObjectDefinition.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

/// A workshop work as the workshop library hands it to the catalog.
struct VeduvezWorkshopWork {
  std::string Key;
  std::string Title;
  std::string Kind;  ///< "person", "building", "item" or "ranged_weapon"
  float BuildingSize = 0;
  int BuildingStrength = 0;
  float ItemSize = 0;
  float ItemMass = 0;
  int ItemStrength = 0;
  /// The decoded picture of a building or item, row 0 at the bottom; empty when none.
  std::vector<Pixel> Pixels;
  int Width = 0;
  int Height = 0;
  /// A person's layout from its part sheet; null wears the default person.
  std::shared_ptr<const VeduvezCharacterLayout> Layout;
  /// A ranged weapon: its settings, the size of the player's picture ((0, 0) when `Pixels` hold the
  /// template's art) and the row the workshop derived from them (world size, template mass, anchors).
  std::optional<VeduvezWorkshopWeaponSettings> Weapon;
  int CustomWidth = 0;
  int CustomHeight = 0;
  engine::Vec2 WeaponSize;
  float WeaponMass = 0;
  std::optional<engine::Vec2> GripPixel;
  std::optional<engine::Vec2> SupportGripPixel;
};

/// Catalog rows (static) and the per-screen cache of their pictures (instance).
class VeduvezObjectCatalog {
 public:
  using PixelObjectPainter = ::PixelObjectPainter;

  // ---- static table ----
  /// The 161 built-in rows, in their fixed order.
  static const std::vector<VeduvezObjectDefinition>& BuiltInDefinitions();
  /// The live table: the built-in rows, then one row per loaded workshop work.
  static const std::vector<VeduvezObjectDefinition>& Definitions();
  /// The row at an index of the live table, or null when the index is out of range.
  static const VeduvezObjectDefinition* Row(int index);
  /// Index of the first row with that id (ordinal), -1 when none.
  static int IndexOf(const std::string& id);
  static bool IsWorkshopPerson(const std::string& id);
  static bool IsWorkshopBuilding(const std::string& id);
  static bool TryWorkshopObjectDurability(const std::string& id, float& durability);
  /// A workshop weapon's settings (a copy) and its picture size ((0, 0) on the template's art);
  /// false, default settings and (0, 0) for any other id.
  static bool TryWorkshopWeapon(const std::string& id, VeduvezWorkshopWeaponSettings& settings,
                                std::pair<int, int>& customSize);
  /// A workshop weapon's template id; any other id unchanged.
  static std::string WeaponTemplateId(const std::string& id);
  /// The workshop works to load; the workshop library fills this slot when it exists.
  using WorkshopReader = std::vector<VeduvezWorkshopWork> (*)(std::vector<std::string>& issues);
  static void SetWorkshopReader(WorkshopReader reader);
  /// The artwork of a row on its full canvas, row 0 at the bottom.
  static std::vector<Pixel> Paint(int index, int& width, int& height);
  /// The layout of a person row, or null for any other row.
  static std::shared_ptr<const VeduvezCharacterLayout> CharacterLayout(int index);
  /// Layout by id for a row of the given category (the table uses it while it is built).
  static const std::shared_ptr<const VeduvezCharacterLayout>& CharacterLayoutFor(const std::string& id,
                                                                                 VeduvezObjectCategory category);
  /// The skin roster that paints a fighter id, by the content-pack rules; none for other ids
  /// and for a roster whose art is not built.
  static std::optional<VeduvezSkins::Roster> SkinRoster(const std::string& id);
  /// Pixels per unit of the whole-object sprite of a row.
  static float SpritePixelsPerUnit(int index);

  // ---- instance cache ----
  VeduvezObjectCatalog();
  ~VeduvezObjectCatalog();
  VeduvezObjectCatalog(const VeduvezObjectCatalog&) = delete;
  VeduvezObjectCatalog& operator=(const VeduvezObjectCatalog&) = delete;

  /// Whole-object sprite, cropped to the painted pixels, pivot at the crop centre; built once.
  std::shared_ptr<engine::Sprite> Sprite(int index);
  /// Sprite of body piece `index` of person row `character`; null for a row without a layout.
  std::shared_ptr<engine::Sprite> PartSprite(int character, int index);
  std::shared_ptr<engine::Sprite> PartSprite(int index) { return PartSprite(0, index); }
  /// Layered damage art of one body piece, built once; null for a row without a layout.
  std::shared_ptr<const VeduvezDamageArt::Piece> DamageArt(int character, int index);
  /// Starts painting, on a worker thread, the damage art of the pieces of person row `character` not built yet.
  void PaintDamageArtAhead(int character);
  /// The cape, mantle or backdrop sprite of a fighter ("<id> cape"), built once; null when it has none.
  std::shared_ptr<engine::Sprite> CharacterCape(const std::string& id);
  /// Cached preview (never paints).
  std::shared_ptr<engine::Sprite> CachedPreviewSprite(int index, bool headOnly) const;
  /// Builds at most one new preview per rendered frame.
  bool TryPreviewSprite(int index, bool headOnly, std::shared_ptr<engine::Sprite>& sprite);
  /// Sprite of one layer of a vehicle kind (art key 0..11; any other key means the armoured car),
  /// built once: wheel layers over their whole square, body layers over the layer's rectangle with
  /// the pivot at the centre of the visible rectangle, at the kind's pixels per unit.
  std::shared_ptr<engine::Sprite> VehicleSprite(int layer, int artKey);
  /// The kept base pixels of one vehicle layer, shared read-only with the wear model; the closed
  /// door keeps only its door rectangle. Null for a layer outside 0..7.
  std::shared_ptr<const std::vector<Pixel>> VehicleWearPixels(int layer, int artKey);
  /// The cache key of a vehicle layer.
  static int VehicleKey(int artKey, int layer) { return artKey * 100 + layer; }
  /// Releases every texture and sprite made here; safe twice.
  void Dispose();
  bool Disposed() const { return disposed_; }

  /// Number of live catalog instances.
  static int CatalogOwners();

 /// Builds the 161 built-in rows (once, for BuiltInDefinitions).
  static std::vector<VeduvezObjectDefinition> BuildBuiltInRows();

 private:
  static void LoadWorkshopWorks();

  bool disposed_ = false;
  std::vector<std::vector<std::shared_ptr<engine::Sprite>>> parts_;
  std::vector<std::vector<std::shared_ptr<const VeduvezDamageArt::Piece>>> damageArt_;
  std::vector<std::unique_ptr<VeduvezDamageArtAhead>> damageArtAhead_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  std::map<int, std::shared_ptr<engine::Sprite>> vehicleSprites_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> capes_;
  std::map<int, std::shared_ptr<const std::vector<Pixel>>> vehicleWearPixels_;
  int64_t previewFrame_ = -1;
};
