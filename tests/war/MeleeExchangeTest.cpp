// Two fighters of the real war mode meeting blade to blade: blows that land in
// the same physics step are traded, so neither side wins the first exchange
// by being made (and so updated) first.
#include <string>

#include "WarFixture.h"
#include "body/VeduvezInjuryOutcome.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectCatalog.h"

namespace war_test {
namespace {

TEST_F(WarFixture, BlowsLandingInTheSameStepAreTradedWhoeverWasMadeFirst) {
  struct Case {
    const char* weapon;  // a knife cuts through the combatant, a sword through its own battle hit
    bool blueFirst;
  };
  float line = -36;  // each duel on its own stretch of the floor
  for (const Case& c : {Case{"knife", true}, Case{"knife", false}, Case{"sword", true}, Case{"sword", false}}) {
    SCOPED_TRACE(std::string(c.weapon) + (c.blueFirst ? ", blue made first" : ", red made first"));
    line += 18;
    // Mirror images of each other three units either side of the line.
    engine::Ref<VeduvezBody> blue;
    engine::Ref<VeduvezBody> red;
    if (c.blueFirst) blue = Spawn("vonnel_person", {line - 3, 2.6f});
    red = Spawn("vonnel_person", {line + 3, 2.6f});
    if (!c.blueFirst) blue = Spawn("vonnel_person", {line - 3, 2.6f});
    ASSERT_TRUE(blue && red);
    // Draw orders ten apart start thinking in the same step when they join, so neither gets a head start.
    red->DrawOrder = blue->DrawOrder + 10;
    Steps(30);
    red->Person()->Flip();
    Steps(20);
    ASSERT_TRUE(world->SpawnHeldFromCatalog(Index(c.weapon), blue->Holding()));
    ASSERT_TRUE(world->SpawnHeldFromCatalog(Index(c.weapon), red->Holding()));
    int step = 0;
    int first[2] = {-1, -1};  // the step of the first blow dealt by blue (0) and red (1)
    for (int side = 0; side < 2; ++side)
      (side ? red : blue)->Vitals()->PartInjured.Subscribe(
          [&, side](int, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
            const int by = s.Faction.HasSide() ? s.Faction.Team : -1;
            if (by == 1 - side && first[by] < 0) first[by] = step;
          });
    Steps(15);
    war->Begin(line, nullptr, true);
    ASSERT_TRUE(war->Active());
    for (; step < 250 && (first[0] < 0 || first[1] < 0) && war->Active(); ++step) Steps(1);
    ASSERT_GE(first[0] + first[1], 0) << "no blow was struck";
    // They close in, raise their blades and strike together: both blows of that step land.
    EXPECT_EQ(first[0], first[1]);
    EXPECT_GE(first[0], 0);
    EXPECT_GE(first[1], 0);
    war->Clear();
    world->Remove(blue.Get());
    world->Remove(red.Get());
    Steps(5);
  }
}

}  // namespace
}  // namespace war_test
