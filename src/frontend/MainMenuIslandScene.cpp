// The island scene of the menu picture: the floating island with its workshop,
// tree, bridge, telescope and hoist, terrace, waterfall, garden and lights, in
// drawing coordinates around the island's centre (x right, y up).
#include <algorithm>
#include <cmath>

#include "frontend/MainMenuPixelArt.h"

using Art = MainMenuPixelArt;

namespace {
// Conversion helper: coordinates are computed as int, while the Painter and Noise calls here are
// mostly given floats.
float F(int v) { return static_cast<float>(v); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Gives the y of the rock's underside at column x. The pow term takes the depth from 147 at x = 0
// to nothing at |x| = 249, with an exponent below 1 so it falls fastest near the centre: halfway
// out about 56.5 of the 147 is left. The two noise terms then roughen the edge. Island uses the
// result both to start its rock columns and to limit the hanging vines, so a change here moves
// both.
int Art::IslandBottom(int x) {
  const float t = Clamp01(std::fabs(static_cast<float>(x)) / 249);
  return -R((1 - std::pow(t, 0.7f)) * 147 + 30 * Noise(F(x), 9, 25, 52) + 10 * Noise(F(x), 0, 7, 77));
}

// Draws one leaf cluster as an ellipse with a ragged edge around (cx, cy). rx and ry are divisors
// and must be above zero. exposure is added to every pixel's brightness, which lets Tree and
// Garden set clusters apart, and seed varies the pattern from cluster to cluster.
void Art::Foliage(Painter& p, int cx, int cy, int rx, int ry, int seed, float exposure) {
  // The loops run 5 pixels past both radii because noise above 0.5 can keep e positive outside the
  // plain ellipse.
  for (int i = -ry - 5; i <= ry + 5; ++i)
    for (int j = -rx - 5; j <= rx + 5; ++j) {
      // a and d run from about -1 to 1 across the cluster, with positive a at the top, so the sum
      // for v below is lightest at the upper left.
      const float a = F(i) / ry, d = F(j) / rx;
      const float n = Noise(F(cx + j), F(cy + i), 8, seed);
      const float e = 1 - d * d - a * a + 0.45f * (n - 0.5f);
      if (e < 0) continue;
      // One hash value serves a cell 3 wide and 2 high, giving leaf-sized grain. Plain int
      // division would truncate towards zero and make the cell around j = 0 five pixels wide.
      const float h = Hash(static_cast<int>(FloorDiv(F(j), 3)), static_cast<int>(FloorDiv(F(i), 2)), seed);
      float v = 0.32f + 0.23f * a - 0.13f * d + 0.3f * n + exposure + 0.16f * (h - 0.5f);
      // A small e marks the rim: it is lightened on the upper half and darkened on the lower,
      // which separates overlapping clusters.
      if (e < 0.12f) v += a > 0 ? 0.16f : -0.17f;
      // Darkens some cells in every seventh row, with noise bending the rows. Negative i needs no
      // correction here, since a remainder of zero is the same for either sign.
      if ((i + R(8 * n)) % 7 == 0 && h < 0.4f) v -= 0.16f;
      p.Dot(F(cx + j), F(cy + i), Ramp(Leaves(), v));
    }
}

// Draws an upright post whose lower left corner is (x, y). The face is w - 4 wide, so the 4-wide
// posts in Terrace show just the edge colours.
void Art::Beam(Painter& p, int x, int y, int w, int h) {
  p.Rect(F(x), F(y), F(w), F(h), 0x34433C);
  p.Rect(F(x + 1), F(y), 2, F(h), 0xA69B74);
  p.Rect(F(x + 3), F(y), F(w - 4), F(h), 0x6E7153);
  // Metal bands sit every 21 pixels from y + 4. The mast in Observatory, y = 36 and h = 138, gets
  // seven of them, at 40, 61 and so on up to 166.
  for (int yy = y + 4; yy < y + h; yy += 21) {
    p.Rect(F(x), F(yy), F(w), 3, 0x344849);
    p.Dot(F(x + 2), F(yy + 1), 0xB8BC9B);
  }
}

// Paints from back to front: rock columns, grass layers, speckles, vines, then roots. Later calls
// cover earlier ones, so the order is part of the picture.
void Art::Island(Painter& p) {
  for (int x = -249; x <= 248; ++x) {
    const int b = IslandBottom(x);
    // The rock's uneven top is overlapped by the grass polygons drawn after this loop.
    const int t = R(9 * Noise(F(x), 0, 19, 25)) + 15;
    for (int y = b; y < t; ++y) {
      const int j = y - b;
      // The middle term lights the rock by height, adding nothing at y = -160 and the full 0.33 at
      // y = 35. The y / 5 and y / 2 offsets slant the noise so the grain doesn't run straight up.
      float v = 0.13f * Noise(F(x + y / 5), F(3 * y), 29, 123) + 0.33f * Clamp01((y + 160) / 195.0f) +
                0.54f * Noise(F(x + y / 2), F(y / 3), 23, 56);
      // Two rows in every 22 are darkened as rock strata, shifted by noise. The second + 22 and %
      // 22 matter for negative sums: -3 becomes 19 and stays light, whereas a bare remainder of -3
      // would count as below 2 and darken.
      if (((y + R(23 * Noise(F(x), 0, 55, 8)) + 240) % 22 + 22) % 22 < 2) v -= 0.18f;
      // The three lowest rows of each column are darkened to give the underside an edge.
      if (j < 3) v *= 0.52f;
      uint32_t colour = Ramp(Rock(), v);
      // Moss replaces rock above y = 9 where the noise is high, and brightens with height: 0.215
      // at y = 10, 0.44 at y = 19.
      if (y > 9 && Noise(F(x), F(y), 5, 4) > 0.46f) colour = Ramp(Leaves(), 0.025f * (y - 9) + 0.19f);
      p.Dot(F(x), F(y), colour);
    }
  }
  // Three grass layers go from dark to light and shrink from 498 to 457 to 369 pixels wide, so
  // each leaves a border of the one below.
  p.Polygon(0x627D63, {-249, 18, -211, 40, -136, 48, -20, 51, 118, 53, 213, 36, 249, 20, 202, 11, 74, 15, -33, 11,
                       -150, 12});
  p.Polygon(0x879776, {-238, 23, -193, 38, -84, 39, 8, 43, 138, 42, 216, 28, 219, 24, 57, 29, -90, 24, -192, 19});
  p.Polygon(0xB9B28A, {-211, 25, -114, 34, 87, 38, 158, 27, 80, 21, -70, 24, -153, 20});
  for (int k = 0; k < 320; ++k) {
    // Separate declarators are evaluated left to right, so x, y and w take their numbers in that
    // order. Moved into the Rect arguments, the calls would have no fixed order.
    const int x = p.Next(-227, 226), y = p.Next(16, 37), w = p.Next(1, 5);
    p.Rect(F(x), F(y), F(w), 1, Noise(F(x), F(y), 6, 9) > 0.55f ? 0xB5BB8B : 0x637D63);
  }
  for (int k = 0; k < 24; ++k) {
    const int vx = 20 * k - 231;
    const int length = p.Next(15, 53), b = IslandBottom(vx);
    // 5 - b stops a vine at most 4 pixels below the rock. With b = -20 and length 53 the limit is
    // 25, so y runs from 10 down to -24; with length 15 it ends at -14.
    for (int y = 10; y > -std::min(length, 5 - b); --y) {
      // Adding k to the phase keeps neighbouring vines from swaying alike.
      const int px = vx + R(3 * std::sin(0.14f * y + k));
      p.Dot(F(px), F(y), 0x527855);
      if (y % 4 == 0) {
        p.Rect(F(px - 2), F(y), 3, 2, 0x6C925F);
        p.Rect(F(px + 1), F(y - 2), 3, 2, 0x42664B);
      }
    }
  }
  // Each root is a dark path; the first also gets a thin light copy one pixel to the left, which
  // stops at y = -88 and leaves the tip dark.
  p.Path(0x273D3C, 4, {-34, 21, -27, -10, -39, -31, -26, -59, -40, -88, -35, -113});
  p.Path(0x746F50, 1, {-35, 20, -28, -10, -40, -31, -27, -59, -41, -88});
  p.Path(0x30483F, 3, {138, 23, 127, -1, 145, -20, 130, -46, 139, -60});
}

// The trunk and limbs come first, so the leaf clusters hide their ends. The first two clusters are
// the darkest and lie behind the lighter ones that follow.
void Art::Tree(Painter& p) {
  p.Polygon(0x243D39, {141, 40, 158, 94, 160, 147, 145, 194, 155, 218, 173, 172, 180, 131, 175, 93, 185, 51, 198, 40});
  p.Polygon(0x6B7352, {148, 43, 164, 101, 165, 144, 151, 192, 158, 201, 172, 145, 170, 99, 180, 48});
  p.Path(0xA09B67, 2, {152, 48, 167, 102, 169, 145, 159, 183});
  p.Path(0x344A3E, 9, {168, 140, 197, 175, 210, 218, 204, 242});
  p.Path(0x777E51, 3, {169, 145, 198, 178, 208, 216});
  p.Path(0x344A3E, 7, {162, 169, 127, 208, 105, 224, 84, 253});
  p.Path(0x7F8357, 2, {161, 174, 128, 211, 107, 227});
  p.Path(0x3D523F, 5, {176, 111, 211, 151, 232, 161});
  Foliage(p, 217, 181, 45, 34, 40, -0.14f);
  Foliage(p, 226, 222, 52, 39, 60, -0.09f);
  Foliage(p, 191, 250, 61, 45, 80, 0.02f);
  Foliage(p, 131, 239, 57, 38, 100, 0.01f);
  Foliage(p, 94, 263, 44, 31, 120, 0.07f);
  Foliage(p, 151, 288, 58, 36, 140, 0.1f);
  Foliage(p, 203, 284, 44, 30, 160, 0.03f);
  Foliage(p, 246, 258, 37, 30, 180, -0.04f);
  // Twigs are drawn over the finished crown; 7 of the 20 get the lighter colour.
  for (int k = 0; k < 20; ++k) {
    const int x = p.Next(110, 259), y = p.Next(125, 215);
    p.Line(x, y, x + 3, y + 1, k % 3 == 0 ? 0xC9B472 : 0x8A925D, 1);
  }
}

// Planks and ropes use the same sag, 20 * sin over a span of 153 from x = -371. The constants in
// both loops must change together or the deck leaves its ropes.
void Art::SuspensionBridge(Painter& p) {
  for (int k = 0; k < 22; ++k) {
    const int x = -371 + 7 * k;
    // The sine is zero at the ends and about 1 in the middle, so a plank sits at y = 28 at the
    // left end and near 8 at mid-span.
    const int y = R(28 - 20 * std::sin(engine::kPi * (x + 371) / 153));
    p.Line(x, y, x + 5, y + 9, 0x283F40, 3);
    p.Line(x, y + 2, x + 5, y + 10, 0x8C8E69, 2);
    // The hanger ends at y + 34, which is 62 minus the sag, the height of the upper rope drawn
    // below.
    if (k % 3 == 0) p.Line(x + 2, y + 10, x + 2, y + 34, 0x6F7F66, 1);
  }
  for (int x = -371; x <= -219; ++x) {
    const int d = R(20 * std::sin(engine::kPi * (x + 371) / 153));
    p.Dot(F(x), F(62 - d), 0xADB38A);
    p.Dot(F(x), F(61 - d), 0x3C544A);
    p.Dot(F(x), F(30 - d), 0x3C544A);
  }
  // The end post covers y 20 to 68, and so both ropes where they arrive near 62 and 30.
  Beam(p, -222, 20, 5, 48);
}

// Draws an arched, lit window with its lower left corner at (x, y). Frame and glass follow w and
// h, but the bars and the objects on the sill use fixed offsets that suit the 45 by 50 passed by
// Workshop.
void Art::Window(Painter& p, int x, int y, int w, int h) {
  const int a = w / 2;
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) {
      // b is zero up to the row where the arch begins, so dist is then just the sideways distance
      // and the sides stay straight. For 45 by 50, a = 22 and the arch starts above i = 28; in the
      // top row b = 21, which leaves 13 pixels.
      const float b = std::max(0.0f, F(a + i - h));
      const float dist = std::sqrt(b * b + F(k - a) * F(k - a));
      if (dist > a) continue;
      // e is the distance to the nearest edge, the curved one included, so the dark and light
      // frame rings keep their width around the arch.
      const float e = std::min({F(k), F(w - 1 - k), F(i), a - dist});
      uint32_t colour;
      if (e < 2) {
        colour = Ink;
      } else if (e < 4) {
        colour = 0xB5A178;
      } else {
        // Rounding down to sixths turns the glow into flat bands. In the middle of a 45 by 50
        // window the sum is about 0.62, which becomes 3/6.
        colour = Mix(0xA46C43, 0xFFE2A1,
                     std::floor(6 * (0.55f * i / h + 0.35f * (1 - std::fabs(F(k) / w - 0.5f)))) / 6);
        // Diagonal reflections, 3 pixels in every 31. The 100 keeps the remainder positive as long
        // as h is at most 100.
        if ((k - i + 100) % 31 <= 2) colour = Mix(colour, Cream, 0.22f);
      }
      p.Dot(F(x + k), F(y + i), colour);
    }
  p.Rect(F(x + a - 1), F(y + 3), 3, F(h - 7), 0x63664E);
  p.Rect(F(x + 4), F(y + 19), F(w - 8), 3, 0x63664E);
  p.Rect(F(x + 4), F(y + 33), F(w - 8), 2, 0x63664E);
  p.Rect(F(x - 3), F(y - 3), F(w + 6), 4, 0x45574B);
  p.Rect(F(x - 3), F(y + 1), F(w + 6), 2, 0xD1BD8E);
  p.Rect(F(x + 7), F(y + 4), 5, 9, 0x6A7759);
  p.Rect(F(x + 8), F(y + 13), 3, 3, 0x869470);
  p.Rect(F(x + 26), F(y + 4), 11, 3, 0x8A7952);
  p.Rect(F(x + 28), F(y + 7), 10, 2, 0xB09564);
  p.Line(x + 32, y + 34, x + 32, y + 27, 0x777453, 1);
  p.Rect(F(x + 29), F(y + 26), 7, 2, 0x777453);
}

void Art::Door(Painter& p, int x, int y) {
  p.Rect(F(x - 3), F(y), 43, 77, Ink);
  p.Rect(F(x), F(y + 2), 37, 73, 0x8A8061);
  // Planks are 6 wide at a pitch of 7, so one column of the backing shows between them as a joint.
  for (int k = 0; k < 5; ++k) {
    p.Rect(F(x + 2 + 7 * k), F(y + 3), 6, 67, k % 2 ? 0x737052 : 0x62644D);
    p.Rect(F(x + 2 + 7 * k), F(y + 4), 1, 65, 0xA4976E);
  }
  p.Rect(F(x + 7), F(y + 41), 23, 25, Ink);
  p.Rect(F(x + 9), F(y + 43), 19, 21, 0xD3A366);
  p.Rect(F(x + 10), F(y + 54), 17, 9, 0xF7D696);
  p.Rect(F(x + 17), F(y + 43), 2, 21, 0x6C6A4E);
  p.Rect(F(x + 9), F(y + 51), 19, 2, 0x6C6A4E);
  p.Rect(F(x + 3), F(y + 10), 30, 3, 0x414E43);
  p.Ellipse(x + 29, y + 32, 3, 3, 0x333F3B);
  p.Ellipse(x + 29, y + 33, 2, 2, 0xD1B574);
  p.Dot(F(x + 28), F(y + 34), Cream);
}

// Workshop draws this after the roof, so the stack covers the roof behind it.
void Art::Chimney(Painter& p) {
  p.Polygon(Ink, {-79, 203, -79, 252, -55, 252, -49, 244, -49, 203});
  p.Rect(-76, 207, 21, 43, 0x8E8872);
  for (int k = 0; k < 6; ++k) {
    const float y = F(208 + 7 * k);
    p.Rect(-76, y, 21, 1, 0x4F5E57);
    // The upright joint alternates between two columns so that the courses look bonded.
    p.Rect(k % 2 == 0 ? -63 : -73, y, 1, 7, 0x53635B);
    p.Rect(-75, y + 5, 19, 1, 0xB4A98B);
  }
  p.Rect(-54, 207, 4, 42, 0x566C66);
  p.Rect(-82, 248, 34, 5, 0x364E4C);
  p.Rect(-82, 253, 34, 2, 0xC8B58C);
  p.Rect(-76, 255, 22, 3, 0x283E41);
  // Each puff is 7 further left and 10 higher, larger and fainter; the glow's strength falls from
  // 0.16 to 0.07.
  for (int k = 0; k < 6; ++k) {
    const int cx = -68 - 7 * k, cy = 267 + 10 * k;
    p.Glow(F(cx), F(cy), F(10 + 3 * k), F(7 + k), 0xB9C1B8, 0.16f - 0.018f * k);
    p.Ellipse(cx, cy, 5 + k, 2, Mix(0x839799, 0x738B93, k / 6.0f));
  }
}

// Builds the house from back to front: walls, openings, roof, gable, chimney, then the pipe and
// flower shelf. The Ink polygons are slightly larger than the faces laid over them, and what
// remains visible is the outline.
void Art::Workshop(Painter& p) {
  p.Ellipse(2, 37, 145, 15, 0x455F51);
  p.Polygon(Ink, {-113, 43, 104, 43, 151, 64, 151, 159, 104, 170, -113, 148});
  // The side wall recedes, so its boards are sheared by a third of x. They rise 14 over the wall's
  // 42 pixels, between the 12 of its top edge and the 19 of its foot.
  const Material side = [](int x, int y) { return Mix(WoodMaterial(x, y - (x - 104) / 3), 0x29454A, 0.37f); };
  p.Surface(side, {104, 46, 146, 65, 146, 159, 104, 147});
  const Material wood = [](int x, int y) { return WoodMaterial(x, y); };
  p.Surface(wood, {-108, 46, 103, 46, 103, 147, -108, 147});
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 11; ++k) {
      const int x = -108 + 5 * r + 18 * k, y = 46 + 7 * r;
      p.Rect(F(x), F(y), 16, 6, r == 0 ? 0x56665C : 0x7B826A);
      p.Rect(F(x + 1), F(y + 5), 13, 1, 0xA0A085);
      p.Dot(F(x + 12), F(y + 2), 0x3D514E);
    }
  Beam(p, -108, 58, 8, 90);
  Beam(p, 97, 58, 7, 90);
  Beam(p, 21, 58, 6, 89);
  p.Rect(-105, 141, 210, 6, 0x3B443C);
  p.Rect(-105, 146, 210, 2, 0xC2AE85);
  p.Line(105, 146, 147, 161, 0xA59C7B, 2);
  Window(p, -90, 84, 45, 50);
  Window(p, -35, 84, 45, 50);
  Door(p, 38, 58);
  p.Polygon(Ink, {115, 89, 139, 98, 139, 134, 115, 127});
  p.Polygon(0xA48655, {117, 92, 137, 100, 137, 131, 117, 125});
  p.Polygon(0xE0B77B, {118, 107, 136, 113, 136, 130, 118, 124});
  p.Line(126, 96, 126, 128, 0x576152, 2);
  p.Line(117, 109, 138, 116, 0x576152, 2);
  p.Line(113, 87, 141, 97, 0xB0A783, 2);
  // The roof follows the walls because its eaves have to cover their top edge near y = 147.
  p.Polygon(Ink, {-130, 147, -84, 216, 81, 216, 157, 167, 129, 147});
  const Material roofSide = [](int x, int y) { return Mix(RoofMaterial(x, y), 0x173640, 0.34f); };
  p.Surface(roofSide, {80, 212, 153, 167, 127, 151, 79, 204});
  const Material roof = [](int x, int y) { return RoofMaterial(x, y); };
  p.Surface(roof, {-125, 152, -81, 212, 79, 212, 126, 152});
  p.Line(-126, 150, 126, 150, 0x1C3B43, 3);
  p.Line(-124, 153, 125, 153, 0x8EB4A2, 2);
  p.Line(-81, 213, 80, 213, 0xB8C7A2, 2);
  p.Line(81, 212, 153, 167, 0x628F87, 2);
  for (int k = 0; k < 17; ++k) {
    const int x = -115 + 14 * k;
    p.Rect(F(x), 144, 4, 5, 0x263E3C);
    p.Dot(F(x + 1), 147, 0x97A58A);
  }
  p.Polygon(Ink, {-31, 173, -31, 210, 5, 241, 43, 211, 43, 173});
  p.Surface(wood, {-27, 176, -27, 210, 5, 237, 39, 210, 39, 176});
  p.Line(-34, 210, 5, 244, 0x213E43, 5);
  p.Line(5, 244, 46, 210, 0x213E43, 5);
  p.Line(-33, 214, 6, 246, 0xA9B998, 2);
  p.Line(8, 244, 47, 211, 0x5D8D85, 2);
  p.Ellipse(6, 203, 20, 21, Ink);
  // The round window brightens upwards: the factor is close to 0 at its lower rim and about 1 at
  // the top.
  p.Disc(6, 203, 17, 18, [](int, int y) { return Mix(0xBB8251, 0xFFDFA0, (y - 184) / 35.0f); });
  p.Line(-10, 203, 23, 203, 0x6D6750, 2);
  p.Line(6, 186, 6, 221, 0x6D6750, 2);
  p.Line(-7, 212, 17, 212, 0xFDE3A7, 1);
  p.Rect(-30, 173, 73, 4, 0x344D4B);
  p.Rect(-29, 177, 70, 2, 0xB5B28D);
  Chimney(p);
  // One pipe in three strokes of width 5, 3 and 1 gives outline, body and highlight.
  p.Path(Ink, 5, {109, 149, 117, 141, 117, 66, 126, 59});
  p.Path(0x8D8961, 3, {110, 149, 118, 141, 118, 66, 126, 59});
  p.Path(0xC2B786, 1, {110, 148, 118, 141, 118, 66});
  p.Rect(115, 88, 6, 3, 0x38514E);
  p.Rect(115, 126, 6, 3, 0x38514E);
  p.Rect(-88, 73, 96, 5, 0x36534C);
  p.Rect(-87, 77, 94, 2, 0xA4AC7E);
  for (int k = 0; k < 8; ++k) {
    const int fx = 12 * k;
    p.Line(fx - 83, 79, fx - 85, 86 + 2 * (k % 3), 0x7B9A69, 1);
    p.Rect(F(fx - 85), F(84 + 2 * (k % 3)), 4, 2, k % 2 ? 0xBEC394 : 0xE0BA80);
  }
}

// Draws two separate things: the telescope on the right, its legs before the tube that rests on
// them, and from the Beam call on the hoist at the left.
void Art::Observatory(Painter& p) {
  p.Ellipse(179, 40, 20, 4, 0x445F4F);
  p.Line(176, 71, 164, 41, Ink, 3);
  p.Line(178, 71, 193, 41, Ink, 3);
  p.Line(178, 70, 179, 40, 0x8C9675, 2);
  p.Line(177, 69, 165, 42, 0xB3B28A, 1);
  p.Line(180, 69, 194, 42, 0x788B73, 1);
  p.Ellipse(177, 74, 7, 7, 0x344C48);
  p.Ellipse(177, 75, 5, 5, 0xB2A370);
  p.Ellipse(177, 75, 2, 2, 0x4C6659);
  p.Line(157, 73, 192, 95, Ink, 12);
  p.Line(158, 75, 194, 97, 0x9B8D59, 8);
  p.Line(159, 81, 195, 103, 0xE2CE8B, 2);
  p.Line(162, 75, 198, 97, 0x6C7654, 2);
  p.Line(188, 94, 196, 106, 0x354E4A, 3);
  p.Line(191, 94, 199, 106, 0xDDCB90, 2);
  p.Line(196, 97, 201, 104, 0x729D9A, 2);
  p.Line(157, 74, 154, 80, 0xB3BCA1, 3);
  Beam(p, -204, 36, 8, 138);
  p.Line(-204, 126, -170, 164, 0x2C4443, 6);
  p.Line(-202, 128, -168, 166, 0x9D9369, 2);
  p.Rect(-216, 171, 103, 8, Ink);
  p.Rect(-214, 175, 99, 3, 0xC7B580);
  p.Rect(-212, 171, 95, 2, 0x6C7758);
  p.Line(-200, 198, -213, 181, 0x8FAAA0, 1);
  p.Line(-200, 198, -119, 181, 0x8FAAA0, 1);
  p.Line(-200, 176, -200, 200, 0x526C63, 3);
  p.Ellipse(-127, 171, 5, 5, 0x293F40);
  p.Ellipse(-127, 172, 3, 3, 0xC2B483);
  // The rope drops from the pulley to the load, whose top is drawn over the rope's end.
  p.Line(-126, 169, -126, 104, 0xB1B79A, 1);
  p.Rect(-129, 100, 7, 7, 0x827C55);
  p.Rect(-128, 104, 5, 2, 0xD5BD80);
  p.Path(0x223E42, 2, {-126, 100, -126, 94, -121, 92, -118, 96});
  p.Rect(-209, 154, 19, 12, 0x2B4546);
  p.Rect(-207, 157, 15, 7, 0x5B7568);
  p.Dot(-204, 161, 0xB1BA90);
}

// x and y are the lower left corner. Details are measured from both edges, so they follow size.
void Art::Crate(Painter& p, int x, int y, int size) {
  p.Rect(F(x), F(y), F(size), F(size), Ink);
  const Material wood = [](int px, int py) { return Mix(WoodMaterial(px, py), 0xB5925A, 0.25f); };
  // Values computed from x and y need F here, since a braced list refuses a non-constant int as a
  // floating-point element; literal coordinates elsewhere pass as constants.
  p.Surface(wood, {F(x + 1), F(y + 1), F(x + size - 1), F(y + 1), F(x + size - 1), F(y + size - 1), F(x + 1),
                   F(y + size - 1)});
  p.Rect(F(x + 2), F(y + 2), 3, F(size - 4), 0xC2A36A);
  p.Rect(F(x + size - 5), F(y + 2), 3, F(size - 4), 0xA28A59);
  p.Rect(F(x + 2), F(y + size - 4), F(size - 4), 2, 0xE0C18A);
  p.Rect(F(x + 2), F(y + 2), F(size - 4), 2, 0xAE905C);
  p.Line(x + 6, y + 5, x + size - 7, y + size - 6, 0xC5A36C, 3);
  p.Dot(F(x + 3), F(y + size - 3), Cream);
  p.Dot(F(x + size - 4), F(y + 3), 0x3E5148);
  p.Rect(F(x + size / 2 - 2), F(y + size - 6), 4, 4, 0x526F66);
  p.Dot(F(x + size / 2), F(y + size - 4), 0xC0C6A0);
}

// Here x is the centre and y the foot, unlike Crate. The lid ellipses follow the body so that they
// cover its flat top.
void Art::Barrel(Painter& p, int x, int y) {
  p.Ellipse(x, y + 10, 11, 14, Ink);
  p.Rect(F(x - 9), F(y), 18, 24, 0x617D70);
  p.Rect(F(x - 7), F(y + 1), 3, 23, 0x9DAF8A);
  p.Rect(F(x + 5), F(y + 1), 3, 23, 0x425E59);
  p.Ellipse(x, y + 24, 10, 4, 0xA7B596);
  p.Ellipse(x, y + 25, 7, 2, 0x5D7B70);
  p.Rect(F(x - 10), F(y + 5), 20, 2, 0x354F50);
  p.Rect(F(x - 10), F(y + 18), 20, 2, 0x354F50);
  p.Rect(F(x - 9), F(y + 20), 17, 1, 0xB5C3A2);
}

// y is the ground line and x lies near the left side of the body. Boots come after the legs, and
// the hat after the head, to cover the joins.
void Art::Figure(Painter& p, int x, int y) {
  p.Ellipse(x + 6, y, 12, 3, 0x3B5349);
  p.Line(x + 2, y + 14, x, y + 3, 0x3C666C, 5);
  p.Line(x + 9, y + 14, x + 12, y + 4, 0x689A94, 4);
  p.Rect(F(x - 2), F(y + 1), 7, 3, Ink);
  p.Rect(F(x + 10), F(y + 1), 7, 3, Ink);
  p.Polygon(Ink, {F(x - 2), F(y + 14), F(x - 1), F(y + 30), F(x + 11), F(y + 31), F(x + 15), F(y + 14)});
  p.Polygon(0x9ABCA2, {F(x), F(y + 15), F(x + 1), F(y + 29), F(x + 10), F(y + 29), F(x + 13), F(y + 15)});
  p.Rect(F(x + 3), F(y + 16), 6, 11, 0xB89765);
  p.Rect(F(x + 4), F(y + 20), 4, 3, 0xE6C58E);
  p.Line(x - 2, y + 27, x - 4, y + 19, 0x65948A, 3);
  p.Line(x + 12, y + 27, x + 19, y + 24, 0xB1C7A7, 3);
  p.Rect(F(x + 19), F(y + 23), 3, 4, 0xE1BD90);
  p.Rect(F(x + 1), F(y + 31), 11, 11, Ink);
  p.Rect(F(x + 2), F(y + 32), 9, 9, 0xDDC499);
  p.Rect(F(x + 3), F(y + 35), 9, 4, 0x3B636B);
  p.Rect(F(x + 4), F(y + 37), 6, 1, 0xC7E1C4);
  p.Rect(F(x - 1), F(y + 41), 15, 2, 0xC7A465);
  p.Rect(F(x + 2), F(y + 43), 9, 3, 0xE1C188);
}

void Art::Terrace(Painter& p) {
  p.Polygon(0x30473E, {-128, 34, 106, 34, 149, 51, 149, 58, -106, 58, -128, 43});
  const Material boards = [](int x, int y) { return WoodMaterial(x, y + 3); };
  p.Surface(boards, {-128, 43, -105, 57, 148, 57, 106, 40, -128, 40});
  p.Line(-128, 40, 107, 40, 0xD1B88A, 2);
  p.Line(107, 40, 149, 57, 0x9DA381, 2);
  for (int k = 0; k < 18; ++k) {
    const int x = -121 + 13 * k;
    p.Line(x, 41, x + 17, 55, 0x4C5844, 1);
  }
  // Steps from top to bottom as x, y, width. Each is 6 wider and starts 3 further left, so all
  // stay centred on 56.5 like the door, and the top one ends at y = 58 where the door begins.
  const int steps[3][3] = {{32, 54, 49}, {29, 50, 55}, {26, 46, 61}};
  for (const auto& s : steps) {
    p.Rect(F(s[0]), F(s[1]), F(s[2]), 4, 0x566458);
    p.Rect(F(s[0]), F(s[1] + 3), F(s[2]), 1, 0xB0AE87);
  }
  Crate(p, -158, 37, 26);
  Crate(p, -131, 37, 20);
  // Stands on the first crate: 37 + 26 = 63.
  Crate(p, -151, 63, 20);
  Barrel(p, 124, 58);
  Beam(p, -77, 43, 4, 22);
  Beam(p, -26, 43, 4, 22);
  p.Rect(-83, 63, 66, 5, Ink);
  p.Rect(-82, 66, 64, 3, 0xD3B88A);
  p.Rect(-77, 52, 52, 2, 0x8B805C);
  p.Polygon(0xA9C1B0, {-66, 70, -46, 70, -42, 73, -63, 73});
  p.Line(-60, 71, -49, 71, 0x628F8D, 1);
  p.Rect(-37, 69, 10, 5, 0x446566);
  p.Rect(-35, 74, 3, 4, 0x96AFA0);
  p.Line(-39, 72, -25, 72, 0xB6C3AA, 1);
  p.Line(-74, 70, -71, 80, 0xCCC29B, 2);
  p.Line(-75, 81, -68, 79, 0x557371, 3);
  Figure(p, -101, 45);
  // Posts climb 6 for every 18 across, close to the rails' 19 over 56, so the rails meet the post
  // tops.
  for (int k = 0; k < 4; ++k) {
    const int x = 88 + 18 * k, y = 43 + 6 * k;
    p.Rect(F(x), F(y), 3, 24, 0x3F5648);
    p.Rect(F(x), F(y + 22), 4, 2, 0xBBBC8E);
  }
  p.Line(88, 64, 144, 83, 0x8F9E77, 2);
  p.Line(88, 54, 144, 73, 0x697E5D, 1);
  p.Line(-7, -19, 10, 39, 0x374B3F, 4);
  p.Line(6, -19, 23, 39, 0x7E8460, 3);
  for (int k = 0; k < 8; ++k) {
    // s follows the slope of the ladder's rails, 17 across for 58 up, measured from their foot at
    // y = -19. For k = 7, y is 34 and s is 901 / 58 = 15, so the rung runs from 8 to 23.
    const int y = -15 + 7 * k, s = (68 + 119 * k) / 58;
    p.Line(s - 7, y, s + 8, y, 0xBAAA7D, 2);
  }
}

// A dark bed goes down first, the water is blended over it row by row, and foam and spray come
// last.
void Art::Waterfall(Painter& p) {
  p.Polygon(0x365E66, {-191, 28, -164, 29, -150, 18, -152, -21, -159, -34, -158, -85, -168, -133, -185, -135, -181,
                       -71, -186, -27});
  for (int y = -153; y <= 24; ++y) {
    // a grows from almost 0 at the lip to 1 at the bottom. The half width rises with it from 8 to
    // 12, and the water stays opaque until a is about 0.41, near y = -48, then fades out.
    const float a = Clamp01((25 - y) / 178.0f);
    const int s = R(4 * std::sin(7 * a)), hw = R(4 * a + 8);
    const float alpha = Clamp01(1.7f * (1 - a));
    for (int j = -hw; j <= hw; ++j) {
      const float l = 1 - std::fabs(F(j)) / hw;
      // Sampling the noise at 3 * j but plain y makes it change faster across than down, which
      // reads as falling strands. The edges get half the opacity of the centre.
      p.Blend(F(s - 174 + j), F(y),
              Mix(0x548E97, 0xD2E3CA, 0.47f * l + 0.38f * Noise(F(3 * j), F(y), 17, 250)), alpha * (0.5f * l + 0.5f));
    }
    if (y % 13 == 0) p.Rect(F(s - 179), F(y), 7, 1, 0xC6E2CD);
  }
  p.Ellipse(-174, 24, 16, 3, 0xC3D9B5);
  p.Ellipse(-174, 26, 11, 2, 0xF1ECD0);
  p.Glow(-177, -133, 46, 19, 0xADCFC2, 0.2f);
  for (int k = 0; k < 44; ++k) {
    const int x = p.Next(-201, -149), y = p.Next(-151, -115);
    p.Blend(F(x), F(y), 0xB1D6C5, p.Next(12, 40) / 100.0f);
  }
}

// Planting is kept to both sides, clear of the house and terrace in the middle.
void Art::Garden(Painter& p) {
  Foliage(p, -214, 37, 27, 14, 340, -0.2f);
  Foliage(p, 217, 42, 33, 16, 360, -0.13f);
  Foliage(p, 157, 36, 20, 12, 380, -0.21f);
  for (int k = 0; k < 96; ++k) {
    const int x = p.Next(-243, 245);
    // A rejected x skips the draws below, so the numbers taken from p.Next depend on the positions
    // kept.
    if (!(x < -152 || x > 140)) continue;
    const int y0 = p.Next(22, 40);
    const int y1 = y0 + p.Next(3, 11);
    p.Line(x, y0, x - 2, y1, 0x75965F, 1);
    p.Line(x, y0 + 2, x + 3, y1 - 2, 0xA2B875, 1);
    if (k % 6 == 0) {
      p.Rect(F(x - 3), F(y1), 3, 2, k % 12 == 0 ? 0xE7BD87 : 0xE0DBAE);
      p.Dot(F(x - 2), F(y1 + 1), Cream);
    }
  }
  for (int k = 0; k < 9; ++k) {
    const int x = 188 + 5 * k, y = 29 + 3 * (k % 3);
    p.Line(x + 1, y - 8, x + 1, y - 2, 0xB4B38B, 1);
    p.Ellipse(x + 1, y - 1, 4, 2, k % 2 ? 0x9C795D : 0xCC9369);
    p.Dot(F(x), F(y), 0xF1CCA0);
  }
}

// The glow goes first so that the lantern's body stays crisp on top of it.
void Art::Lantern(Painter& p, int x, int y) {
  p.Glow(F(x), F(y), 24, 25, 0xFFCE85, 0.22f);
  p.Line(x, y + 8, x, y + 14, 0x80917A, 1);
  p.Rect(F(x - 5), F(y - 5), 11, 14, Ink);
  p.Rect(F(x - 3), F(y - 3), 7, 10, 0xE9B477);
  p.Rect(F(x - 2), F(y), 5, 6, Cream);
  p.Line(x - 6, y + 9, x + 6, y + 9, 0xB5AB79, 2);
  p.Rect(F(x - 6), F(y - 6), 13, 2, 0x40564A);
  p.Rect(F(x), F(y - 4), 1, 12, 0x978450);
}

// These glows lie over finished parts and so belong after Workshop: the first is centred between
// the two front windows, the second on the round window, the third at the foot of the door.
void Art::Lighting(Painter& p) {
  p.Glow(-39, 110, 87, 68, 0xFBD092, 0.13f);
  p.Glow(6, 204, 39, 39, 0xFFDA99, 0.13f);
  p.Glow(44, 48, 44, 15, 0xF7CC86, 0.16f);
  p.Line(-100, 129, -94, 125, 0x3A5146, 2);
  Lantern(p, -97, 111);
  Lantern(p, 88, 110);
  for (int i = 0; i <= 368; ++i) {
    const float u = i / 368.0f;
    // The string hangs from y = 147 to 141 and sags by 48, so it passes about 96 in the middle.
    // Bulbs at i = 14, 43 and so on up to 362 make 13.
    const int x = i - 198, y = R(147 - 6 * u - 48 * std::sin(engine::kPi * u));
    p.Dot(F(x), F(y), 0x283F40);
    if (i % 29 == 14) {
      p.Line(x, y - 3, x, y - 1, 0x7E8E73, 1);
      p.Glow(F(x), F(y - 5), 10, 10, 0xF9D18A, 0.14f);
      p.Rect(F(x - 1), F(y - 6), 3, 4, 0xC2945E);
      p.Rect(F(x), F(y - 5), 2, 2, Cream);
    }
  }
  for (int k = 0; k < 27; ++k) {
    const int x = p.Next(-231, 260), y = p.Next(47, 214);
    // Drops fireflies that would land in front of the house walls.
    if (!(x < -111 || x > 113 || y > 163)) continue;
    p.Glow(F(x), F(y), 6, 6, 0xD6D69A, 0.12f);
    p.Dot(F(x), F(y), k % 3 == 0 ? 0xF1DBA0 : 0xABC39B);
  }
}
