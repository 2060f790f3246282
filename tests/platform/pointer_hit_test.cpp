// The pointer's hit tests read the world's lists of colliders and canvases and carry each map down
// the tree; these tests hold them to plain walks of the whole scene (how the engine used to answer)
// over grids of points, on scenes with overlapping, nested, turned, inactive, disabled, destroyed
// and freshly made objects, after each change of a table of changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless_app.h"
#include "platform/physics2d.h"
#include "platform/ui.h"

using namespace platform;

namespace {

// ---------------------------------------------------------------- the walks to agree with

// Visits the scene from the last root, each object before its children, the children from the
// last; visit says whether to go below the object.
void WalkScene(const std::function<bool(GameObject*)>& visit) {
  // A stack gives the order: what is pushed last is popped first. With roots A and B, and B
  // holding c and d, the visits run B, d, c, A. The order matters, because callers compare whole
  // lists and settle ties by it.
  std::vector<GameObject*> stack;
  for (const auto& root : App::Current().world().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (!visit(object)) continue;
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
}

std::vector<Collider2D*> WalkedColliders(Vec2 point) {
  std::vector<Collider2D*> hits;
  WalkScene([&](GameObject* object) {
    // Stopping at an inactive object also leaves out what is below it, so activeSelf is enough and
    // no parent has to be asked. An object waiting to be destroyed drops out with its children in
    // the same way, before the destroy is carried out.
    if (!object->activeSelf() || object->IsDestroyPending()) return false;
    for (const auto& component : object->components()) {
      auto* collider = dynamic_cast<Collider2D*>(component.get());
      if (!collider || !collider->enabled()) continue;
      const Transform& t = collider->transform();
      // The point is given the object's own z, so depth plays no part in whether it is hit. The
      // offset is taken off in local space, after the inverse map, so it turns and scales with the
      // object.
      const Vec3 local = t.InverseTransformPoint(Vec3(point.x, point.y, t.position().z));
      if (collider->ContainsLocal(local.xy() - collider->offset)) hits.push_back(collider);
    }
    return true;
  });
  return hits;
}

Collider2D* WalkedNearest(Vec2 point) {
  Collider2D* best = nullptr;
  for (auto* hit : WalkedColliders(point)) {
    if (!best) {
      best = hit;
      continue;
    }
    const float z = hit->transform().position().z, bestZ = best->transform().position().z;
    // Smaller z wins, then the higher object id. Two colliders on one object tie on both, so the
    // one met first stays. Comparisons with a NaN z are false: a NaN hit met first is kept to the
    // end, and one met later never replaces another, which makes the answer depend on the walk's
    // order.
    if (z < bestZ || (z == bestZ && hit->gameObject()->id() > best->gameObject()->id())) best = hit;
  }
  return best;
}

// An image or text counts only with raycastTarget on, while a Button or PointerListener is enough
// by itself, with no graphic on the object.
bool WalkedTakesTouches(const GameObject* object) {
  if (auto* image = object->GetComponent<Image>(); image && image->raycastTarget) return true;
  if (auto* text = object->GetComponent<Text>(); text && text->raycastTarget) return true;
  return object->GetComponent<Button>() || object->GetComponent<PointerListener>();
}

// Lists a parent before its children and siblings from first to last, so reading the list
// backwards gives the topmost first. An object without a RectTransform is left out, but its
// children are still looked at. Unlike the collider walk, this one does not ask whether an object
// is waiting to be destroyed.
void WalkedTargets(GameObject* object, std::vector<GameObject*>& out) {
  if (!object->activeSelf()) return;
  if (object->GetComponent<RectTransform>() && WalkedTakesTouches(object)) out.push_back(object);
  for (const auto& child : object->children()) WalkedTargets(child.get(), out);
}

bool WalkedBlocks(const GameObject* object) {
  // Climbs past the canvas to the root of the scene, so a group above a canvas counts too. One
  // group that lets touches through decides it; a blocking group nearer to the object does not win
  // it back.
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
  }
  return true;
}

GameObject* WalkedTarget(Vec2 screen) {
  std::vector<Canvas*> canvases;
  WalkScene([&](GameObject* object) {
    if (!object->activeSelf()) return false;
    auto* canvas = object->GetComponent<Canvas>();
    if (!canvas || !canvas->enabled()) return true;
    canvases.push_back(canvas);
    // Stopping here makes a nested canvas part of the outer one: its elements are found by
    // WalkedTargets and its own sortingOrder has no effect. Below a disabled canvas the walk goes
    // on, so an enabled one inside it stands on its own.
    return false;  // not inside a canvas
  });
  // The sort must be stable, since equal orders are settled by the walk. For roots Popup then
  // Toast, both at order 1, the walk meets Toast first; the backward loop below then tries Popup
  // first, so the earlier root is on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Vec2 point = EventSystem::ScreenToCanvas(**it, screen);
    std::vector<GameObject*> targets;
    WalkedTargets((*it)->gameObject(), targets);
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
      // A target that misses the point or lets touches through does not end the search: the next
      // one down is tried, then the canvases beneath.
      if (WalkedBlocks(*t) && (*t)->GetComponent<RectTransform>()->Contains(point)) return *t;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

GameObject* Make(const std::string& name, GameObject* parent, Vec3 position, float rotation = 0,
                 Vec3 scale = Vec3::One()) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().localPosition = position;
  object->transform().localRotation = rotation;
  object->transform().localScale = scale;
  return object;
}

BoxCollider2D* Box(GameObject* object, Vec2 size) {
  auto* box = object->AddComponent<BoxCollider2D>();
  box->size = size;
  return box;
}

CircleCollider2D* Circle(GameObject* object, float radius, Vec2 offset = {}) {
  auto* circle = object->AddComponent<CircleCollider2D>();
  circle->radius = radius;
  circle->offset = offset;
  return circle;
}

// Two answers that agree on nothing prove little, so the comparisons also report how much they
// met, and the tests set minimums on it. CompareTargets leaves multiple at 0.
struct Agreement {
  int points = 0, multiple = 0;  // points looked at, points with more than one hit
  std::set<const GameObject*> found;
};

// Looks at 41 by 37 points, 1517 in all. The step of 0.25 is exact in a float, so no error builds
// up along the grid. The lists are compared in order, not as sets, and EXPECT lets the loop go on,
// so a failing step shows all the points that differ.
Agreement CompareColliders(const std::string& step) {
  Agreement seen;
  for (float x = -3; x <= 7; x += 0.25f) {
    for (float y = -3; y <= 6; y += 0.25f) {
      const Vec2 point{x, y};
      const auto walked = WalkedColliders(point);
      const auto hits = Physics2D::OverlapPointAll(point);
      EXPECT_EQ(hits, walked) << step << " at " << x << ", " << y;
      Collider2D* nearest = Physics2D::OverlapPoint(point);
      EXPECT_EQ(nearest, WalkedNearest(point)) << step << " at " << x << ", " << y;
      ++seen.points;
      seen.multiple += walked.size() > 1;
      if (nearest) seen.found.insert(nearest->gameObject());
    }
  }
  return seen;
}

// One step of a table: apply changes the scene in place, and name marks the step in failure
// messages.
struct Change {
  std::string name;
  std::function<void()> apply;
};

// Builds one scene, compares the engine with the walk, then applies the changes one after another
// and compares again after each.
TEST(PointerHits, CollidersAnswerAsAWalkOfTheWholeSceneThroughATableOfChanges) {
  HeadlessApp app(1);
  // A board: cells under a root, each with a piece; every fourth piece nearer the camera.
  GameObject* board = Make("Board", nullptr, {0.5f, 0.25f, 0});
  std::vector<GameObject*> cells, pieces;
  for (int i = 0; i < 16; ++i) {
    // Four to a row: cell 6 is in column 2, row 1, so with the board's offset it starts at (2.5,
    // 1.25) in the world. The unit boxes on this unit grid touch at their edges.
    cells.push_back(Make("Cell", board, {static_cast<float>(i % 4), static_cast<float>(i / 4), 0}));
    pieces.push_back(Make("Piece", cells.back(), {0, 0, i % 4 == 0 ? -1.0f : 0.0f}));
    Box(pieces.back(), {1, 1});
  }
  // Turned and squashed, with a collider of its own and a child's: parent and child both hit.
  GameObject* overlay = Make("Overlay", nullptr, {2, 2, 0}, 30, {2, 0.5f, 1});
  // The offset is in the overlay's own space, so the overlay's turn and squash move the circle's
  // centre as well.
  Circle(overlay, 1, {0.3f, 0});
  GameObject* badge = Make("Badge", overlay, {0.5f, 0.5f, 0}, -45);
  Box(badge, {0.8f, 2});
  // Two colliders on one object: the first in component order wins a tie.
  GameObject* twin = Make("Twin", nullptr, {4, 4, 0});
  Box(twin, {2, 2});
  Circle(twin, 1.2f);
  // At z -2 this would be in front of the board's pieces, so an answer that forgot the inactive
  // flag would show up as the nearest hit. Shut does the same for a disabled collider.
  GameObject* hidden = Make("Hidden", nullptr, {1, 1, -2});
  Box(hidden, {3, 3});
  hidden->SetActive(false);
  GameObject* shut = Make("Shut", nullptr, {0, 3, -2});
  Box(shut, {2, 2})->SetEnabled(false);
  GameObject* ghost = Make("Ghost", nullptr, {5, 1, 0});
  Box(ghost, {1.5f, 1.5f});
  // At z -3 this is the nearest thing in the scene, so destroying its parent must remove it from
  // the answers at once.
  GameObject* ghostChild = Make("GhostChild", ghost, {0.5f, 0, -3});
  Circle(ghostChild, 0.75f);
  // Nothing is nearer or farther than "not a number": which one is kept depends on the order.
  GameObject* odd = Make("Odd", nullptr, {3, 0, std::numeric_limits<float>::quiet_NaN()});
  Box(odd, {1.5f, 1.5f});
  // Deeper than the levels a collider keeps maps for.
  std::vector<GameObject*> deep{Make("Deep", nullptr, {6, -2, 0}, 10)};
  // Six objects in a chain with the only collider on the last, so later changes to deep[0] and
  // deep[2] reach it only through its parents.
  for (int i = 0; i < 5; ++i) deep.push_back(Make("Deeper", deep.back(), {-0.2f, 0.5f, 0}));
  Circle(deep.back(), 0.6f);
  // Gives the new objects a frame before the first comparison. Many of the changes below are
  // compared without one on purpose.
  app.Step();

  const Agreement first = CompareColliders("as built");
  EXPECT_GT(first.multiple, 20) << "the scene overlaps";
  // Up to 23 objects could be nearest here: the 16 pieces, Overlay, Badge, Twin, Ghost,
  // GhostChild, Odd and the end of the deep chain.
  EXPECT_GE(first.found.size(), 18u) << "many objects are the nearest somewhere";
  EXPECT_EQ(first.found.count(hidden), 0u);
  EXPECT_EQ(first.found.count(shut), 0u);

  // The steps build on each other, so their order matters: cell 5 stays inactive to the end, and
  // the two destroys are compared once while pending and once after the Step.
  const std::vector<Change> changes = {
      {"a parent deactivated", [&] { cells[5]->SetActive(false); }},
      {"the board deactivated", [&] { board->SetActive(false); }},
      {"the board active again", [&] { board->SetActive(true); }},
      {"an inactive object activated", [&] { hidden->SetActive(true); }},
      {"a collider enabled", [&] { shut->GetComponent<Collider2D>()->SetEnabled(true); }},
      {"an object destroyed this frame", [&] { GameObject::Destroy(ghost); }},
      {"a collider destroyed this frame",
       [&] { GameObject::Destroy(twin->GetComponent<Collider2D>()); }},
      {"destroys carried out", [&] { app.Step(); }},
      {"an object made this frame",
       [&] {
         // Compared before any Step, so an object must answer in the very frame it is made.
         Box(Make("Fresh", nullptr, {1, 2, 0}), {2, 1});
       }},
      {"made under a parent this frame",
       [&] {
         Circle(Make("FreshPiece", cells[2], {0.2f, 0, -0.5f}), 0.4f);
       }},
      {"made while the lifecycle is held",
       [&] {
         // The hold is still on while this step is compared and ends only in the next entry, so
         // the two have to stay together.
         App::Current().world().HoldLifecycle();
         Box(Make("Held", board, {1, 1, -0.5f}), {0.5f, 0.5f});
       }},
      {"the lifecycle released", [&] { App::Current().world().ReleaseLifecycle(nullptr); }},
      {"a piece moved to another cell", [&] { pieces[6]->SetParent(cells[9]); }},
      {"a piece moved to the top", [&] { pieces[7]->SetParent(nullptr); }},
      {"roots reordered", [&] { overlay->transform().SetAsFirstSibling(); }},
      {"siblings reordered", [&] { cells[3]->transform().SetAsFirstSibling(); }},
      {"a parent turned and scaled",
       [&] {
         cells[10]->transform().localRotation = 15;
         board->transform().localScale = {1.25f, 0.8f, 1};
       }},
      {"the odd one moved", [&] { odd->transform().localPosition.x = 1; }},
      // Colliders keep their maps between queries: each of these must be seen.
      {"a piece moved in its cell", [&] { pieces[1]->transform().localPosition.x += 0.3f; }},
      {"a piece scaled",
       [&] {
         pieces[2]->transform().localScale = {1.5f, 0.5f, 1};
       }},
      {"a piece turned", [&] { pieces[3]->transform().localRotation = 40; }},
      {"a cell moved by the least step",
       [&] {
         // Moves x from 3 to the next float above it, about 3.0000002; the 100 only gives the
         // direction.
         float& x = cells[11]->transform().localPosition.x;
         x = std::nextafter(x, 100.0f);
       }},
      {"the board moved", [&] { board->transform().localPosition.y -= 0.5f; }},
      {"a piece put under another", [&] { pieces[12]->SetParent(pieces[13]); }},
      {"a deep chain moved half way down", [&] { deep[2]->transform().localPosition.y += 0.5f; }},
      {"a deep chain's top turned", [&] { deep[0]->transform().localRotation = -20; }},
      {"a piece destroyed and another made",
       [&] {
         GameObject::Destroy(pieces[14]);
         // Carries the destroy out first, so the refill is made in a cell the old piece has left
         // and is then compared in its first frame.
         app.Step();
         Box(Make("Refill", cells[14], {0.1f, 0.1f, 0}), {1, 1});
       }},
      {"a frame later", [&] { app.Step(); }},
  };
  for (const auto& change : changes) {
    change.apply();
    // The returned counts are dropped here; only the scene as built is held to minimums.
    CompareColliders(change.name);
  }
}

// ---------------------------------------------------------------- UI

RectTransform* Rect(GameObject* object, Vec2 min, Vec2 max, Vec2 position, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f}) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->Anchor(min, max, position, size, pivot);
  return rect;
}

// Both anchors are at the parent's middle, so position is measured from there. The Image is what
// makes a plain panel take touches; Quiet turns that off again.
GameObject* Panel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  Rect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  object->AddComponent<Image>();
  return object;
}

// Not always a root: with a parent it makes a nested canvas, as InnerCanvas, ShellInner and
// PassCanvas are.
GameObject* CanvasRoot(const std::string& name, GameObject* parent, int sortingOrder) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

// Looks at 46 by 81 points, 3726 in all, in screen units. WalkedTarget turns each point into the
// space of the canvas it is trying.
Agreement CompareTargets(const std::string& step) {
  Agreement seen;
  for (float x = 0; x <= 720; x += 16) {
    for (float y = 0; y <= 1280; y += 16) {
      GameObject* target = EventSystem::TargetAt({x, y});
      EXPECT_EQ(target, WalkedTarget({x, y})) << step << " at " << x << ", " << y;
      ++seen.points;
      if (target) seen.found.insert(target);
    }
  }
  return seen;
}

TEST(PointerHits, UITargetsAnswerAsAWalkOfTheWholeSceneThroughATableOfChanges) {
  HeadlessApp app(1);
  GameObject* main = CanvasRoot("Canvas", nullptr, 0);
  GameObject* back = GameObject::Create("Back", main);
  // As the first child of main it is the last one tried there, and catches points that the later
  // children let through.
  Rect(back, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  back->AddComponent<Image>();
  GameObject* quiet = Panel("Quiet", main, {-150, 300}, {300, 200});
  // Only the panel itself stops taking touches; Label below it still does.
  quiet->GetComponent<Image>()->raycastTarget = false;
  GameObject* label = GameObject::Create("Label", quiet);
  Rect(label, {0, 0}, {1, 0.5f}, {10, 0}, {-20, 0}, {0, 0});  // stretched over its parent's half
  label->AddComponent<Text>()->raycastTarget = true;
  GameObject* turned = Panel("Turned", main, {180, 150}, {260, 120});
  turned->transform().localRotation = 25;
  turned->transform().localScale = {1.2f, 0.7f, 1};
  GameObject* turnedChild = Panel("TurnedChild", turned, {60, 20}, {80, 80});
  turnedChild->AddComponent<Button>();
  GameObject* throughGroup = Panel("ThroughGroup", main, {0, 0}, {400, 400});
  throughGroup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* underThroughGroup = Panel("UnderThroughGroup", throughGroup, {50, 50}, {100, 100});
  // The Button would take touches by itself, but the group on its parent lets them through to what
  // lies beneath.
  underThroughGroup->AddComponent<Button>();
  GameObject* listener = GameObject::Create("Listener", main);
  Rect(listener, {0, 1}, {1, 1}, {0, -60}, {0, 120});
  listener->AddComponent<PointerListener>();
  // Order 9 is the highest in the scene, so an engine that sorted this canvas by itself would
  // wrongly put it on top.
  GameObject* inner = CanvasRoot("InnerCanvas", main, 9);  // looked through as part of main
  Rect(inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -350}, {200, 200});
  Panel("InInner", inner, {0, 0}, {150, 150});
  // Drawn above the main canvas; two at the same order: the walk's order decides.
  GameObject* popup = CanvasRoot("Popup", nullptr, 1);
  GameObject* sheet = Panel("Sheet", popup, {0, -100}, {500, 300});
  Panel("SheetButton", sheet, {100, 0}, {120, 60})->AddComponent<Button>();
  GameObject* toast = CanvasRoot("Toast", nullptr, 1);
  Panel("ToastPanel", toast, {150, -300}, {300, 200});
  // A disabled canvas is looked through for canvases below it.
  GameObject* shell = CanvasRoot("Shell", nullptr, 2);
  shell->GetComponent<Canvas>()->SetEnabled(false);
  // With its canvas disabled this panel cannot be hit, while ShellInner below still can. Enabling
  // the shell later makes both part of one canvas.
  Panel("ShellPanel", shell, {200, 400}, {200, 200});
  GameObject* shellInner = CanvasRoot("ShellInner", shell, 2);
  Panel("ShellInnerPanel", shellInner, {-250, 450}, {150, 150});
  GameObject* passRoot = GameObject::Create("PassRoot");
  // The group sits above the canvas, and the panel below it is large and at order 3. If the search
  // for groups stopped at the canvas, the panel would cover most of the scene.
  passRoot->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* passPanel =
      Panel("PassPanel", CanvasRoot("PassCanvas", passRoot, 3), {0, 0}, {700, 1200});
  GameObject* sleeper = CanvasRoot("Sleeper", nullptr, 4);
  Panel("SleeperPanel", sleeper, {0, 0}, {600, 600});
  sleeper->SetActive(false);
  app.Step();

  const Agreement first = CompareTargets("as built");
  // Exactly ten elements can be found at this point, so each must be on top somewhere: Back,
  // Label, Turned, TurnedChild, Listener, InInner, Sheet, SheetButton, ToastPanel and
  // ShellInnerPanel. Moving one so that it is fully covered breaks this check.
  EXPECT_GE(first.found.size(), 10u) << "many elements are on top somewhere";
  EXPECT_TRUE(first.found.count(turnedChild)) << "a child is drawn over its parent";
  for (const GameObject* never : {quiet, underThroughGroup, passPanel}) {
    EXPECT_EQ(first.found.count(never), 0u) << never->name();
  }

  // As with the colliders, each step starts from what the ones before it left.
  const std::vector<Change> changes = {
      {"the popups swapped", [&] { popup->transform().SetAsLastSibling(); }},
      {"a popup raised", [&] { toast->GetComponent<Canvas>()->sortingOrder = 5; }},
      {"a group lets touches through",
       [&] { sheet->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"the group blocks again",
       [&] { sheet->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
      {"the pass-through root blocks",
       [&] { passRoot->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
      {"a canvas woken", [&] { sleeper->SetActive(true); }},
      {"a panel hidden", [&] { turned->SetActive(false); }},
      {"the shell enabled", [&] { shell->GetComponent<Canvas>()->SetEnabled(true); }},
      {"a canvas destroyed this frame", [&] { GameObject::Destroy(sleeper); }},
      {"destroys carried out", [&] { app.Step(); }},
      {"a canvas made this frame",
       [&] {
         Panel("FreshPanel", CanvasRoot("Fresh", nullptr, 1), {-100, 100}, {250, 250});
       }},
      {"an element moved to another canvas", [&] { sheet->SetParent(toast); }},
      {"a canvas turned", [&] { toast->transform().localRotation = 10; }},
      {"a frame later", [&] { app.Step(); }},
  };
  for (const auto& change : changes) {
    change.apply();
    CompareTargets(change.name);
  }
}

// ---------------------------------------------------------------- press and release

// What a press and a release at two places do to a button and a pointer listener: a click needs
// both over the same element, a listener hears the release of a press it took wherever it ends.
TEST(PointerHits, PressAndReleaseReachWhatThePressFound) {
  // The numbers are the expected calls: the button's clicks, then the listener's downs, ups and
  // clicks. The flag comes last with a default, so only the row that destroys the button names it.
  struct Case {
    const char* press;
    const char* release;
    int clicks, downs, ups, listenerClicks;
    bool buttonGoneBeforeRelease = false;
  };
  const std::vector<Case> cases = {
      {"button", "button", 1, 0, 0, 0},       {"button", "nothing", 0, 0, 0, 0},
      {"nothing", "button", 0, 0, 0, 0},      {"listener", "listener", 0, 1, 1, 1},
      {"listener", "nothing", 0, 1, 1, 0},    {"listener", "button", 0, 1, 1, 0},
      {"nothing", "listener", 0, 0, 0, 0},    {"nothing", "nothing", 0, 0, 0, 0},
      {"button", "button", 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    // A new app for each row, so no press or count carries over.
    HeadlessApp app(1);
    GameObject* main = CanvasRoot("Canvas", nullptr, 0);
    GameObject* button = Panel("Button", main, {0, 300}, {200, 100});
    int clicks = 0, downs = 0, ups = 0, listenerClicks = 0;
    button->AddComponent<Button>()->AddListener([&] { ++clicks; });
    GameObject* listening = Panel("Listening", main, {0, -300}, {200, 100});
    auto* listener = listening->AddComponent<PointerListener>();
    listener->onDown = [&](Vec2) { ++downs; };
    listener->onUp = [&](Vec2) { ++ups; };
    listener->onClick = [&](Vec2) { ++listenerClicks; };
    app.Step();
    // Places are in canvas units, the same as the panel positions, and are turned into the screen
    // points that input events carry. The centre is outside both panels, since the button covers y
    // 250 to 350 and the listener -350 to -250.
    auto at = [&](const std::string& where) {
      return app.CanvasToScreen(where == "button"     ? Vec2{0, 300}
                                : where == "listener" ? Vec2{0, -300}
                                                      : Vec2{0, 0});
    };
    const std::string label = std::string(c.press) + " -> " + c.release;
    app.backend().Queue({InputEvent::Kind::Down, at(c.press)});
    // The press is flushed by itself, so the button's state can be checked before the release is
    // queued.
    app.FlushInput();
    EXPECT_EQ(button->GetComponent<Button>()->pressed(), std::string(c.press) == "button") << label;
    if (c.buttonGoneBeforeRelease) {
      GameObject::Destroy(button);
      // The Step carries the destroy out, so the release comes when the pressed button no longer
      // exists and must not count as a click.
      app.Step();
    }
    app.backend().Queue({InputEvent::Kind::Up, at(c.release)});
    app.FlushInput();
    EXPECT_EQ(clicks, c.clicks) << label;
    EXPECT_EQ(downs, c.downs) << label;
    EXPECT_EQ(ups, c.ups) << label;
    EXPECT_EQ(listenerClicks, c.listenerClicks) << label;
    // After the destroy the pointer no longer leads to a live object, so it must not be used in
    // that row.
    if (!c.buttonGoneBeforeRelease) {
      EXPECT_FALSE(button->GetComponent<Button>()->pressed()) << label;
    }
  }
}

}  // namespace
