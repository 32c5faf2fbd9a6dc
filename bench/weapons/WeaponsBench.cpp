// 20 guns firing without a pause for 10 simulated seconds in a world of 40
// people, on one core: how many simulated seconds the weapons, their rounds,
// the people and the physics manage per wall-clock second. The scene runs twice:
// plain, then with every person in a helmet and body armour.
//   VARROWICK_BENCH_CHECKSUM=1  a checksum of the scene every 25 frames (outside the timing): the place,
//   look and pixels of every object and the vitals of every person, to compare two builds
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/FlatGround.h"

namespace {

struct Outcome {
  size_t guns = 0;
  int shots = 0, inFlight = 0, worn = 0;
  double simulated = 0, wall = 0;
  uint64_t checksum = 1469598103934665603ull;
};

// FNV-1a over the bytes of plain values.
struct Fnv {
  uint64_t& h;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void HashObject(Fnv& f, const engine::SceneObject& o) {
  f.Bytes(o.Name().data(), o.Name().size());
  f.Add(o.ActiveSelf());
  if (o.ActiveInHierarchy()) {
    const engine::Vec3 p = o.Position();
    f.Add(p.x), f.Add(p.y), f.Add(p.z), f.Add(o.Rotation()), f.Add(o.LocalScale().x), f.Add(o.LocalScale().y);
    if (const auto* r = o.GetComponent<engine::SpriteRenderer>()) {
      const engine::Color c = r->GetColor();
      f.Add(r->Enabled()), f.Add(c.r), f.Add(c.g), f.Add(c.b), f.Add(c.a);
      if (const auto& sprite = r->GetSprite())
        if (const auto texture = sprite->GetTexture()) {
          f.Add(texture->Width());
          f.Bytes(texture->Pixels().data(), texture->Pixels().size() * sizeof(engine::Color32));
        }
    }
    if (const auto* v = o.GetComponent<VeduvezCharacterVitals>()) {
      f.Add(v->Core()), f.Add(v->Oxygen()), f.Add(v->BleedTotal()), f.Add(v->Injuries());
      f.Add(v->SeveredLinks()), f.Add(v->VanishedParts()), f.Add(v->FractureEvents());
    }
  }
  for (const engine::SceneObject* c : o.Children()) HashObject(f, *c);
}

Outcome Run(bool armoured) {
  constexpr int kPeople = 40, kGuns = 20;
  constexpr float kStep = 0.02f;
  constexpr int kSteps = 500;  // 10 simulated seconds
  engine::Engine eng(engine::EngineConfig{kStep, 3});
  const engine::Ref<VeduvezObjectWorld> world = bench_world::FlatGroundWorld();
  VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Weapons);
  Outcome out;
  const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
  const int helmet = VeduvezObjectCatalog::IndexOf("medieval_helmet");
  const int armour = VeduvezObjectCatalog::IndexOf("medieval_armor");
  for (int i = 0; i < kPeople; ++i) {
    VeduvezBody* p = world->Spawn(person, {-58.5f + 3.0f * static_cast<float>(i), 1.6f});
    if (!p || !armoured) continue;
    if (world->SpawnEquipped(helmet, p)) ++out.worn;
    if (world->SpawnEquipped(armour, p)) ++out.worn;
  }
  // Rifles, shotguns, machine guns and pistols on kinematic stands above the people's
  // heads (about 4.9 tall), firing down the line.
  const char* ids[] = {"automatic_rifle", "shotgun", "machine_gun", "pistol", "sniper_rifle"};
  // Held by reference: a gun may break or be destroyed while the frames run.
  std::vector<engine::Ref<VeduvezGun>> guns;
  for (int i = 0; i < kGuns; ++i) {
    VeduvezBody* b =
        world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i % 5]), {-60.0f + 6.0f * i, 6.5f + 0.75f * (i % 3)});
    if (!b || !b->Gun()) continue;
    VeduvezPart::RigidBodyOf(*b)->SetType(engine::BodyType::Kinematic);
    VeduvezPart::RigidBodyOf(*b)->SetRotation(-12);
    guns.emplace_back(b->Gun());
  }
  for (const auto& ref : guns)
    if (VeduvezGun* g = ref.Get()) g->SetTrigger(true, engine::Time::time());

  const bool checksum = std::getenv("VARROWICK_BENCH_CHECKSUM") != nullptr;
  Fnv fnv{out.checksum};
  std::chrono::steady_clock::duration hashing{};
  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    eng.RunFrame(kStep);
    if (checksum && s % 25 == 24) {
      const auto from = std::chrono::steady_clock::now();
      for (const engine::SceneObject* root : eng.GetScene().Roots()) HashObject(fnv, *root);
      hashing += std::chrono::steady_clock::now() - from;
    }
  }
  out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start - hashing).count();
  for (const auto& ref : guns)
    if (const VeduvezGun* g = ref.Get()) out.shots += g->ShotsFired;
  out.guns = guns.size();
  out.inFlight = world->ProjectilePool()->ActiveRounds();
  out.simulated = kSteps * static_cast<double>(kStep);
  return out;
}

void Report(const char* scene, const Outcome& o) {
  std::printf("weapons %s: %zu guns, 40 people, %d gear items worn, %d shots, %d rounds in flight at the end, "
              "%.1f simulated s, %.3f wall s\n",
              scene, o.guns, o.worn, o.shots, o.inFlight, o.simulated, o.wall);
  if (std::getenv("VARROWICK_BENCH_CHECKSUM"))
    std::printf("weapons %s: checksum %016llx\n", scene, static_cast<unsigned long long>(o.checksum));
}

}  // namespace

int main() {
  // VARROWICK_WEAPONS_SCENE=plain or armoured runs that scene alone (for profiling).
  const char* only = std::getenv("VARROWICK_WEAPONS_SCENE");
  const std::string scene = only ? only : "";
  if (scene == "plain" || scene == "armoured") {
    const Outcome o = Run(scene == "armoured");
    Report(scene.c_str(), o);
    std::printf("weapons %s: %.2f sim-s/s\n", scene.c_str(), o.simulated / o.wall);
    return 0;
  }
  const Outcome plain = Run(false);
  Report("plain", plain);
  const Outcome armoured = Run(true);
  Report("armoured", armoured);
  const double plainRate = plain.simulated / plain.wall, armouredRate = armoured.simulated / armoured.wall;
  std::printf("weapons armoured: %.2f sim-s/s (%.2f of plain)\n", armouredRate, armouredRate / plainRate);
  std::printf("weapons: %.2f sim-s/s\n", plainRate);
  return 0;
}
