#pragma once
// The kit every special attack's visuals are built from. Visuals are plain
// objects owned by their attack: built on first show, ticked once per frame
// with the frame's scaled time (so they freeze while time stands still), kept
// in fixed pools used as rings, hidden by Clear and destroyed by Release.
// Variation comes from a sine hash of running counters, never from a random
// generator, so the same calls draw the same shapes.
//
// Sprites that are the same for every fighter of a class are painted once and
// shared (SharedSprite); the pools are the effects' one sprite pool; each visuals object still releases its share, and the
// last share to go destroys the sprite and its texture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Gradient.h"
#include "engine/render/Texture.h"

class VeduvezBody;

namespace engine {
class AnimationCurve;
class LineRenderer;
class Material;
class ParticleSystem;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace attack_fx {

/// frac(sin(x) × 43758.547) clamped to 0..1; each effect feeds it its own affine of a counter.
float SineHash(float x);

/// Lays a jagged bolt of `count` points from → to: the ends fixed, the inner points pushed sideways by
/// amplitude × (2·noise(step·i + seed) − 1) with amplitude min(share·length, cap); a degenerate bolt
/// uses the upward normal.
void JaggedPoints(engine::Vec3* points, int count, engine::Vec2 from, engine::Vec2 to, float share, float cap, float step,
                  float seed, float (*noise)(float));

/// White radial glows and rings, side × side, d the distance from the centre (1 at the edge):
/// the glow's alpha is exp(−7d²) × clamp(5(1 − d), 0, 1), the ring's exp(−(sharpness (d − radius))²).
std::vector<Pixel> PaintGlow(int side);
std::vector<Pixel> PaintRing(int side, float radius, float sharpness);

/// A square sprite from painted pixels (row 0 at the bottom), bilinear and clamped, pivot at the centre.
std::shared_ptr<engine::Sprite> SpriteFromPixels(const std::vector<Pixel>& pixels, int side, float pixelsPerUnit,
                                                 const std::string& textureName);

/// The same for a width × height picture with its own filter and wrap (point-filtered grains, tall flame
/// frames, a repeating grain texture).
std::shared_ptr<engine::Sprite> SpriteFromPixels(const std::vector<Pixel>& pixels, int width, int height,
                                                 float pixelsPerUnit, const std::string& textureName,
                                                 engine::FilterMode filter, engine::WrapMode wrap = engine::WrapMode::Clamp);

/// The sprite painted under `key` while anybody holds it; painted by `paint` (side × side pixels) otherwise.
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int side, float pixelsPerUnit,
                                             const std::function<std::vector<Pixel>()>& paint);
/// The same for a width × height picture with its own filter and wrap.
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int width, int height, float pixelsPerUnit,
                                             engine::FilterMode filter, engine::WrapMode wrap,
                                             const std::function<std::vector<Pixel>()>& paint);
/// Drops one share; the last share destroys the sprite and its texture.
void ReleaseShared(std::shared_ptr<engine::Sprite>& sprite);

/// A disabled sprite renderer on a new child object of `parent`.
engine::SpriteRenderer* MakeSpriteRenderer(engine::SceneObject* parent, const std::string& name,
                                           std::shared_ptr<engine::Sprite> sprite, int sortingLayer, int order);
/// A disabled world-space line renderer on a new child of `parent` (3 cap and 2 corner vertices unless said).
engine::LineRenderer* MakeLine(engine::SceneObject* parent, const std::string& name,
                               std::shared_ptr<engine::Material> material, int sortingLayer, int order, int points,
                               int capVertices = 3, int cornerVertices = 2);
/// The common draw of a sprite piece (a sprite one unit across): enabled only while the alpha exceeds 0.001,
/// coloured, placed at the point (z 0), turned by the angle, scaled to the size.
void Draw(engine::SpriteRenderer* renderer, engine::Vec2 point, engine::Vec2 size, float degrees, engine::Color colour);
inline void Draw(engine::SpriteRenderer* renderer, engine::Vec2 point, float size, float degrees, engine::Color colour) {
  Draw(renderer, point, {size, size}, degrees, colour);
}
/// Enables a line over the points with widths and colours from its start to its end.
void DrawLine(engine::LineRenderer* line, const engine::Vec3* points, int count, float startWidth, float endWidth,
              engine::Color startColour, engine::Color endColour);
/// Switches a renderer off; nothing for none.
void Hide(engine::SpriteRenderer* renderer);
void Hide(engine::LineRenderer* renderer);
/// The colour with its alpha replaced.
inline engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

/// Three lines drawn as one layered line: a dark contour under a coloured glow under a bright core.
struct Stroke {
  engine::Ref<engine::LineRenderer> Shadow, Glow, Core;

  /// The three lines under `parent`, named name + each suffix, at sorting orders order, order + 1, order + 2,
  /// each with the width curve.
  static Stroke Make(engine::SceneObject* parent, const std::string& name, const char* const (&suffixes)[3],
                     std::shared_ptr<engine::Material> material, int sortingLayer, int order, int points,
                     int capVertices, int cornerVertices, const engine::AnimationCurve& width);
  /// Enables the three lines with `count` nodes, each with its width multiplier and one colour.
  void Style(int count, float shadowWidth, engine::Color shadow, float glowWidth, engine::Color glow, float coreWidth,
             engine::Color core) const;
  /// Sets node i of all three lines.
  void Node(int i, engine::Vec2 point) const;
  void Hide() const;
  /// Any of the three lines shows.
  bool Visible() const;
};

/// Copies every shown piece of a person into `pieces` (one renderer per piece, made on first use under
/// `parent` with the given name) as a still echo drawn beneath the whole body: each echo piece takes its
/// piece's sprite, material, flips, layer, drawn placement and world scale, the colour, and the piece's
/// order − (highest − lowest piece order) − gap. Pieces that are not shown leave their echo piece off.
/// Not `underBody`: each echo piece sits just `gap` orders below its own piece.
void CaptureEcho(std::vector<engine::Ref<engine::SpriteRenderer>>& pieces, const VeduvezBody& body,
                 engine::SceneObject* parent, const std::string& name, engine::Color colour, int gap,
                 bool underBody = true);
/// Tints every echo piece that has a sprite, and switches them all off when `on` is false.
void TintEcho(const std::vector<engine::Ref<engine::SpriteRenderer>>& pieces, engine::Color colour, bool on);

/// Ages every active record of a pool (fields Active, Age, Life): one whose life is over goes off through
/// `hide`, the others are drawn again through `draw`.
template <class Pool, class DrawRecord, class HideRecord>
void AgeEach(Pool& pool, float dt, DrawRecord draw, HideRecord hide) {
  pool.ForEachMade([&](auto& record) {
    if (!record.Active) return;
    record.Age += dt;
    if (record.Age >= record.Life) {
      record.Active = false;
      hide(record);
    } else {
      draw(record);
    }
  });
}

/// An effect's particle system that emits nothing by itself: every particle is placed by code, in world
/// space, without gravity, on scaled time, white over its life with these alpha keys, eased in size from
/// `SizeFrom` to `SizeTo`, slowed toward `SpeedLimit`.
struct ParticleRecipe {
  int Limit = 256;
  std::vector<engine::GradientAlphaKey> Alpha;
  float SizeFrom = 1, SizeTo = 1;
  float SpeedLimit = 16, Dampen = 0;
  bool Stretched = false;  ///< along the velocity, else facing the view
  float LengthScale = 2, VelocityScale = 0;
  int SortingLayer = 0, Order = 0;
};
/// The system on a new child of `parent`, drawn with `material`, stopped, cleared and then playing.
engine::ParticleSystem* MakeParticles(engine::SceneObject* parent, const std::string& name, const ParticleRecipe& recipe,
                                      std::shared_ptr<engine::Material> material);

}  // namespace attack_fx
