/*
 * Drives small scenes through an engine a frame at a time and checks callback order, fixed-step
 * counts, deferred destruction, references, transforms and component lookup. Each scene test
 * builds an Engine first, since SceneObject::Create takes no engine, and destruction takes effect
 * when RunFrame ends. Order is observed through Recorder components, which append to a trace
 * vector that the LoopTest fixture installs. The tests on kept state (phase lists, watched
 * version, pose notes, kept maps) apply a run of changes to one scene and compare after each, so
 * their steps depend on the ones before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Points at the running fixture's vector and is null otherwise, so a Recorder used outside a
// LoopTest test records nothing instead of writing to a vector that is gone.
std::vector<std::string>* g_trace = nullptr;

void Trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

// Turns each callback into a "tag.phase" entry, so one vector comparison checks both which
// callbacks ran and in what order. UpdateOrder returns the number given at construction, which
// lets a test place components before or after one another regardless of when they were added.
class Recorder : public Component {
 public:
  Recorder(std::string tag, int order) : tag_(std::move(tag)), order_(order) {}
  int UpdateOrder() const override { return order_; }
  void Awake() override { Trace(tag_ + ".awake"); }
  void OnEnable() override { Trace(tag_ + ".enable"); }
  void OnDisable() override { Trace(tag_ + ".disable"); }
  void FixedUpdate() override { Trace(tag_ + ".fixed"); }
  // The entry is written before the hook runs, so whatever the hook triggers lands after this
  // component's own ".update" in the trace.
  void Update() override {
    Trace(tag_ + ".update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Trace(tag_ + ".late"); }
  void OnDestroy() override { Trace(tag_ + ".destroy"); }
  std::function<void()> onUpdate;

 private:
  std::string tag_;
  int order_;
};

// Counts physics steps without touching the trace; the watched-version test also uses it as a
// plain component to switch and destroy.
class CountSteps : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

// The Engine is a local of each test body, so it is torn down before TearDown clears the pointer,
// and callbacks fired while it goes down still have a live vector to write to.
struct LoopTest : ::testing::Test {
  std::vector<std::string> trace;
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
};

// The objects are created in the opposite order to the one expected: "gesture" and "referee" come
// from the second object yet run first. Sorting is therefore by update order across the whole
// scene, not by object, and a phase finishes for all four components before the next phase starts.
TEST_F(LoopTest, CallbacksRunInPhaseThenUpdateOrder) {
  Engine eng;
  auto* a = SceneObject::Create("a");
  a->AddComponent<Recorder>("late0", 0);
  a->AddComponent<Recorder>("bars", update_order::HealthBars);
  auto* b = SceneObject::Create("b");
  b->AddComponent<Recorder>("gesture", update_order::GestureInput);
  b->AddComponent<Recorder>("referee", update_order::WarReferee);
  // Drops the awake and enable entries made while the components were added, leaving only what the
  // frame itself records.
  trace.clear();
  eng.RunFrame(0.02);  // exactly one physics step
  std::vector<std::string> want = {
      "gesture.fixed", "referee.fixed", "late0.fixed", "bars.fixed",
      "gesture.update", "referee.update", "late0.update", "bars.update",
      "gesture.late", "referee.late", "late0.late", "bars.late"};
  EXPECT_EQ(trace, want);
}

// The component sits on the child while the parent is toggled, so activity has to pass down the
// hierarchy. The frame run while inactive must add no entry, and turning the parent on again gives
// a second enable but no second awake.
TEST_F(LoopTest, CreationCallsAwakeThenEnableAndActivationToggles) {
  Engine eng;
  auto* o = SceneObject::Create("o");
  auto* child = SceneObject::Create("child", o);
  child->AddComponent<Recorder>("c", 0);
  o->SetActive(false);
  eng.RunFrame(0.01);
  o->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
  EXPECT_FALSE(child->GetComponent<Recorder>() == nullptr);
}

// One run: the frame lengths in seconds, the time scale applied to them, and the number of fixed
// steps of 0.02 s they must add up to.
struct StepCase {
  std::vector<double> frames;
  float timeScale;
  int wantSteps;
};

// Steps come from accumulated scaled time: two frames of 0.01 give one step, sixty of 1/60 make
// one second and so 50 steps, and two of 0.02 at scale 0.5 give 0.02 and so one step. A 1 s frame
// is cut to 1/3 s, and 0.333 / 0.02 = 16.7 leaves 16 whole steps.
TEST_F(LoopTest, FixedStepCounts) {
  const StepCase cases[] = {
      {{0.02}, 1, 1},
      {{0.01, 0.01}, 1, 1},
      {std::vector<double>(60, 1.0 / 60), 1, 50},
      {{1.0}, 1, 16},           // one long frame catches up at most 1/3 s
      {{0.02, 0.02, 0.02}, 0, 0},  // time scale 0 stops physics
      {{0.02, 0.02}, 0.5f, 1},
  };
  for (const auto& c : cases) {
    // A new engine and counter for each case, so the steps counted come from that case's frames
    // alone. The scale is set after the engine is made and before its first frame.
    Engine eng;
    auto* o = SceneObject::Create("o");
    auto* steps = o->AddComponent<CountSteps>();
    Time::SetTimeScale(c.timeScale);
    for (double f : c.frames) eng.RunFrame(f);
    EXPECT_EQ(steps->steps, c.wantSteps) << "frames " << c.frames.size() << " scale " << c.timeScale;
    // At scale 0 the game clock must stand still while the unscaled clock goes on, so code that
    // needs to run during a stop can read the latter.
    if (c.timeScale == 0) {
      EXPECT_EQ(Time::time(), 0.0);
      EXPECT_GT(Time::unscaledTime(), 0.0);
    }
  }
}

TEST_F(LoopTest, DeltaTimeInsideStepIsTheStepLength) {
  Engine eng;
  struct Probe : Component {
    void FixedUpdate() override { fixedDt = Time::deltaTime(); }
    void Update() override { frameDt = Time::deltaTime(); }
    float fixedDt = -1, frameDt = -1;
  };
  auto* p = SceneObject::Create("p")->AddComponent<Probe>();
  eng.RunFrame(0.05);
  EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
  EXPECT_FLOAT_EQ(p->frameDt, 0.05f);
}

// The orders -10 and 10 make the killer update before the victim in the same frame. The victim is
// then still alive but gets neither update nor late update, and its disable and destroy come after
// the killer's late update. Destroying the parent takes the child with it, leaving only the
// killer's object.
TEST_F(LoopTest, DestroyIsDeferredAndStopsCallbacks) {
  Engine eng;
  auto* parent = SceneObject::Create("parent");
  auto* child = SceneObject::Create("child", parent);
  auto* killer = SceneObject::Create("killer")->AddComponent<Recorder>("k", -10);
  auto* victim = child->AddComponent<Recorder>("v", 10);
  Ref<SceneObject> parentRef = parent;
  Ref<Recorder> victimRef = victim;
  killer->onUpdate = [&] {
    Destroy(parent);
    EXPECT_TRUE(victimRef.Alive());  // still there until the frame ends
  };
  trace.clear();
  // At 0.001 s the frame is shorter than a physics step, so no ".fixed" entries appear in the
  // expected trace.
  eng.RunFrame(0.001);
  EXPECT_EQ(trace, (std::vector<std::string>{"k.update", "k.late", "v.disable", "v.destroy"}));
  EXPECT_FALSE(parentRef.Alive());
  EXPECT_FALSE(victimRef.Alive());
  EXPECT_TRUE(victimRef == nullptr);
  EXPECT_EQ(eng.GetScene().ObjectCount(), 1u);
}

// Lookup stops finding the component as soon as Destroy is called, before any frame has run; the
// object's own list is checked for being empty only after the frame's end has freed it.
TEST_F(LoopTest, DestroyingOneComponentKeepsItsObject) {
  Engine eng;
  auto* o = SceneObject::Create("o");
  auto* r = o->AddComponent<Recorder>("r", 0);
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  eng.RunFrame(0.001);
  EXPECT_EQ(eng.GetScene().ObjectCount(), 1u);
  EXPECT_TRUE(o->AllComponents().empty());
}

// Address and slot alone can't tell the old object from a new one put in its place, so the
// generation has to tell them apart: the old reference stays dead while a new one to the same
// place is alive.
TEST_F(LoopTest, RefNeverRevivesOnReusedSlot) {
  Engine eng;
  auto* a = SceneObject::Create("a");
  Ref<SceneObject> ra = a;
  Destroy(a);
  eng.RunFrame(0.001);
  auto* b = SceneObject::Create("b");  // likely reuses a's slot and address
  EXPECT_FALSE(ra.Alive());
  EXPECT_TRUE(Ref<SceneObject>(b).Alive());
}

// The table of references grows while thousands of objects live at once, and every reference
// still names its own target, or none once that is freed.
TEST_F(LoopTest, RefsHoldAcrossTheTableGrowing) {
  Engine eng;
  // Counts are compared with this starting number, so entries already live in the table don't
  // disturb the result.
  const size_t before = RefTable::LiveCount();
  std::vector<SceneObject*> made;
  std::vector<Ref<SceneObject>> refs;
  for (int i = 0; i < 5000; ++i) {
    made.push_back(SceneObject::Create("o"));
    refs.emplace_back(made.back());
  }
  EXPECT_EQ(RefTable::LiveCount(), before + 5000);
  for (size_t i = 0; i < made.size(); i += 2) Destroy(made[i]);
  eng.RunFrame(0.001);
  // Freed slots not taken again yet, an empty reference, and then slots taken by new objects.
  for (size_t i = 0; i < refs.size(); i += 2) EXPECT_FALSE(refs[i].Alive()) << i;
  EXPECT_EQ(Ref<SceneObject>().Get(), nullptr);
  // The 2500 objects at even indexes were freed, so 3000 new ones are enough to fill every freed
  // slot and still need 500 more. The old references must stay dead whether or not their slot was
  // taken again.
  for (int i = 0; i < 3000; ++i) SceneObject::Create("again");
  for (size_t i = 0; i < refs.size(); ++i) {
    if (i % 2 == 0)
      EXPECT_FALSE(refs[i].Alive()) << i;
    else
      EXPECT_EQ(refs[i].Get(), made[i]) << i;
  }
}

// An unset reference names the table's entry that is no object's: it reads as empty, is unset and
// keys as it always did; a set one keys by its target's slot and generation, and the count of live
// objects leaves that entry out.
TEST_F(LoopTest, AnUnsetRefNamesNoObjectAndKeysApart) {
  Engine eng;
  const Ref<SceneObject> unset;
  EXPECT_EQ(unset.Get(), nullptr);
  EXPECT_FALSE(unset.WasSet());
  // A key holds the slot in its high 32 bits and the generation in its low 32 bits. An unset
  // reference has slot 0xffffffff and generation 0; a target in slot 5 with generation 2 would
  // give 0x0000000500000002.
  EXPECT_EQ(unset.Key(), uint64_t{0xffffffffu} << 32);
  EXPECT_TRUE(unset == Ref<SceneObject>(nullptr));
  const size_t before = RefTable::LiveCount();
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  EXPECT_EQ(RefTable::LiveCount(), before + 2);
  for (SceneObject* o : {a, b}) {
    const Ref<SceneObject> r = o;
    EXPECT_TRUE(r.WasSet());
    EXPECT_EQ(r.Get(), o);
    EXPECT_EQ(r.Key(), (uint64_t{o->RefSlot()} << 32) | o->RefGeneration());
    EXPECT_FALSE(r == unset);
  }
  EXPECT_NE(a->RefSlot(), b->RefSlot());
  Destroy(a);
  eng.RunFrame(0.001);
  EXPECT_EQ(RefTable::LiveCount(), before + 1);
}

// Covers both ways of loading: LoadScreenNow swaps at once, while LoadScreen only asks and the
// swap happens as the frame ends. Index 1 is the second screen registered, "GameScene". Marking
// the keeper carries its child along, and an unknown name or index returns false.
TEST_F(LoopTest, ScreenLoadKeepsOnlyMarkedObjects) {
  Engine eng;
  Ref<SceneObject> built;
  eng.RegisterScreen("SampleScene", [&] { built = SceneObject::Create("menu"); });
  eng.RegisterScreen("GameScene", [&] { SceneObject::Create("maps"); });
  ASSERT_TRUE(eng.LoadScreenNow("SampleScene"));
  auto* keeper = SceneObject::Create("keeper");
  SceneObject::Create("kept child", keeper);
  KeepAcrossScreens(keeper);
  Ref<SceneObject> keeperRef = keeper;
  EXPECT_TRUE(eng.LoadScreen(1));
  EXPECT_TRUE(built.Alive());  // loads wait for the end of the frame
  eng.RunFrame(0.01);
  EXPECT_FALSE(built.Alive());
  EXPECT_TRUE(keeperRef.Alive());
  EXPECT_EQ(keeperRef->ChildCount(), 1);
  EXPECT_EQ(eng.ActiveScreen(), "GameScene");
  EXPECT_NE(eng.GetScene().FindObject("maps"), nullptr);
  EXPECT_FALSE(eng.LoadScreen("nowhere"));
  EXPECT_FALSE(eng.LoadScreen(7));
}

// Each phase runs only the components whose type has its callback (a protected override or
// an inherited one counts); the lists and the activity follow adds, enabling, re-parenting
// and destruction.
TEST_F(LoopTest, PhaseListsFollowTheTypesAndEveryChange) {
  // The local types cover the ways a callback can be present: a public override, a protected one,
  // none at all, and one inherited from a base. Only Plain must be missing from every phase list,
  // though it still counts among the scene's ordered components.
  struct StepOnly : Component {
    void FixedUpdate() override { ++steps; }
    int steps = 0;
  };
  struct FrameOnly : Component {
    int frames = 0;
    std::function<void()> onUpdate;

   protected:
    void Update() override {
      ++frames;
      if (onUpdate) onUpdate();
    }
  };
  struct Plain : Component {};
  struct Inherits : StepOnly {};
  Engine eng;
  Scene& scene = eng.GetScene();
  auto* o = SceneObject::Create("o");
  auto* s = o->AddComponent<StepOnly>();
  auto* f = o->AddComponent<FrameOnly>();
  o->AddComponent<Plain>();
  auto* inherits = o->AddComponent<Inherits>();
  EXPECT_EQ(scene.OrderedComponents().size(), 4u);
  EXPECT_EQ(scene.PhaseComponents(Phase::Step), (std::vector<Component*>{s, inherits}));
  EXPECT_EQ(scene.PhaseComponents(Phase::Frame), (std::vector<Component*>{f}));
  EXPECT_TRUE(scene.PhaseComponents(Phase::Late).empty());

  struct Count {
    int steps, inheritedSteps, frames;
  };
  // The stepping component is destroyed later in the test, so its count is read through a
  // reference that gives -1 once it is freed; reading the raw pointer then would touch freed
  // memory.
  Ref<StepOnly> sRef = s;
  auto now = [&] { return Count{sRef ? sRef->steps : -1, inherits->steps, f->frames}; };
  // Totals are cumulative, so a phase that should have been skipped shows up as a count that did
  // not move, as with frames staying at 1 while the component is disabled.
  auto frame = [&](Count want, const char* after) {
    eng.RunFrame(0.02);  // one step and one frame
    const Count got = now();
    EXPECT_EQ(got.steps, want.steps) << after;
    EXPECT_EQ(got.inheritedSteps, want.inheritedSteps) << after;
    EXPECT_EQ(got.frames, want.frames) << after;
  };
  frame({1, 1, 1}, "start");
  f->SetEnabled(false);
  frame({2, 2, 1}, "disabling");
  f->SetEnabled(true);
  frame({3, 3, 2}, "enabling");
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  o->SetParent(off);
  EXPECT_FALSE(o->ActiveInHierarchy());
  frame({3, 3, 2}, "re-parenting under an inactive object");
  off->SetActive(true);
  EXPECT_TRUE(o->ActiveInHierarchy());
  frame({4, 4, 3}, "activating the new parent");
  o->SetParent(nullptr);
  // A component added during a phase waits for the next one.
  StepOnly* late = nullptr;
  // The hook runs in the frame phase, after this frame's step is over, so the new component's
  // count is still 0 when the frame returns and reaches 1 in the next. The null check keeps a
  // later update from adding another.
  f->onUpdate = [&] {
    if (!late) late = o->AddComponent<StepOnly>();
  };
  frame({5, 5, 4}, "re-parenting to the root");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->steps, 0);
  f->onUpdate = nullptr;
  // Destroyed before the frame starts, so it gets no further step, and the new component moves up
  // to stand behind the inherited one in the step list.
  Destroy(s);
  frame({-1, 6, 5}, "destroying one");
  EXPECT_EQ(late->steps, 1);
  EXPECT_EQ(scene.PhaseComponents(Phase::Step), (std::vector<Component*>{inherits, late}));
  Destroy(o);
  eng.RunFrame(0.02);
  EXPECT_TRUE(scene.OrderedComponents().empty());
  for (Phase p : {Phase::Step, Phase::Frame, Phase::Late}) EXPECT_TRUE(scene.PhaseComponents(p).empty());
}

// Kept answers rest on the watched version moving at every change of what they read on a watched
// object: its activity in the hierarchy, its components' switches and lives.
TEST_F(LoopTest, TheWatchedVersionMovesAtEveryChangeOfAWatchedObject) {
  Engine eng;
  Scene& scene = eng.GetScene();
  auto* top = SceneObject::Create("top");
  auto* watched = SceneObject::Create("watched", top);
  auto* other = SceneObject::Create("other");
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  auto* mine = watched->AddComponent<CountSteps>();
  auto* theirs = other->AddComponent<CountSteps>();
  watched->Watch();
  EXPECT_TRUE(watched->Watched());
  EXPECT_FALSE(top->Watched());
  struct Case {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  // The rows run in turn on one scene, so their order matters: the second SetLayer(5) moves
  // nothing only because the row before already set 5, and the return under the old parent moves
  // nothing because both the root and that parent are active. Destroying a component moves the
  // version at the call and again when the frame's end frees it, since a reference reads
  // differently after each.
  const Case cases[] = {
      {"an unwatched object turned off", [&] { other->SetActive(false); }, false},
      {"an unwatched object's component switched off", [&] { theirs->SetEnabled(false); }, false},
      {"an unwatched object reporting", [&] { other->NoteWatchedChange(); }, false},
      {"an unwatched object's layer", [&] { other->SetLayer(5); }, false},
      {"the watched object's layer", [&] { watched->SetLayer(5); }, true},
      {"the watched object's layer, the same again", [&] { watched->SetLayer(5); }, false},
      {"the watched object's layer out of range", [&] { watched->SetLayer(40); }, false},
      {"the watched object turned off", [&] { watched->SetActive(false); }, true},
      {"the watched object turned on", [&] { watched->SetActive(true); }, true},
      {"its parent turned off", [&] { top->SetActive(false); }, true},
      {"its parent turned on", [&] { top->SetActive(true); }, true},
      {"moved under an inactive object", [&] { watched->SetParent(off); }, true},
      {"moved back", [&] { watched->SetParent(top); }, true},
      {"moved to the root, active either way", [&] { watched->SetParent(nullptr); }, false},
      {"its component switched off", [&] { mine->SetEnabled(false); }, true},
      {"its component switched off again", [&] { mine->SetEnabled(false); }, false},
      {"its component switched on", [&] { mine->SetEnabled(true); }, true},
      {"it reports a change", [&] { watched->NoteWatchedChange(); }, true},
      {"its component destroyed", [&] { Destroy(mine); }, true},
      {"the frame's end freeing it", [&] { eng.RunFrame(0.001); }, true},
      {"a frame with nothing of it freed", [&] { Destroy(other); eng.RunFrame(0.001); }, false},
      {"moved under its old parent again", [&] { watched->SetParent(top); }, false},
      {"its parent destroyed", [&] { Destroy(top); }, true},
      {"both freed", [&] { eng.RunFrame(0.001); }, true},
  };
  for (const Case& c : cases) {
    const uint64_t before = scene.WatchedVersion();
    c.change();
    // Only whether the version moved is compared, never by how much, so one change may raise it
    // several times. The rows expecting no move keep unrelated changes from throwing away kept
    // answers.
    EXPECT_EQ(scene.WatchedVersion() != before, c.moves) << c.name;
  }
  // An answer made during the doomed's own callbacks, while their Refs still read, must not outlive
  // the frees that follow.
  auto* doomed = SceneObject::Create("doomed");
  doomed->Watch();
  auto* last = doomed->AddComponent<Recorder>("last", 0);
  uint64_t seen = 0;
  struct Seer : Component {
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
  };
  // Takes the version from inside the destroy callbacks, when the Recorder's reference may still
  // read as alive. An answer stored under that number would be stale once the objects are freed.
  doomed->AddComponent<Seer>()->onDestroy = [&] { seen = scene.WatchedVersion(); };
  Ref<Recorder> lastRef = last;
  Destroy(doomed);
  eng.RunFrame(0.001);
  EXPECT_FALSE(lastRef.Alive());
  // A start of 0 would pass the next check without the callback ever running, so this makes sure
  // it ran.
  EXPECT_NE(seen, 0u);
  EXPECT_NE(scene.WatchedVersion(), seen);
}

// The physics asks only the bodies below the objects noted: every change of a watched object's
// transform or parent must be noted, on the object and on whatever lies above it then or later.
TEST_F(LoopTest, ThePoseNotesHoldEveryChangeOfAWatchedChain) {
  Engine eng;
  Scene& scene = eng.GetScene();
  auto* top = SceneObject::Create("top");
  auto* mid = SceneObject::Create("mid", top);
  auto* leaf = SceneObject::Create("leaf", mid);
  auto* beside = SceneObject::Create("beside", top);
  auto* far = SceneObject::Create("far");
  auto* farTop = SceneObject::Create("far top");
  far->SetParent(farTop);
  // Watching the leaf has to cover its ancestors too, because moving mid or top moves the leaf in
  // the world. "beside" shares the top but is not above the leaf, so its own moves must not be
  // noted.
  leaf->WatchPose();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<SceneObject*> noted;
  };
  // These rows also build on each other: far and its parent are noted only after mid is put under
  // far, which extends the watched chain upwards. A pose with no finite part changes nothing and
  // leaves no note, and SetBodyPose is left out although it does set a pose.
  const Case cases[] = {
      {"the object moved", [&] { leaf->SetLocalPosition(Vec2{1, 2}); }, {leaf}},
      {"the object turned", [&] { leaf->SetLocalRotation(10); }, {leaf}},
      {"the object scaled", [&] { leaf->SetLocalScale({2, 2}); }, {leaf}},
      {"the object posed", [&] { leaf->SetLocalPose(Vec3{1, 1, 0}, 5); }, {leaf}},
      {"the object posed with nothing finite", [&] { leaf->SetLocalPose(Vec3{NAN, 1, 0}, NAN); }, {}},
      {"the object laid out", [&] { leaf->SetLaidOutPosition(Vec3{3, 3, 0}); }, {leaf}},
      {"the object posed by the body write", [&] { leaf->SetBodyPose(Vec3{4, 4, 0}, 1); }, {}},
      {"its parent moved", [&] { mid->SetPosition(Vec2{2, 0}); }, {mid}},
      {"its grandparent turned", [&] { top->SetRotation(20); }, {top}},
      {"an object beside it moved", [&] { beside->SetLocalPosition(Vec2{5, 5}); }, {}},
      {"moved twice, then its parent and it again", [&] {
         // Two changes in a row to the same object make one note, but after a note for mid the
         // leaf is noted again: four calls give leaf, mid, leaf.
         leaf->SetLocalPosition(Vec2{0, 1});
         leaf->SetLocalRotation(3);
         mid->SetLocalRotation(4);
         leaf->SetLocalRotation(5);
       }, {leaf, mid, leaf}},
      {"its parent put under an unwatched chain", [&] { mid->SetParent(far); }, {mid}},
      {"the new parent moved", [&] { far->SetLocalPosition(Vec2{1, 0}); }, {far}},
      {"the new parent's parent moved", [&] { farTop->SetLocalPosition(Vec2{0, 1}); }, {farTop}},
  };
  for (const Case& c : cases) {
    // Notes pile up until cleared, so without this a row would also see the notes of the rows
    // before it.
    scene.ClearPoseNotes();
    c.change();
    std::vector<SceneObject*> noted;
    for (const Ref<SceneObject>& r : scene.PoseNotes()) noted.push_back(r.Get());
    EXPECT_EQ(noted, c.noted) << c.name;
    EXPECT_FALSE(scene.PoseNotesLost()) << c.name;
  }
  // Past the bound the notes stop, and say so until cleared.
  scene.ClearPoseNotes();
  // Alternating between two objects stops repeats from merging into one note, so the list really
  // grows until it hits its bound. With the same object each time it would hold a single note and
  // never overflow.
  for (int i = 0; i < 5000; ++i) (i % 2 ? leaf : mid)->SetLocalRotation(static_cast<float>(i));
  EXPECT_TRUE(scene.PoseNotesLost());
  EXPECT_LT(scene.PoseNotes().size(), 5000u);
  scene.ClearPoseNotes();
  EXPECT_FALSE(scene.PoseNotesLost());
  EXPECT_TRUE(scene.PoseNotes().empty());
}

// Uses a mirrored, unevenly scaled and turned parent so that a wrong order of scale, turn and move
// gives a different point. Depths add without scaling (5 + 1 = 6), and the mirror does not flip
// the child's angle: 90 + 10 = 100.
TEST(TransformTest, WorldAndLocalCompose) {
  Engine eng;
  auto* p = SceneObject::Create("p");
  p->SetLocalPosition(Vec3{2, 1, 5});
  p->SetLocalRotation(90);
  p->SetLocalScale({-1, 2});
  auto* c = SceneObject::Create("c", p);
  c->SetLocalPosition(Vec3{1, 1, 1});
  c->SetLocalRotation(10);
  Vec3 w = c->Position();
  // scale (-1,2) then rotate 90: (1,1) -> (-1,2) -> (-2,-1), then +(2,1)
  EXPECT_NEAR(w.x, 0, 1e-5);
  EXPECT_NEAR(w.y, 0, 1e-5);
  EXPECT_FLOAT_EQ(w.z, 6);
  EXPECT_FLOAT_EQ(c->Rotation(), 100);
  Vec2 back = c->InverseTransformPoint(c->TransformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3f, 1e-5);
  EXPECT_NEAR(back.y, -0.7f, 1e-5);
  // The setter takes a world position, so it has to go back through the parent's move, turn and
  // scale to find the local one; reading the world position again checks that round trip.
  c->SetPosition(Vec3{4, 4, 0});
  EXPECT_NEAR(c->Position().x, 4, 1e-5);
  EXPECT_NEAR(c->Position().y, 4, 1e-5);
  // Re-parenting keeps the world pose.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->Position().x, 4, 1e-5);
  EXPECT_FLOAT_EQ(c->Rotation(), 100);
  // Cycles are refused.
  p->SetParent(c);
  // The child is at the root by now, so putting p under it is allowed; putting it back under p
  // would close a loop and must leave both parents as they were.
  c->SetParent(p);
  EXPECT_EQ(p->Parent(), c);
  EXPECT_EQ(c->Parent(), nullptr);
}

// Each object keeps the map of its own transform and its last world map: read between changes, the
// world maps stay those made afresh from every level's position, turn and scale, to the bit.
TEST(TransformTest, KeptMapsFollowEveryChange) {
  Engine eng;
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", root);
  auto* leaf = SceneObject::Create("leaf", mid);
  auto* other = SceneObject::Create("other");
  other->SetLocalRotation(-20);
  auto* twin = SceneObject::Create("twin");
  // A chain deeper than any kept list of versions.
  std::vector<SceneObject*> deep{SceneObject::Create("deep 0")};
  // Nine objects in one chain, each turned by a different angle, so a change at the top has to
  // reach a map eight levels below.
  for (int i = 1; i < 9; ++i) {
    deep.push_back(SceneObject::Create("deep " + std::to_string(i), deep.back()));
    deep.back()->SetLocalRotation(static_cast<float>(i) * 7);
  }
  // Builds the world map from the object upwards, as root * (mid * leaf). Float products round
  // differently when grouped differently, so the exact comparison below also pins down the order
  // in which the kept maps are multiplied.
  const auto fresh = [](const SceneObject* o) {
    Affine2 m = Affine2::TRS(o->LocalPosition().xy(), o->LocalRotation(), o->LocalScale());
    for (const SceneObject* p = o->Parent(); p; p = p->Parent())
      m = Affine2::TRS(p->LocalPosition().xy(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
  };
  // Changes are applied in turn and not undone. The second argument of SetParent decides what is
  // preserved: false leaves the local values alone, so the world pose may jump, and true keeps the
  // world pose.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"leaf position", [&] { leaf->SetLocalPosition(Vec2{1, 2}); }},
      {"mid turn", [&] { mid->SetLocalRotation(33); }},
      {"root scale", [&] { root->SetLocalScale({2, -1}); }},
      {"leaf world position", [&] { leaf->SetPosition(Vec2{-3, 4}); }},
      {"mid world turn", [&] { mid->SetRotation(71); }},
      {"root moved and turned", [&] { root->SetPositionAndRotation({5, 6}, 12); }},
      {"mid re-parented as it is", [&] { mid->SetParent(other, false); }},
      {"mid back at the top as it is", [&] { mid->SetParent(nullptr, false); }},
      {"leaf under an object as often changed as its parent",
       [&] {
         while (twin->TransformVersion() < mid->TransformVersion()) twin->SetLocalPosition(Vec2{7, -1});
         // By now the new parent's version has caught up with the old one's, so a map checked only
         // by its parent's version number could look current while belonging to another parent.
         // The loop above sets the same position repeatedly, so it ends only because setting an
         // equal value still counts as a change.
         leaf->SetParent(twin, false);
       }},
      {"leaf re-parented, kept in place", [&] { leaf->SetParent(other, true); }},
      {"leaf scale", [&] { leaf->SetLocalScale({0.5f, 3}); }},
      {"top of the deep chain moved", [&] { deep[0]->SetLocalPosition(Vec2{-2, 9}); }},
      {"inside of the deep chain turned", [&] { deep[6]->SetLocalRotation(-40); }},
  };
  for (const auto& [what, change] : changes) {
    (void)leaf->LocalToWorld();
    (void)mid->LocalToWorld();
    // Reading the maps first makes sure there is a kept one for the change to make stale; without
    // these reads the later ones could simply be first-time results.
    for (const SceneObject* o : deep) (void)o->LocalToWorld();
    change();
    std::vector<const SceneObject*> all{root, mid, leaf, other, twin};
    all.insert(all.end(), deep.begin(), deep.end());
    for (const SceneObject* o : all) {
      const Affine2 kept = o->LocalToWorld(), made = fresh(o);
      EXPECT_TRUE(kept.m00 == made.m00 && kept.m01 == made.m01 && kept.m10 == made.m10 && kept.m11 == made.m11 &&
                  kept.tx == made.tx && kept.ty == made.ty)
          << what << ": " << o->Name();
    }
  }
}

// One bad coordinate refuses the whole position: {NAN, 0} must not set y to 0, so (1, 2) stays.
// The infinite angle likewise leaves the rotation at 0.
TEST(TransformTest, NonFiniteInputIsIgnored) {
  Engine eng;
  auto* o = SceneObject::Create("o");
  o->SetPosition(Vec2{1, 2});
  o->SetPosition(Vec2{NAN, 0});
  o->SetRotation(INFINITY);
  EXPECT_EQ(o->Position().xy(), (Vec2{1, 2}));
  EXPECT_EQ(o->Rotation(), 0);
}

// A final type is found by the type its component was made as: the same answers as dynamic_cast.
TEST(HierarchyTest, FinalTypesLookedUpAsDynamicCastWould) {
  Engine eng;
  struct Shape : Component {};
  struct Square final : Shape {};
  struct Dot final : Component {};
  struct Absent final : Component {};
  auto* o = SceneObject::Create("o");
  auto* shape = o->AddComponent<Shape>();
  auto* square = o->AddComponent<Square>();
  auto* gone = o->AddComponent<Dot>();
  auto* dot = o->AddComponent<Dot>();
  // No frame runs after this, so the component stays in AllComponents and the casts below are
  // tried on it too, while GetComponent and GetComponents must already skip it.
  Destroy(gone);
  for (const auto& c : o->AllComponents()) {
    EXPECT_EQ(SceneObject::ComponentAs<Square>(c.get()), dynamic_cast<Square*>(c.get()));
    EXPECT_EQ(SceneObject::ComponentAs<Dot>(c.get()), dynamic_cast<Dot*>(c.get()));
    EXPECT_EQ(SceneObject::ComponentAs<const Dot>(c.get()), dynamic_cast<const Dot*>(c.get()));
    EXPECT_EQ(SceneObject::ComponentAs<Absent>(c.get()), nullptr);
    // Shape is not final, so an exact match of types is not enough here: the Square has to be
    // found as a Shape as well, which is why two Shapes are counted below.
    EXPECT_EQ(SceneObject::ComponentAs<Shape>(c.get()), dynamic_cast<Shape*>(c.get()));
  }
  EXPECT_EQ(o->GetComponent<Shape>(), shape);
  EXPECT_EQ(o->GetComponent<Square>(), square);
  EXPECT_EQ(o->GetComponent<Dot>(), dot);  // the one being destroyed is passed over
  EXPECT_EQ(o->GetComponent<const Dot>(), dot);
  EXPECT_EQ(o->GetComponent<Absent>(), nullptr);
  EXPECT_EQ(o->GetComponents<Shape>().size(), 2u);
  EXPECT_EQ(o->GetComponents<Dot>().size(), 1u);
}

// Both searches start at the object itself, so the leaf finds its own marker before the root's.
// The downward search skips inactive objects unless its argument is true.
TEST(HierarchyTest, ComponentLookupUpAndDown) {
  Engine eng;
  struct Marker : Component {};
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", root);
  auto* leaf = SceneObject::Create("leaf", mid);
  auto* m = root->AddComponent<Marker>();
  auto* deep = leaf->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), deep);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), deep);
  EXPECT_EQ(root->Find("mid/leaf"), leaf);
  leaf->SetSiblingIndex(0);
  auto* other = SceneObject::Create("other", mid);
  // Moving the new object to the front pushes the leaf from index 0 to 1.
  other->SetAsFirstSibling();
  EXPECT_EQ(mid->Child(0), other);
  EXPECT_EQ(leaf->SiblingIndex(), 1);
}

// The number in each case is how many of the two parts are finite and so taken: {nan, 1, 0} with
// 45 counts 1, as only the rotation is set. Setting both at once must raise the version by the
// same amount as two separate calls, even when the values are zero.
TEST(HierarchyTest, APoseSetAtOnceIsItsPositionThenItsRotationSet) {
  Engine eng;
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vec3 position;
    float rotation;
    uint32_t changes;  // the parts taken
  } cases[] = {{{1.5f, -2, 0.25f}, 30, 2}, {{nan, 1, 0}, 45, 1}, {{1, 2, 3}, inf, 1}, {{inf, 0, 0}, nan, 0}, {{0, 0, 0}, 0, 2}};
  auto* parent = SceneObject::Create("parent");
  parent->SetLocalPosition(Vec3{3, 1, 0});
  parent->SetLocalRotation(90);
  for (const Case& c : cases) {
    auto* apart = SceneObject::Create("apart", parent);
    auto* together = SceneObject::Create("together", parent);
    // Both objects get the same history, so their versions start equal and any later difference
    // comes from the way the pose was set.
    for (SceneObject* o : {apart, together}) {
      o->SetLocalPosition(Vec3{-1, 4, 0.5f});
      o->SetLocalRotation(10);
      (void)o->Position();  // its maps made, so a set must mark them stale
    }
    const uint32_t before = apart->TransformVersion();
    ASSERT_EQ(together->TransformVersion(), before);
    apart->SetLocalPosition(c.position);
    apart->SetLocalRotation(c.rotation);
    together->SetLocalPose(c.position, c.rotation);
    EXPECT_EQ(together->TransformVersion(), before + c.changes);
    EXPECT_EQ(apart->TransformVersion(), before + c.changes);
    EXPECT_EQ(together->LocalPosition(), apart->LocalPosition());
    EXPECT_EQ(together->LocalRotation(), apart->LocalRotation());
    // The parent's move and turn make world and local values differ, so a map left stale would
    // show: for the first case (1.5, -2) turned by 90 is (2, 1.5), plus (3, 1) gives (5, 2.5).
    EXPECT_EQ(together->Position(), apart->Position());
    EXPECT_EQ(together->Rotation(), apart->Rotation());
  }
}

}  // namespace
