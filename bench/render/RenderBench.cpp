// Frame cost of the drawing path: builds a busy scene once, then times whole
// frames (draw list, sort, batches, software rasteriser, copy to the target).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

// Sets up a 1280 x 720 window and a fixed scene in code, then steps, draws and presents 130 frames
// and prints averages over the last 120. It returns 1 if the window cannot be created. The scene
// is the same on every run, because its random numbers start from a constant seed.
int main() {
  std::string err;
  auto window = Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "bench_render: %s\n", err.c_str());
    return 1;
  }
  {
    // The inner block ends the engine's life before the window's, as the window is declared
    // outside it.
    Engine eng;
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->SetPosition(Vec3{0, 6, -10});
    camObj->AddComponent<Camera>()->SetOrthographicSize(8);

    // 100 painted 16 x 16 textures, 5,000 rotated sprites over the view.
    uint32_t seed = 12345;
    auto next = [&seed] {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Dropping the low 8
      // bits leaves 24, which a float holds exactly, so the result is at least 0 and always below
      // 1.
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) / 16777216.0f;
    };
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int t = 0; t < 100; ++t) {
      std::vector<Color32> px(256);
      // The first row and first column get alpha 0 and the rest 255, so index 17 (row 1, column 1)
      // is the first opaque pixel. The colour casts wrap: t = 7 gives red 259 - 256 = 3.
      for (int i = 0; i < 256; ++i)
        px[i] = {static_cast<uint8_t>(t * 37), static_cast<uint8_t>(i), static_cast<uint8_t>(t * 11 + i),
                 static_cast<uint8_t>((i % 16 == 0 || i / 16 == 0) ? 0 : 255)};
      char name[16];
      std::snprintf(name, sizeof name, "t%d", t);
      sprites.push_back(Sprite::FromTexture(Texture::Create(16, 16, px, name), 24));
    }
    std::vector<SceneObject*> spinning;
    for (int i = 0; i < 5000; ++i) {
      auto* o = SceneObject::Create("sprite");
      // x runs from -14 to 14 and y from -2 to 14, centred on the camera's x = 0, y = 6.
      o->SetPosition(Vec2{next() * 28 - 14, next() * 16 - 2});
      o->SetLocalRotation(next() * 360);
      auto* r = o->AddComponent<SpriteRenderer>();
      r->SetSprite(sprites[static_cast<size_t>(i % 100)]);
      r->SetSortingOrder(i % 100);  // one order per texture, as pieces of one picture sort together
      spinning.push_back(o);
    }
    for (int l = 0; l < 50; ++l) {
      auto* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
      std::vector<Vec3> pts;
      for (int k = 0; k < 10; ++k) pts.push_back({next() * 28 - 14, next() * 16 - 2, 0});
      line->SetPositions(pts.data(), 10);
      line->SetStartWidth(0.1f);
      line->SetEndWidth(0.02f);
      line->SetNumCapVertices(2);
      line->SetNumCornerVertices(2);
      line->SetSortingOrder(200);
    }
    auto mesh = Mesh::Create("strip");
    std::vector<Vec3> v;
    std::vector<Color32> c;
    std::vector<uint32_t> idx;
    for (int i = 0; i < 1500; ++i) {
      float x = -14 + 28.0f * i / 1499;
      v.push_back({x, -1, 0});
      v.push_back({x, 1 + std::sin(x), 0});
      c.push_back({80, 60, 40, 200});
      c.push_back({200, 180, 120, 200});
      // Column i owns vertices 2i (bottom) and 2i + 1 (top), and joins the column before it with
      // two triangles: i = 1 gives 0, 2, 3 and 0, 3, 1. Column 0 has no predecessor, and b - 2
      // would wrap there.
      if (i > 0) {
        uint32_t b = static_cast<uint32_t>(i * 2);
        idx.insert(idx.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
      }
    }
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(idx);
    auto* mr = SceneObject::Create("mesh")->AddComponent<MeshRenderer>();
    mr->SetMesh(mesh);
    mr->SetSortingOrder(-1);

    RenderModule& module = eng.GetModule<RenderModule>();
    const int warm = 10, frames = 120;
    double total = 0;
    long calls = 0;
    for (int f = 0; f < warm + frames; ++f) {
      // Turning the sprites stays outside the timed span, yet gives every frame changed transforms
      // to draw.
      for (SceneObject* o : spinning) o->SetLocalRotation(o->LocalRotation() + 0.5f);
      auto t0 = std::chrono::steady_clock::now();
      eng.RunFrame(1.0 / 60.0);
      window->Present();
      auto t1 = std::chrono::steady_clock::now();
      // Frames 0 to 9 run in full but are not counted, so both sums cover exactly the 120 frames
      // they are divided by.
      if (f >= warm) {
        total += std::chrono::duration<double, std::milli>(t1 - t0).count();
        calls += module.LastStats().drawCalls;
      }
    }
    std::printf("frames: %d at 1280 x 720, 5000 sprites in 100 textures, 50 lines, 3000-vertex mesh\n", frames);
    std::printf("draw calls: %.1f per frame\n", static_cast<double>(calls) / frames);
    std::printf("render: %.2f ms/frame\n", total / frames);
  }
  return 0;
}
