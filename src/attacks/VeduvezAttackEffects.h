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
#include <algorithm>
#include <array>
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

/// The same for a width × height picture with its own filter, wrap and pivot (a fraction of the picture):
/// point-filtered grains, tall flame frames, a repeating grain texture.
std::shared_ptr<engine::Sprite> SpriteFromPixels(const std::vector<Pixel>& pixels, int width, int height,
                                                 float pixelsPerUnit, const std::string& textureName,
                                                 engine::FilterMode filter, engine::WrapMode wrap = engine::WrapMode::Clamp,
                                                 engine::Vec2 pivot = {0.5f, 0.5f});

/// The sprite painted under `key` while anybody holds it; painted by `paint` (side × side pixels) otherwise,
/// drawn only over the bands of its picture that hold paint when `trim` (pixel_outline::FitToPaint).
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int side, float pixelsPerUnit,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim = false);
/// The same for a width × height picture with its own filter and wrap.
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int width, int height, float pixelsPerUnit,
                                             engine::FilterMode filter, engine::WrapMode wrap,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim = false);
/// The same with the pivot given as a fraction of the picture (centred above).
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int width, int height, float pixelsPerUnit,
                                             engine::FilterMode filter, engine::WrapMode wrap, engine::Vec2 pivot,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim = false);
/// Drops one share; the last share destroys the sprite and its texture.
void ReleaseShared(std::shared_ptr<engine::Sprite>& sprite);

/// One shared picture of a class's art: what SharedSprite is given for it.
struct ArtPiece {
  std::string Key;
  int Width = 0, Height = 0;
  float PixelsPerUnit = 0;
  engine::FilterMode Filter = engine::FilterMode::Bilinear;
  engine::WrapMode Wrap = engine::WrapMode::Clamp;
  engine::Vec2 Pivot{0.5f, 0.5f};
  /// Paints the picture from nothing but its arguments: it may run on a worker thread.
  std::function<std::vector<Pixel>()> Paint;
  bool Trim = false;
};
/// A square bilinear clamped piece centred on its middle.
ArtPiece SquareArt(std::string key, int side, float pixelsPerUnit, std::function<std::vector<Pixel>()> paint,
                   bool trim = false);
/// SharedSprite with the piece's fields.
std::shared_ptr<engine::Sprite> SharedSprite(const ArtPiece& piece);

/// A fighter class's art made ahead of its first show. The pieces nobody shares yet are painted on a worker
/// thread from the moment it is made; Upload, on the main thread, turns each painted piece into its shared
/// sprite and keeps a share of it, so the first show finds the sprite made. A show that comes before the
/// paint is done takes the pixels when they are ready (waiting for them), or paints on the spot.
class ClassArt {
 public:
  explicit ClassArt(std::vector<ArtPiece> pieces);
  ~ClassArt();
  ClassArt(const ClassArt&) = delete;
  ClassArt& operator=(const ClassArt&) = delete;

  /// Makes the sprites of the pieces painted by now; true once every piece is made.
  bool Upload();
  /// Drops every share and every paint not yet taken (the last share destroys its sprite).
  void Release();
  /// The share kept of piece i, none before it is made.
  const std::shared_ptr<engine::Sprite>& Held(size_t i) const { return held_[i]; }
  size_t Count() const { return pieces_.size(); }

  struct Pending;

 private:
  std::vector<ArtPiece> pieces_;
  std::vector<std::shared_ptr<Pending>> pending_;
  std::vector<std::shared_ptr<engine::Sprite>> held_;
};
/// The sprite together with its cores: cuts of it drawn only over the texels of at least an alpha. Draw shows
/// the smallest cut that still holds every texel its tint can draw (a texel of alpha a under a tint of alpha k
/// draws nothing where a·k rounds to no 8-bit step), so a faded piece fills only its visible core. Every
/// holder of the returned sprite, and every renderer showing a cut, keeps the cuts; shared sprites come so.
std::shared_ptr<engine::Sprite> WithCores(std::shared_ptr<engine::Sprite> sprite);

/// A disabled sprite renderer on a new child object of `parent`.
engine::SpriteRenderer* MakeSpriteRenderer(engine::SceneObject* parent, const std::string& name,
                                           std::shared_ptr<engine::Sprite> sprite, int sortingLayer, int order);
/// A disabled world-space line renderer on a new child of `parent` (3 cap and 2 corner vertices unless said).
engine::LineRenderer* MakeLine(engine::SceneObject* parent, const std::string& name,
                               std::shared_ptr<engine::Material> material, int sortingLayer, int order, int points,
                               int capVertices = 3, int cornerVertices = 2);
/// The common draw of a sprite piece (a sprite one unit across): enabled only while the alpha exceeds 0.001
/// and rounds to at least one 8-bit step, coloured, placed at the point (z 0), turned by the angle, scaled to
/// the size; a sprite with cores (WithCores) shows the core its alpha can draw.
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
/// Tints every echo piece that has a sprite, and switches them all off when `on` is false or the tint's
/// alpha rounds to no 8-bit step.
void TintEcho(const std::vector<engine::Ref<engine::SpriteRenderer>>& pieces, engine::Color colour, bool on);

/// A pooled sprite that drifts, falls under its own gravity, slows by its drag and spins; it grows from its size
/// toward Growth times it while it fades.
struct Mote {
  engine::Ref<engine::SpriteRenderer> Renderer;
  engine::Vec2 Point, Velocity, Size;
  engine::Color Color;
  float Age = 0, Life = 0, Growth = 1, Rotation = 0, Spin = 0, Gravity = 0, Drag = 0;
  bool Active = false;
};
/// What a mote starts with.
struct MoteStart {
  engine::Vec2 Point, Velocity, Size;
  engine::Color Color;
  float Life = 0, Growth = 1, Rotation = 0, Spin = 0, Gravity = 0, Drag = 0;
};
/// Restarts a mote with these values (age 0, active), its renderer drawing `sprite`.
void StartMote(Mote& mote, const std::shared_ptr<engine::Sprite>& sprite, const MoteStart& start);
/// One frame of flight: gravity and drag on the velocity, then the point and the spin.
void MoveMote(Mote& mote, float dt);
/// What is left of the mote's life, 1 new to 0 spent.
float MoteFade(const Mote& mote);
/// Its drawn size at that fade.
engine::Vec2 MoteSize(const Mote& mote, float fade);

/// A pooled sprite piece thrown from a point: it eases out a quarter of its velocity, falls under its own
/// gravity, turns by its spin and shrinks and fades as it ages; drawn at its own sorting order.
struct Wisp {
  engine::Ref<engine::SpriteRenderer> Renderer;
  engine::Vec2 Point, Velocity, Size;
  engine::Color Tint;
  float Age = 0, Life = 0, Angle = 0, Spin = 0, Gravity = 0;
  int Order = 0;
  bool Active = false;
};
/// What a wisp starts with.
struct WispStart {
  engine::Vec2 Point, Velocity, Size;
  engine::Color Tint;
  float Life = 0, Angle = 0, Spin = 0, Gravity = 0;
  int Order = 0;
};
/// Restarts a wisp with these values (age 0, active).
void StartWisp(Wisp& wisp, const WispStart& start);
/// Draws it at its age: point + velocity × 0.25(1 − e^(−4·age)) − gravity·age²/2 up, size × (1 − shrink·t),
/// its tint's alpha × (1 − t)², t its share of its life.
void DrawWisp(const Wisp& wisp, float shrink);

/// A close weapon arc: a layered stroke swept round Point, starting along Direction and turning to the
/// facing side (the other way when Reverse).
struct Swing {
  attack_fx::Stroke Stroke;
  engine::Vec2 Point, Direction;
  float Age = 0, Life = 0, Facing = 1, Radius = 0;
  bool Active = false, Reverse = false;
};
void StartSwing(Swing& swing, engine::Vec2 point, engine::Vec2 direction, float facing, bool reverse, float radius,
                float life);
/// Lays the arc's `nodes` nodes evenly from `fromDegrees` to `toDegrees` (the stroke already styled for them).
void LaySwing(const Swing& swing, int nodes, float fromDegrees, float toDegrees);

/// A short straight scar or spark line about Point along ±Axis, drifting with its velocity.
struct Mark {
  attack_fx::Stroke Stroke;
  engine::Vec2 Point, Axis, Velocity;
  float Age = 0, Life = 0, Width = 0;
  bool Active = false;
};
void StartMark(Mark& mark, engine::Vec2 point, engine::Vec2 axis, engine::Vec2 velocity, float life, float width);

/// Sets the stroke's three nodes start, middle, end.
void LaySegment(const Stroke& stroke, engine::Vec2 start, engine::Vec2 middle, engine::Vec2 end);

/// How far the frame lies past the last physics step, as a share of the step (0..1): what moves each
/// step is drawn that far from its previous point toward its current one.
float StepShare();

/// Where each of N flying things was at the last two physics steps, for drawing it between them.
template <int N>
struct StepTrack {
  std::array<engine::Vec2, N> Points{}, Previous{}, Directions{};
  std::array<bool, N> Visible{};

  /// The thing's place this step; false (nothing kept) for a bad index or a point that is not finite.
  bool Show(int i, engine::Vec2 point, engine::Vec2 direction) {
    if (i < 0 || i >= N || !point.IsFinite() || !direction.IsFinite()) return false;
    const size_t k = static_cast<size_t>(i);
    Previous[k] = Visible[k] ? Points[k] : point;
    Points[k] = point;
    Directions[k] = direction;
    Visible[k] = true;
    return true;
  }
  /// False for a bad index.
  bool Hide(int i) {
    if (i < 0 || i >= N) return false;
    Visible[static_cast<size_t>(i)] = false;
    return true;
  }
  bool Shown(int i) const { return i >= 0 && i < N && Visible[static_cast<size_t>(i)]; }
  engine::Vec2 Drawn(int i, float share) const {
    const size_t k = static_cast<size_t>(i);
    return Previous[k] + (Points[k] - Previous[k]) * share;
  }
};

/// A trail's last N points, newest first, each with the effect clock when it was taken.
template <int N>
struct TimedTrail {
  std::array<engine::Vec2, N> Points{};
  std::array<float, N> Times{};
  int Count = 0;

  /// Drops the oldest points once `life` has passed since they were taken.
  void Expire(float clock, float life) {
    while (Count > 0 && clock - Times[static_cast<size_t>(Count - 1)] >= life) --Count;
  }
  /// Takes the point when the trail is empty, has moved on more than `spacing` or waited more than `interval`;
  /// a jump of more than `restart` starts a new trail instead of a long straight streak.
  void Sample(engine::Vec2 point, float clock, float spacing, float interval, float restart = 6) {
    if (Count > 0 && engine::Vec2::Distance(point, Points[0]) > restart) Count = 0;
    if (Count > 0 && !(engine::Vec2::Distance(point, Points[0]) > spacing || clock - Times[0] > interval)) return;
    for (int i = std::min(Count, N - 1); i > 0; --i) {
      Points[static_cast<size_t>(i)] = Points[static_cast<size_t>(i - 1)];
      Times[static_cast<size_t>(i)] = Times[static_cast<size_t>(i - 1)];
    }
    Points[0] = point;
    Times[0] = clock;
    Count = std::min(Count + 1, N);
  }
  /// The unit normal at point k of a trail of two or more, across its segment to the older neighbour (the
  /// newer one for the oldest point); straight up where that segment is shorter than 0.01.
  engine::Vec2 Normal(int k) const {
    const engine::Vec2 p = Points[static_cast<size_t>(k)];
    const engine::Vec2 seg = k + 1 < Count ? p - Points[static_cast<size_t>(k + 1)] : Points[static_cast<size_t>(k - 1)] - p;
    return seg.Length() < 0.01f ? engine::Vec2(0, 1) : engine::Vec2(-seg.y, seg.x).Normalized();
  }
};

/// Ages every active record of a pool (fields Active, Age, Life): one whose life is over goes off through
/// `hide`, the others are drawn again through `draw`, except those whose age is still below 0.
template <class Pool, class DrawRecord, class HideRecord>
void AgeEach(Pool& pool, float dt, DrawRecord draw, HideRecord hide) {
  pool.ForEachMade([&](auto& record) {
    if (!record.Active) return;
    record.Age += dt;
    if (record.Age < 0) return;  // started with a delay: waits unseen
    if (record.Age >= record.Life) {
      record.Active = false;
      hide(record);
    } else {
      draw(record);
    }
  });
}

/// Switches every record of a pool off (Active false) and hides it through `hide`; the objects stay.
template <class Pool, class HideRecord>
void ClearEach(Pool& pool, HideRecord hide) {
  pool.ForEachMade([&](auto& record) {
    record.Active = false;
    hide(record);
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
/// A named copy of the reference renderer's material (the default material without one) drawing `texture`,
/// so an effect blends as the fighter's own pieces do.
std::shared_ptr<engine::Material> CopyMaterial(const engine::SpriteRenderer* reference,
                                               std::shared_ptr<engine::Texture> texture, const std::string& name);
/// The system on a new child of `parent`, drawn with `material`, stopped, cleared and then playing.
engine::ParticleSystem* MakeParticles(engine::SceneObject* parent, const std::string& name, const ParticleRecipe& recipe,
                                      std::shared_ptr<engine::Material> material);

}  // namespace attack_fx
