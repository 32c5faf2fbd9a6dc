/*
 * Draws six basketball players part by part and offers the results as skin layouts looked up by
 * id. For reads a table that points into the roster LayoutOf builds on first use, and that roster
 * gets its sizes from Spec and its pixels from Paint. Paint opens a canvas for one part, passes it
 * to the matching helper and applies Recede to far parts at the end. The helpers keep no state:
 * the player value picks colours and shapes, and later shapes lie over earlier ones, so statement
 * order is part of the picture. Design coordinates have y growing upward. Padding feeds both Spec
 * and Paint, and has to agree with how far the helpers draw sideways.
 */
#include "art/skins/VeduvezTennarowArt.h"

using T = VeduvezTennarowArt;
using Pl = T::Player;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

namespace {

// Base, shade and light colour of one player's skin, filled by ToneOf in that order.
struct Tone {
  uint32_t k, ks, kl;
};
// Four players share the Skin set. Some player-specific lines in Eyes and Features name
// T::SkinShade or T::SkinLight directly, which matches because those players are not in the Tan
// group; moving one of them into it means changing those lines too.
Tone ToneOf(Pl p) {
  return p == Pl::Brombel || p == Pl::Lorreck ? Tone{T::Tan, T::TanShade, T::TanLight}
                                              : Tone{T::Skin, T::SkinShade, T::SkinLight};
}

void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }
// Joins consecutive x, y pairs with straight segments: six values are three points and give two
// segments. The shape is not closed, so a closed outline must repeat its first point. Testing i +
// 3 against the size, rather than subtracting from the unsigned size, keeps a short list from
// wrapping around; under two points nothing is drawn.
void Path(C& p, std::initializer_list<float> pts, uint32_t rgb, float t = 1) {
  const float* v = pts.begin();
  for (size_t i = 0; i + 3 < pts.size(); i += 2) L(p, v[i], v[i + 1], v[i + 2], v[i + 3], rgb, t);
}
// Takes two opposite corners, unlike R, which takes a corner plus width and height.
void Box(C& p, uint32_t rgb, int x0, int y0, int x1, int y1) { p.Poly(rgb, {x0, y0, x1, y0, x1, y1, x0, y1}); }

// The neck goes first so that the head shape covers its upper end: the neck reaches y 20 while the
// jaw starts at 12 or 13. Brombel gets a wider outline, and the oval beside it moves left by the
// same two units.
void Face(C& p, Pl pl) {
  const Tone t = ToneOf(pl);
  p.TwoTone(t.k, t.ks, {32, 0, 44, 0, 44, 20, 32, 20});
  Box(p, t.ks, 33, 3, 43, 18);
  L(p, 42, 2, 43, 8, t.kl);
  if (pl == Pl::Brombel)
    p.TwoTone(t.k, t.ks, {22, 36, 24, 46, 34, 51, 46, 49, 54, 42, 56, 34, 59, 28, 55, 24, 54, 18, 46, 12, 34, 12, 26,
                          18, 23, 26});
  else
    p.TwoTone(t.k, t.ks, {24, 36, 27, 46, 36, 50, 47, 48, 53, 40, 54, 33, 57, 28, 53, 24, 52, 18, 46, 13, 36, 12, 29,
                          17, 25, 26});
  p.Poly(t.kl, {42, 43, 50, 39, 50, 32, 47, 27, 44, 24, 40, 28});
  p.Poly(t.ks, {26, 29, 29, 24, 32, 20, 37, 16, 36, 13, 29, 18});
  p.Oval(t.k, pl == Pl::Brombel ? 18.0f : 20.0f, 27, 9, 12);
  Path(p, {23, 30, 23, 34, 25, 33}, t.ks);
  L(p, 49, 32, 50, 28, t.ks);
  L(p, 50, 27, 53, 26, t.ks);
  p.R(52, 28, 2, 1, t.kl);
  L(p, 39, 14, 44, 14, t.kl);
}

void Eyes(C& p, Pl pl) {
  const Tone t = ToneOf(pl);
  // Height of the upper lid. The first eye peaks at e and the second at e + 1, so 36 gives peaks
  // at 36 and 37 and opens both eyes one unit wider than 35.
  const int e = pl == Pl::Velspar || pl == Pl::Lorreck || pl == Pl::Anvrel ? 36 : 35;
  p.Poly(T::White, {30, 33, 33, e, 40, 33, 39, 30, 33, 30});
  p.Poly(T::White, {44, 33, 49, e + 1, 53, 35, 52, 31, 46, 30});
  p.R(36, 31, 2, 3, T::Hair);
  p.R(47, 31, 2, 4, T::Hair);
  p.R(37, 33, 1, 1, T::White);
  p.R(48, 34, 1, 1, T::White);
  // The braced list in Path holds floats, and a run-time int inside it would be a narrowing error,
  // hence the converted copy. The lid lines come after the whites and pupils so they stay visible
  // on top.
  const float fe = static_cast<float>(e);
  Path(p, {30, 34, 33, fe, 40, 33}, T::Ink);
  Path(p, {44, 33, 49, fe + 1, 53, 35}, T::Ink);
  L(p, 33, 29, 38, 29, t.ks);
  if (pl == Pl::Anvrel) L(p, 46, 29, 51, 30, T::SkinShade);
}

// Draws brows, mouth and creases, which carry the expression. Anvrel has no case of his own and is
// handled by default, so a new player would get his face until a case is added.
void Features(C& p, Pl pl) {
  const Tone t = ToneOf(pl);
  const uint32_t brow = pl == Pl::Velspar ? T::AuburnShade : pl == Pl::Anvrel ? T::Brown : T::Hair;
  switch (pl) {
    case Pl::Velspar:
      L(p, 29, 39, 39, 37, brow, 2);
      L(p, 44, 38, 53, 41, brow, 2);
      p.Poly(T::Mouth, {35, 23, 41, 21, 50, 23, 48, 18, 40, 17, 36, 19});
      // Lies inside the mouth shape just drawn, leaving a rim of the mouth colour around it;
      // swapping the two would hide the white.
      p.Poly(T::White, {36, 22, 41, 21, 49, 22, 47, 20, 40, 19, 37, 20});
      L(p, 39, 16, 45, 16, t.ks);
      L(p, 29, 26, 32, 25, t.ks);
      break;
    case Pl::Thessan:
      L(p, 30, 39, 39, 37, brow, 1.3f);
      L(p, 45, 38, 53, 40, brow, 1.3f);
      L(p, 38, 22, 46, 22, T::Mouth);
      L(p, 41, 19, 45, 19, T::SkinShade);
      break;
    case Pl::Brombel:
      L(p, 29, 40, 40, 37, brow, 2.2f);
      L(p, 45, 38, 55, 41, brow, 2.2f);
      L(p, 36, 22, 48, 22, T::Ink);
      L(p, 39, 19, 47, 19, t.ks);
      L(p, 29, 24, 32, 22, t.ks);
      L(p, 50, 23, 52, 25, t.ks);
      L(p, 34, 15, 46, 15, t.ks);
      break;
    case Pl::Calvenn:
      L(p, 30, 39, 40, 37, brow, 1.6f);
      L(p, 45, 38, 53, 40, brow, 1.6f);
      Path(p, {37, 22, 46, 21, 49, 23}, T::Mouth);
      L(p, 46, 16, 49, 17, t.ks);
      p.R(48, 18, 2, 1, T::SkinLight);
      break;
    case Pl::Lorreck:
      L(p, 29, 39, 38, 40, brow, 1.5f);
      L(p, 44, 40, 52, 38, brow, 1.5f);
      Path(p, {36, 21, 42, 20, 49, 23}, T::Mouth);
      L(p, 40, 17, 45, 18, t.ks);
      break;
    default:
      L(p, 30, 39, 39, 39, brow);
      L(p, 45, 40, 53, 40, brow);
      Path(p, {37, 22, 42, 20, 48, 22}, T::Mouth);
      L(p, 40, 18, 45, 18, T::SkinShade);
  }
}

// The hair comes after the face, eyes and brows because its lower edge has to overlap the
// forehead, which reaches up to about y 50 while the fringe hangs to the low forties.
void Head(C& p, Pl pl) {
  Face(p, pl);
  Eyes(p, pl);
  Features(p, pl);
  switch (pl) {
    case Pl::Velspar:
      p.TwoTone(T::Auburn, T::AuburnShade, {21, 34, 22, 46, 27, 54, 36, 58, 46, 57, 53, 52, 56, 44, 54, 38, 50, 44,
                                            42, 46, 34, 45, 28, 46, 26, 40, 24, 31});
      Box(p, T::AuburnLight, 26, 50, 49, 55);
      p.Poly(T::AuburnShade, {22, 33, 27, 33, 27, 49, 23, 46});
      L(p, 29, 47, 45, 48, T::AuburnShade);
      // Runs x over 29, 33, 37, 41 and 45, both ends included, giving five pairs of light and dark
      // flecks.
      for (int x = 29; x <= 45; x += 4) {
        p.R(x, 54, 2, 1, T::AuburnLight);
        p.R(x + 1, 50, 1, 1, T::AuburnShade);
      }
      p.R(52, 40, 1, 5, T::AuburnShade);
      break;
    case Pl::Thessan:
      p.TwoTone(T::Hair, T::HairShade, {19, 34, 20, 48, 24, 56, 32, 61, 42, 63, 52, 59, 57, 52, 58, 42, 54, 38, 52,
                                        44, 48, 40, 46, 45, 42, 40, 39, 44, 35, 40, 32, 44, 28, 40, 26, 36, 24, 28, 22, 25});
      p.Poly(T::HairLight, {24, 48, 28, 56, 36, 59, 44, 57, 40, 50, 30, 44});
      p.Poly(0x414B60, {43, 50, 48, 56, 53, 52, 51, 45, 46, 46});
      L(p, 32, 52, 29, 45, T::HairShade);
      L(p, 40, 54, 38, 44, T::HairShade);
      L(p, 48, 49, 46, 42, T::HairShade);
      L(p, 22, 35, 23, 42, T::HairLight);
      break;
    case Pl::Brombel:
      p.TwoTone(T::Hair, T::HairShade, {19, 34, 20, 50, 22, 58, 30, 60, 50, 60, 56, 58, 58, 50, 57, 38, 54, 36, 52,
                                        44, 40, 45, 28, 45, 24, 40, 22, 30});
      Box(p, T::HairLight, 24, 54, 52, 58);
      Box(p, 0x3E4652, 21, 35, 25, 52);
      L(p, 28, 46, 47, 46, T::HairShade);
      for (int x = 27; x <= 47; x += 4) p.R(x, 53, 2, 1, T::HairLight);
      L(p, 54, 39, 54, 48, T::HairShade);
      break;
    case Pl::Calvenn:
      p.TwoTone(T::Hair, T::HairShade, {20, 34, 21, 46, 26, 54, 34, 58, 44, 59, 52, 56, 56, 48, 55, 40, 52, 38, 50,
                                        44, 44, 42, 38, 45, 32, 42, 28, 44, 26, 38, 24, 30, 22, 32});
      p.Poly(T::HairLight, {25, 48, 30, 54, 38, 56, 47, 54, 40, 50, 30, 48});
      p.Poly(0x444D60, {44, 46, 48, 51, 53, 48, 51, 43, 46, 43});
      L(p, 27, 38, 28, 46, T::HairLight);
      L(p, 41, 49, 44, 54, T::HairShade);
      L(p, 22, 37, 23, 44, T::HairShade);
      break;
    case Pl::Lorreck:
      p.TwoTone(T::BrownShade, T::HairShade, {20, 30, 21, 44, 24, 50, 32, 53, 48, 53, 54, 48, 56, 40, 54, 36, 50, 44,
                                              40, 46, 30, 44, 26, 36, 23, 27});
      Box(p, T::BrownLight, 22, 31, 27, 44);
      // The spiked top goes over the darker mass and the light side box, hiding their upper edges.
      // Its points alternate between peaks at about 66 and dips at 63.
      p.TwoTone(T::Brown, T::BrownShade, {18, 50, 20, 58, 24, 62, 28, 61, 32, 66, 36, 63, 40, 67, 44, 63, 48, 66,
                                          52, 62, 56, 62, 59, 56, 58, 50, 54, 46, 46, 48, 38, 45, 30, 48, 22, 45});
      p.Poly(T::BrownLight, {24, 54, 27, 58, 30, 57, 33, 62, 36, 59, 40, 63, 43, 59, 47, 62, 50, 58, 52, 54, 44, 53,
                             36, 52, 28, 52});
      L(p, 24, 50, 27, 53, T::BrownShade);
      L(p, 31, 58, 34, 60, T::BrownShade);
      L(p, 39, 57, 42, 59, T::BrownShade);
      L(p, 49, 51, 53, 53, T::BrownShade);
      p.R(23, 29, 2, 2, T::White);
      p.R(24, 28, 1, 1, T::SilverShade);
      break;
    default:
      p.TwoTone(T::Hair, T::HairShade, {20, 34, 21, 46, 25, 54, 32, 59, 42, 61, 50, 58, 55, 52, 57, 44, 55, 38, 52,
                                        44, 44, 42, 36, 45, 30, 42, 26, 44, 24, 36, 22, 29});
      p.Poly(T::HairLight, {25, 48, 30, 55, 38, 57, 47, 54, 40, 50, 30, 47});
      L(p, 37, 53, 40, 57, T::HairShade);
      L(p, 49, 49, 53, 43, T::HairLight);
      L(p, 23, 35, 24, 43, T::HairLight);
      // Each lens frame ends on its starting point because Path leaves shapes open. The frames
      // follow the hair so that no strand covers them, and the light strokes at the end lie inside
      // the frames.
      Path(p, {29, 36, 40, 36, 40, 30, 38, 28, 30, 29, 29, 36}, T::Hair);
      Path(p, {44, 37, 55, 37, 54, 30, 46, 29, 44, 30, 44, 37}, T::Hair);
      L(p, 40, 33, 44, 34, T::SilverShade);
      L(p, 24, 35, 29, 34, T::Hair);
      L(p, 31, 35, 34, 35, T::Silver);
      L(p, 46, 36, 49, 36, T::Silver);
  }
}

// Draws the player's number in white without an outline; Jersey lays its dark copies down
// beforehand.
void Number(C& p, Pl pl, int x0, int y, int scale) { T::Text(p, T::Number(pl), x0, y, scale, T::White); }

void Jersey(C& p, Pl pl) {
  const Tone t = ToneOf(pl);
  // Extra width on each side: left edges subtract q and right edges add it. For Brombel q is 2, so
  // the skin outline runs from -2 to 44 instead of 0 to 42. Coordinates below zero rely on the
  // offset Paint gives the canvas from the same Padding value.
  const int q = T::Padding(pl, 1);
  p.TwoTone(t.k, t.ks, {3 - q, 0, 39 + q, 0, 42 + q, 39, 38 + q, 47, 29, 51, 28, 54, 14, 54, 13, 51, 4 - q, 47, -q, 39});
  L(p, 9, 48, 17, 46, t.ks);
  L(p, 25, 46, 33, 48, t.ks);
  p.TwoTone(T::Red, T::RedShade, {3 - q, 0, 39 + q, 0, 40 + q, 13, 38 + q, 33, 33, 42, 31, 51, 28, 52, 27, 45, 24, 41,
                                  21, 40, 18, 41, 15, 45, 14, 52, 10, 51, 8, 42, 2 - q, 33, 1 - q, 13});
  p.Poly(T::RedLight, {29, 7, 35, 12, 34, 28, 31, 30, 30, 19});
  p.Poly(0xE35756, {10, 7, 15, 10, 14, 27, 10, 29});
  // Trim is drawn as a line three wide in the dark colour and then a thin white one on nearly the
  // same route, so dark edges remain on both sides of the white.
  Path(p, {14, 50, 16, 44, 21, 40, 26, 44, 29, 50}, T::HairShade, 3);
  Path(p, {14, 50, 17, 44, 21, 42, 25, 44, 29, 50}, T::White);
  const float fq = static_cast<float>(q);
  Path(p, {10, 49, 8, 40, 3 - fq, 33}, T::HairShade, 3);
  Path(p, {10, 49, 9, 40, 4 - fq, 33}, T::White);
  Path(p, {32, 49, 34, 40, 39 + fq, 33}, T::HairShade, 3);
  Path(p, {32, 49, 33, 40, 38 + fq, 33}, T::White);
  p.Poly(T::HairShade, {3 - q, 2, 6 - q, 3, 6 - q, 26, 3 - q, 31});
  p.Poly(T::HairShade, {36 + q, 3, 39 + q, 2, 39 + q, 31, 36 + q, 26});
  L(p, 6 - fq, 5, 6 - fq, 26, T::White);
  L(p, 36 + fq, 5, 36 + fq, 26, T::White);
  // The dark copy sits one unit lower and shows as a shadow under the white one. Seven letters at
  // scale 1 take 7 * 4 - 1 = 27 units, from x 8 to 35, and all of them exist in Glyph.
  T::Text(p, "KOUSHUK", 8, 32, 1, T::HairShade);
  T::Text(p, "KOUSHUK", 8, 33, 1, T::White);
  // Centres the number on x 21, the middle of the shirt. A digit is 6 wide and advances 8, so the
  // 44 includes the blank after the last digit: "10" starts at 14 and ends at 28, "4" starts at 18
  // and ends at 24.
  const int n = static_cast<int>(std::string(T::Number(pl)).size()), x0 = (44 - 8 * n) / 2;
  // Dark copies one unit left, right, below and above form the outline. The first entry is an
  // offset from x0, while the second is the full y, so both depend on the white number staying at
  // y 16.
  for (const auto& d : {std::array<int, 2>{-1, 16}, std::array<int, 2>{1, 16}, std::array<int, 2>{0, 15},
                        std::array<int, 2>{0, 17}})
    T::Text(p, T::Number(pl), x0 + d[0], d[1], 2, T::HairShade);
  Number(p, pl, x0, 16, 2);
  L(p, 10, 5, 16, 8, T::RedShade);
  L(p, 24, 6, 29, 9, T::RedShade);
  L(p, 12, 2, 30, 2, T::RedShade);
  p.R(29, 4, 4, 2, T::White);
  p.R(30, 4, 2, 1, T::SilverShade);
}

// Takes no player, so the six share one waist. Its side stripes mirror each other: dark at x 2 and
// 3 with white at 4, and white at 33 with dark at 34 and 35.
void Waist(C& p) {
  p.TwoTone(T::Red, T::RedShade, {2, 0, 16, 0, 19, 6, 22, 0, 36, 0, 38, 10, 37, 34, 34, 40, 4, 40, 0, 34, 0, 10});
  p.Poly(T::RedLight, {26, 6, 33, 8, 33, 28, 27, 26});
  p.R(2, 33, 34, 5, T::HairShade);
  p.R(3, 35, 32, 2, T::White);
  p.R(4, 32, 30, 1, T::RedLight);
  Path(p, {18, 33, 19, 29, 15, 25}, T::White);
  L(p, 20, 30, 23, 26, T::White);
  p.R(2, 2, 2, 28, T::HairShade);
  p.R(4, 3, 1, 26, T::White);
  p.R(34, 2, 2, 28, T::HairShade);
  p.R(33, 3, 1, 26, T::White);
  L(p, 7, 28, 13, 23, T::RedShade);
  L(p, 18, 9, 19, 23, T::RedShade);
  L(p, 25, 23, 30, 28, T::RedLight);
  L(p, 21, 12, 25, 8, T::RedShade);
}

void UpperArm(C& p, Pl pl) {
  const Tone t = ToneOf(pl);
  // Brombel's extra unit is written here as well as in Padding, so a change to one needs the same
  // change in the other.
  const int q = pl == Pl::Brombel ? 1 : 0;
  p.TwoTone(t.k, t.ks, {4, 0, 10, 0, 13 + q, 9, 14 + q, 28, 12 + q, 37, 9, 42, 4, 41, -q, 35, 0, 15});
  p.Poly(t.kl, {6, 19, 11, 22, 11, 36, 8, 38, 6, 30});
  p.Poly(t.ks, {1, 14, 5, 16, 5, 32, 1, 30});
  L(p, 4, 31, 7, 34, t.ks);
  L(p, 5, 10, 9, 12, t.ks);
  L(p, 9, 17, 11, 21, t.k);
  if (pl == Pl::Brombel) {
    L(p, 4, 20, 7, 24, t.ks);
    L(p, 9, 25, 11, 30, t.kl);
  }
}

void Forearm(C& p, Pl pl, bool near) {
  const Tone t = ToneOf(pl);
  p.TwoTone(t.k, t.ks, {2, 10, 10, 10, 12, 24, 11, 34, 8, 38, 3, 37, 0, 32, 0, 24});
  p.Poly(t.kl, {6, 17, 9, 20, 9, 34, 7, 32});
  L(p, 3, 19, 4, 29, t.ks);
  L(p, 4, 14, 6, 18, t.ks);
  // The wristband goes on one arm and must precede the hand, which then covers its lower edge: the
  // band starts at y 11 and the hand reaches 13.
  if (pl == Pl::Lorreck && near) {
    p.TwoTone(T::Silver, T::SilverShade, {1, 11, 11, 11, 12, 19, 0, 19});
    p.R(3, 13, 7, 4, T::White);
    L(p, 3, 17, 9, 17, T::Red);
  }
  p.TwoTone(t.k, t.ks, {2, 0, 10, 0, 12, 3, 11, 10, 8, 13, 3, 12, 0, 8, 0, 3});
  L(p, 2, 3, 4, 2, t.ks);
  p.R(5, 9, 4, 1, t.kl);
  p.R(5, 4, 7, 4, T::Ink);
  // Cuts x 6 to 11 on rows 5 and 6 out of the 7 by 4 ink block, leaving ink at the left, above and
  // below and an opening on the right. A fill placed here afterwards would close the gap.
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, t.kl);
}

void Thigh(C& p, Pl pl, bool near) {
  const Tone t = ToneOf(pl);
  p.TwoTone(t.k, t.ks, {3, 0, 15, 0, 17, 9, 18, 38, 15, 48, 3, 48, 0, 38, 1, 10});
  p.Poly(t.kl, {10, 6, 14, 8, 14, 23, 11, 21});
  L(p, 4, 7, 5, 20, t.ks);
  L(p, 6, 3, 11, 3, t.ks);
  // The shorts cover the skin from about y 21 up, so the hem lines and side stripe have to follow
  // them.
  p.TwoTone(T::Red, T::RedShade, {0, 23, 5, 21, 13, 21, 18, 24, 18, 42, 15, 48, 3, 48, 0, 42});
  p.Poly(T::RedLight, {11, 28, 15, 28, 15, 43, 12, 41});
  Path(p, {1, 24, 6, 23, 16, 24}, T::HairShade, 2);
  Path(p, {2, 26, 7, 25, 16, 26}, T::White);
  p.R(1, 28, 2, 18, T::HairShade);
  p.R(3, 28, 1, 17, T::White);
  L(p, 6, 29, 8, 36, T::RedShade);
  L(p, 6, 42, 9, 38, T::RedShade);
  // The far leg stops here, without number or knee pad. The pad covers the thigh's low end, y 0 to
  // 7, and continues in Shin from y 34 up, so the two halves need to change together.
  if (!near) return;
  Number(p, pl, 7, 32, 1);
  if (pl == Pl::Calvenn) {
    p.TwoTone(T::Hair, T::HairShade, {1, 0, 16, 0, 17, 7, 1, 7});
    p.R(4, 2, 9, 3, T::HairLight);
    L(p, 4, 5, 12, 5, T::SilverShade);
  }
}

void Shin(C& p, Pl pl, bool near) {
  const Tone t = ToneOf(pl);
  p.TwoTone(t.k, t.ks, {3, 0, 13, 0, 14, 15, 16, 34, 15, 41, 12, 46, 4, 46, 0, 40, 1, 25});
  p.Poly(t.kl, {8, 20, 13, 26, 13, 40, 9, 38});
  L(p, 3, 24, 4, 35, t.ks);
  L(p, 5, 41, 11, 41, t.ks);
  if (pl == Pl::Calvenn && near) {
    p.TwoTone(T::Hair, T::HairShade, {0, 34, 15, 34, 16, 42, 13, 46, 3, 46, 0, 41});
    p.TwoTone(T::HairLight, T::HairShade, {3, 36, 12, 36, 13, 42, 10, 44, 5, 44, 2, 41});
    L(p, 5, 42, 10, 42, T::SilverShade);
    L(p, 4, 35, 12, 35, T::Ink);
  }
  // Sock height. The lines below it are measured down from this edge: 22 puts the red ones at 17
  // and 14, and 17 puts them at 12 and 9. The folds at y 4 to 9 are fixed, so a lower sock would
  // push the red lines into them.
  const int top = pl == Pl::Thessan ? 17 : pl == Pl::Lorreck ? 18 : 22;
  p.TwoTone(T::White, T::SilverShade, {2, 0, 14, 0, 14, top, 1, top, 1, 7});
  p.Poly(T::Silver, {2, 2, 5, 2, 5, top - 2, 2, top - 2});
  const float ft = static_cast<float>(top);
  L(p, 3, ft - 2, 12, ft - 2, T::Silver);
  L(p, 3, ft - 5, 12, ft - 5, T::Red);
  L(p, 3, ft - 8, 12, ft - 8, T::Red);
  L(p, 6, 4, 11, 5, T::Silver);
  L(p, 6, 8, 11, 9, T::Silver);
}

void Shoe(C& p, Pl pl) {
  const bool dark = pl == Pl::Brombel || pl == Pl::Lorreck;
  // Accent colour of the shoe: red for Velspar and Calvenn, silver on the two dark pairs, and the
  // hair colour for Thessan and Anvrel.
  const uint32_t A = pl == Pl::Velspar || pl == Pl::Calvenn ? T::Red : dark ? T::Silver : T::Hair;
  p.TwoTone(dark ? T::Hair : T::White, dark ? T::HairShade : T::SilverShade,
            {0, 2, 32, 2, 34, 5, 31, 9, 22, 11, 17, 11, 15, 14, 3, 14, 0, 10});
  p.Poly(A, {2, 4, 15, 4, 15, 12, 2, 11});
  p.Poly(dark ? T::HairLight : T::Silver, {17, 6, 31, 6, 30, 9, 18, 10});
  p.Poly(A, {11, 5, 16, 5, 24, 8, 22, 6, 16, 3, 11, 3});
  L(p, 10, 12, 15, 11, T::White);
  L(p, 12, 10, 17, 9, T::White);
  L(p, 15, 8, 20, 7, T::White);
  // The sole is layered over the upper: a dark block on rows 0 to 2, then white on row 2 and
  // silver on row 1. Row 0 stays dark except for the ticks added by the loop at x 5, 10 and so on
  // to 30.
  p.R(1, 0, 32, 3, T::HairShade);
  p.R(2, 2, 30, 1, T::White);
  p.R(3, 1, 27, 1, T::Silver);
  L(p, 25, 4, 31, 4, dark ? T::SilverShade : T::White);
  p.R(4, 10, 2, 2, A);
  p.R(27, 7, 1, 1, dark ? T::SilverShade : T::Silver);
  for (int x = 5; x <= 30; x += 5) p.R(x, 0, 2, 1, T::SilverShade);
}

}  // namespace

// Fifteen characters per glyph, three columns by five rows, top row first. Just the characters
// used by the numbers and the shirt lettering are present; any other throws, so a new number or
// word may need glyphs here first.
const char* T::Glyph(char letter) {
  switch (letter) {
    case '0': case 'O': return "111101101101111";
    case '1': return "010110010010111";
    case '4': return "101101111001001";
    case '5': case 'S': return "111100111001111";
    case '7': return "111001010010010";
    case 'H': return "101101111101101";
    case 'K': return "101101110101101";
    case 'U': return "101101101101111";
    default: throw VeduvezSkinError("Unsupported jersey glyph.");
  }
}

// Since y grows upward, row i goes to y + (4 - i) * scale, which puts the first row on top; y is
// therefore the bottom of the text. A character advances by four cells, three for the glyph and
// one blank.
void T::Text(C& p, const std::string& text, int x, int y, int scale, uint32_t rgb) {
  for (char ch : text) {
    const char* bits = Glyph(ch);
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 3; ++j)
        if (bits[i * 3 + j] == '1') p.R(x + j * scale, y + (4 - i) * scale, scale, scale, rgb);
    x += 4 * scale;
  }
}

// The strings follow the order of the Player enumerators, as does ppu in Spec, so reordering the
// enum means reordering both. Values outside 0 to 5 fall back to "5".
const char* T::Number(Pl p) {
  static const char* const numbers[] = {"10", "11", "4", "14", "7", "5"};
  const int k = static_cast<int>(p);
  return k >= 0 && k < 6 ? numbers[k] : "5";
}

// Extra columns on each side of a part, by part index; parts not named here get 0. It must be at
// least as large as the widening in the helper that draws the part, or the outline would start
// left of the canvas.
int T::Padding(Pl p, int index) {
  if (index == 1) return p == Pl::Velspar ? 1 : p == Pl::Brombel ? 2 : 0;
  if (index == 3 || index == 5) return p == Pl::Brombel ? 1 : 0;
  return 0;
}

const VeduvezSkinFamily& T::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.RecedeR = 0.87f, f.RecedeG = 0.90f, f.RecedeB = 0.95f;
    return f;
  }();
  return family;
}

VeduvezSkinLayoutSpec T::Spec(Pl p) {
  VeduvezSkinLayoutSpec spec;
  static const int ppu[] = {96, 98, 94, 100, 114, 106};
  // Indexes the table without a range check, so p has to be one of the six players.
  spec.PixelsPerUnit = ppu[static_cast<int>(p)];
  for (int i = 1; i < 13; ++i) spec.Padding[i] = Padding(p, i);
  return spec;
}

std::vector<Pixel> T::Paint(const VeduvezIntRect& bounds, int index, Pl pl) {
  // Uses the same padding as Spec, as the horizontal offset that brings a helper's negative x
  // values onto the canvas.
  C p(Family(), bounds.width, bounds.height, {Padding(pl, index), 0});
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: Head(p, pl); break;
    case Part::Chest: Jersey(p, pl); break;
    case Part::Hips: Waist(p); break;
    case Part::UpperArm: UpperArm(p, pl); break;
    // Indices 6, 10 and 11 mark the near forearm, thigh and shin that carry one-sided details.
    // They are tied to the part numbering, as are the indices in Padding.
    case Part::Forearm: Forearm(p, pl, index == 6); break;
    case Part::Thigh: Thigh(p, pl, index == 10); break;
    case Part::Shin: Shin(p, pl, index == 11); break;
    case Part::Foot: Shoe(p, pl);
  }
  // Comes after the drawing so that it applies to the finished part, and before the pixels leave
  // the canvas.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member, so a plain return would copy it; the move hands over the buffer of a
  // canvas that is about to be destroyed.
  return std::move(p.Pixels);
}

const VeduvezSkinLayout::LayoutPtr& T::LayoutOf(Pl p) {
  // Built once, on the first call, and constant afterwards, so returned references stay valid. The
  // offset passed to the paint callback is left unnamed and unused because Paint works it out from
  // Padding. The 6 has to match the number of players.
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Pl>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return Paint(r, i, static_cast<Pl>(s)); });
  return layouts[static_cast<size_t>(p)];
}

const VeduvezSkinLayout::LayoutPtr& T::For(const std::string& id) {
  // Stores pointers to the roster's own elements, which works because that vector never changes
  // size. Filling the table calls LayoutOf, so the first lookup of any id builds the whole roster.
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"tennarow_velspar", &LayoutOf(Pl::Velspar)}, {"tennarow_thessan", &LayoutOf(Pl::Thessan)},
      {"tennarow_brombel", &LayoutOf(Pl::Brombel)}, {"tennarow_calvenn", &LayoutOf(Pl::Calvenn)},
      {"tennarow_lorreck", &LayoutOf(Pl::Lorreck)}, {"tennarow_anvrel", &LayoutOf(Pl::Anvrel)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown basketball character.");
}
