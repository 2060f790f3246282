// Sprite masks: masked sprites carry the mask rectangles they overlap (drawn only inside them by
// the SDL drawer), leave the frame when they overlap none, and the masks' union is kept as
// disjoint rectangles.

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/sprite.h"

using namespace platform;

namespace {

TEST(DisjointUnion, MergesTouchingCellsAndKeepsShapes) {
  struct Case {
    const char* what;
    std::vector<ClipRect> in;
    std::vector<ClipRect> out;
  };
  // Rectangles are x, y, width, height, and the results are compared in order. In the L, the
  // second row's cells join into one 20 wide; the 10 wide cell of the first row stays apart, as
  // the two together are no rectangle. The overlapping pair covers 0 to 10 and 5 to 15, so it
  // becomes one 15 wide.
  const Case cases[] = {
      {"a row of two cells", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"a two by two block",
       {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10}},
       {{0, 0, 20, 20}}},
      {"an L",
       {{0, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10}},
       {{0, 0, 10, 10}, {0, 10, 20, 10}}},
      {"a hole between two cells",
       {{0, 0, 10, 10}, {20, 0, 10, 10}},
       {{0, 0, 10, 10}, {20, 0, 10, 10}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 0, 10, 10}}, {{0, 0, 15, 10}}},
      {"empty ones dropped", {{0, 0, 0, 10}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DisjointUnion(c.in), c.out) << c.what;
}

class MaskedSprites : public ::testing::Test {
 protected:
  MaskedSprites() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* mask = GameObject::Create("Mask");
    // Left at the origin, the mask covers -1 to 1 on both axes.
    mask->AddComponent<SpriteMask>()->size = {2, 2};
  }
  SpriteRenderer* Piece(Vec3 at, bool masked = true) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform().SetPosition(at);
    auto* renderer = piece->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite("Prefabs/Cookies/blue");
    if (masked) renderer->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    return renderer;
  }
  static std::vector<DrawCommand> Pieces() {
    std::vector<DrawCommand> out;
    // Keeps only the pieces' commands, so whatever else is in the frame doesn't affect the counts.
    for (auto& command : BuildDrawList(720, 1280)) {
      if (command.sprite == "Prefabs/Cookies/blue") out.push_back(command);
    }
    return out;
  }
  // As a member it exists before the constructor's body creates objects in it, and each test gets
  // a new one.
  HeadlessApp app;
};

TEST_F(MaskedSprites, AreCutToTheMasksTheyOverlapAndLeftOutOutsideThem) {
  Piece({1, 0, 0});  // half over the mask
  auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_EQ(pieces[0].clip.size(), 1u);
  const float ppu = Camera::main()->PixelsPerUnit();
  // The clip is the mask's whole rectangle, 2 units wide, not just the part the piece overlaps.
  // The origin is at the middle of the 720 pixel frame, x = 360, so the mask's right edge lies one
  // unit further, at 360 + ppu.
  EXPECT_NEAR(pieces[0].clip[0].width, 2 * ppu, 0.01);
  EXPECT_NEAR(pieces[0].clip[0].x + pieces[0].clip[0].width, 360 + ppu, 0.01);

  GameObject::Find("Piece")->transform().SetPosition({0, 5, 0});  // above the mask
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(MaskedSprites, UnmaskedAndOnTopSpritesAreDrawnWhole) {
  // Both pieces stand where the test above shows a masked one to be left out. The first has no
  // mask interaction; the second has it, but onTopUI overrides it. An empty clip means uncut, not
  // hidden.
  Piece({0, 5, 0}, /*masked=*/false);
  Piece({0, 5, 0})->onTopUI = true;
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[0].clip.empty());
  EXPECT_TRUE(pieces[1].clip.empty());
}

}  // namespace
