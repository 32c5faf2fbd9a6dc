#pragma once
// The 31 hand-held catalog objects (15 melee weapons, 16 props): each design is
// painted once, on first use, and its catalog record is derived from the very
// pixels it painted, so the picture and the record never disagree.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "art/weapons/VeduvezItemSprite.h"
#include "common/PixelObjectPainter.h"
#include "common/VeduvezObjectDefinition.h"

/// Registry of the hand-held designs: records and pictures by catalog id (48 pixels per unit).
class VeduvezHandheldArt {
 public:
  static constexpr int PixelsPerUnit = 48;

  /// One painted design: its image size, its catalog record and (privately) its pixels.
  class Design {
    std::vector<Pixel> pixels_;  // first: the record's initialiser fills it

   public:
    const int Width;   ///< canvas width x pixel scale
    const int Height;  ///< canvas height x pixel scale
    const VeduvezObjectDefinition Definition;
    /// A fresh copy of the pixels (Width x Height, row 0 at the bottom); the caller owns it.
    std::vector<Pixel> Paint() const { return pixels_; }

   private:
    friend class VeduvezHandheldArt;
    Design(const std::string& id, const std::string& name, int width, int height, float mass,
           void (*draw)(PixelObjectPainter&), int pixelScale, VeduvezObjectCategory category, float worldWidthScale);
  };

  /// The design with exactly this id (case-sensitive, no trimming).
  static bool TryGet(const std::string& id, const Design*& design);
  /// The record of a design of the table; an id outside the table is a programming error and throws.
  static const VeduvezObjectDefinition& Definition(const std::string& id);
  /// The 31 ids in table order.
  static const std::vector<std::string>& Ids();
  /// The single-sprite painters of this folder (the knife and the energy sword) by catalog id, or null.
  static const VeduvezItemSprite* Sprite(const std::string& id);

 private:
  struct Table;
  static const Table& Designs();
};
