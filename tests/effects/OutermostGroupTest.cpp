// The kept outermost sorting group against the engine's own walk up the tree,
// after each change a wet patch's surface can go through: groups made, turned
// off and on, destroyed, and the surface moved under another parent.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EffectsFixture.h"
#include "effects/VeduvezOutermostGroup.h"
#include "engine/core/Object.h"
#include "engine/render/SortingGroup.h"

using effects_test::EffectsFixture;
using engine::SceneObject;
using engine::SortingGroup;

TEST_F(EffectsFixture, KeptOutermostGroupAnswersAsTheTreeWalkAfterEveryChange) {
  SceneObject* top = SceneObject::Create("top");
  SceneObject* middle = SceneObject::Create("middle");
  SceneObject* surface = SceneObject::Create("surface");
  SceneObject* elsewhere = SceneObject::Create("elsewhere");
  middle->SetParent(top);
  surface->SetParent(middle);
  SortingGroup* inner = nullptr;
  SortingGroup* outer = nullptr;
  SortingGroup* second = nullptr;
  SortingGroup* far = nullptr;
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"no group anywhere", [] {}},
      {"a group on the surface's parent", [&] { inner = middle->AddComponent<SortingGroup>(); }},
      {"an outer group above it", [&] { outer = top->AddComponent<SortingGroup>(); }},
      {"the outer group turned off", [&] { outer->SetEnabled(false); }},
      {"the inner group turned off too", [&] { inner->SetEnabled(false); }},
      {"the outer group back on", [&] { outer->SetEnabled(true); }},
      {"a second group on the top object", [&] { second = top->AddComponent<SortingGroup>(); }},
      {"the outer group on its way out", [&] { engine::Destroy(outer); }},
      {"the frame ends and frees it", [&] { Frames(1); }},
      {"the surface moved under another parent", [&] { surface->SetParent(elsewhere); }},
      {"a group on the new parent", [&] { far = elsewhere->AddComponent<SortingGroup>(); }},
      {"the surface back under the old line", [&] { surface->SetParent(middle); }},
      {"the inner group on again", [&] { inner->SetEnabled(true); }},
      {"the top object's second group off", [&] { second->SetEnabled(false); }},
  };
  VeduvezOutermostGroup kept;
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(kept.Find(*surface), SortingGroup::Outermost(*surface)) << step.name;
    // Asked again with nothing changed: the kept line answers the same.
    EXPECT_EQ(kept.Find(*surface), SortingGroup::Outermost(*surface)) << step.name << ", asked again";
  }
  EXPECT_NE(far, nullptr);
}
