#pragma once
// The layered art of a character piece that wound painting digs into (intact
// surface, hurt surface with anatomy, inner frame), the body-fluid palette, and
// the integer hash used everywhere for repeatable per-pixel variation.
#include <cstdint>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelLandscape.h"

/// Damage art of character pieces and the shared per-pixel noise (stateless).
struct VeduvezDamageArt {
  static constexpr int CellSize = 72;
  static constexpr int AtlasSize = 288;
  static constexpr uint32_t BloodFresh = 0x46C879, BloodShadow = 0x247447, BloodDeep = 0x193F30,
                            BloodHighlight = 0x8BE69D, BloodBruise = 0x47785A;

  enum class Material { Plastic = 0, Suit = 1, Equipment = 2, Jelly = 3 };
  enum class Layer { Base = 0, Hurt = 1, Inner = 2 };

  /// One piece's layers, built once and then read-only.
  struct Piece {
    Piece(int width, int height, Material material, std::vector<Pixel> pixels);
    int Width, Height;
    int OpaqueCount = 0;
    Material Surface;
    std::vector<Pixel> Base, Hurt, Inner;
    /// Opaque, off the border, with its four neighbours opaque.
    std::vector<bool> Interior;
    /// Belongs to the frame painted into Inner.
    std::vector<bool> Structure;
    const std::vector<Pixel>& Pixels(Layer layer) const;
  };

  /// lowbias32: a well-mixed 32-bit integer hash.
  static constexpr uint32_t Hash(uint32_t value) {
    uint32_t s = value ^ (value >> 16);
    s *= 0x7feb352du;
    s ^= s >> 15;
    s *= 0x846ca68bu;
    return s ^ (s >> 16);
  }
  /// The low 16 bits of Hash(seed) as 0..1; depends on nothing but the seed.
  static float Noise(uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffu) / 65535.0f; }
  static constexpr Pixel Color(uint32_t rgb) { return PixelLandscape::Hex(rgb); }
  /// The colour an opened pixel blends toward.
  static Pixel WoundColor(Material material);
  /// Tissue colour of a body-fluid colour for the material; other colours unchanged.
  static Pixel TissueColor(uint32_t rgb, Material material);
  /// The layered art of piece `index`; the flags come from the catalog row.
  static Piece Paint(const VeduvezCharacterLayout& layout, bool astronaut, int index, bool jelly, bool cameraPerson,
                     bool stickPerson);
  /// Where piece `index` sits in a 4 x 4 atlas of 72-pixel cells.
  static VeduvezIntRect AtlasRect(int index, const Piece& piece);
  /// Up to 16 pieces' chosen layer in one AtlasSize x AtlasSize picture.
  static std::vector<Pixel> Atlas(const std::vector<const Piece*>& pieces, Layer layer);
};
