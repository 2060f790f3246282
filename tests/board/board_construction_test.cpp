// Board construction: geometry, cells and layers, borders, boxes, the start freed of lines, the
// target popup sequence, begin boosters and levels that cannot be built.

#include <gtest/gtest.h>

#include <set>

#include "board/cage.h"
#include "board/item.h"
#include "board/tile.h"
#include "board/waffle.h"
#include "board_harness.h"
#include "map/popup.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/game_data.h"

namespace {

using platform::GameObject;
using platform::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Direct children only, in sibling order, so comparing the result with a list checks both which
// objects exist and how they are layered.
std::vector<std::string> ChildNames(GameObject* object) {
  std::vector<std::string> names;
  for (const auto& child : object->children()) names.push_back(child->name());
  return names;
}

// Each comparison adds 0 or 1. Grandchildren are not searched, so a borders-or-mask object deeper
// down would not count.
int CountNamed(GameObject* object, const std::string& name) {
  int count = 0;
  for (const auto& child : object->children()) count += child->name() == name;
  return count;
}

// Every line of three or more on the board (row and column runs, as GetMatches sees them).
size_t LinesOnBoard(const Board& board) {
  // The result counts cells in lines rather than lines, since GetMatches gives one list per
  // matched cell: a lone row of three yields 3. Zero still means that the board has no line.
  return board.GetMatches(FIND_DIRECTION::NONE, 3).size();
}

// Singletons are process-wide, so each test keeps one harness alive at a time.
TEST(BoardGeometry, SlotsOfASingleRow) {
  BoardHarness single;
  ASSERT_TRUE(single.LoadFixture("single_row"));
  // Column 1 lies at x 0, so the columns are centred on the board; column 0 is one cell size to
  // its left. The row sits at y -1, not 0.
  ExpectNear(single.board()->NodeLocalPosition(0, 1), {0, -1, 0});
  ExpectNear(single.board()->NodeLocalPosition(0, 0), {-Board::NodeSize(), -1, 0});
  EXPECT_FLOAT_EQ(Board::NodeSize(), 0.96f);
}

TEST(BoardGeometry, SlotsOfANineByNineBoard) {
  BoardHarness grid;
  ASSERT_TRUE(grid.LoadFixture("grid_9x9"));
  Board* board = grid.board();
  // Four cells from the centre is 4 * 0.96 = 3.84. With the centre at y -1, the top row is at 3.84
  // - 1 = 2.84 and the bottom row at -3.84 - 1 = -4.84.
  ExpectNear(board->NodeLocalPosition(0, 0), {-3.84f, 2.84f, 0});
  ExpectNear(board->NodeLocalPosition(8, 8), {3.84f, -4.84f, 0});
  ExpectNear(board->firstNodePosition, {-3.84f, 2.84f, 0});
  // Row-major order: 2 * 9 + 3 = 21.
  EXPECT_EQ(board->NodeOrder(2, 3), 21);
  EXPECT_EQ(board->GetNode(-1, 0), nullptr);
  // Column 9 must give null instead of wrapping: as a flat order, 0 * 9 + 9 would be cell (1,0).
  EXPECT_EQ(board->GetNode(0, 9), nullptr);
  EXPECT_EQ(board->GetNode(9, 0), nullptr);
  EXPECT_EQ(board->GetNode(2, 3)->OrderOnBoard(), 21);
}

TEST(BoardConstruction, EveryCellHasItsObjectTileMaskAndPiece) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("grid_9x9"));
  Board* board = harness.board();
  // Fatal, because the loops below count on nine full rows.
  ASSERT_EQ(board->nodes.size(), 81u);
  EXPECT_EQ(board->gameObject()->name(), "Board");
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      Node* cell = harness.node(i, j);
      ASSERT_NE(cell, nullptr);
      GameObject* object = cell->gameObject();
      EXPECT_EQ(object->name(), "Node " + std::to_string(j + 9 * i));
      EXPECT_EQ(object->parent(), board->gameObject());
      // Cell objects all stay at the board's origin. The slot offset is carried by the tile and
      // the piece, so adding it to the cell as well would shift them twice.
      ExpectNear(object->transform().localPosition, {0, 0, 0});
      EXPECT_EQ(cell->board.get(), board);
      EXPECT_EQ(cell->i, i);
      EXPECT_EQ(cell->j, j);
      ASSERT_TRUE(cell->tile);
      // Checkerboard by the parity of row plus column: (0,0) is light, (0,1) and (1,0) are the
      // other type.
      EXPECT_EQ(cell->tile->type, (i + j) % 2 == 0 ? TILE_TYPE::LIGHT_TILE : TILE_TYPE::DARD_TILE);
      EXPECT_EQ(cell->tile->gameObject()->name(), "Tile");
      ExpectNear(cell->tile->transform().localPosition, board->NodeLocalPosition(i, j));
      ASSERT_TRUE(cell->item);
      Item* piece = cell->item.get();
      EXPECT_EQ(piece->gameObject()->name(), "Item");
      EXPECT_EQ(piece->gameObject()->parent(), object);
      EXPECT_EQ(piece->node.get(), cell);
      EXPECT_EQ(piece->board.get(), board);
      EXPECT_TRUE(piece->IsCookie());
      // Colour and type are separate fields that have to agree, since matching goes by colour.
      EXPECT_EQ(piece->color, kinds::ColorOf(piece->type));
      EXPECT_TRUE(piece->nextSound);
      EXPECT_FALSE(piece->drag || piece->destroying || piece->dropping || piece->changing);
      EXPECT_EQ(piece->next, ITEM_TYPE::NONE);
      EXPECT_EQ(piece->effect, BREAKER_EFFECT::NORMAL);
      EXPECT_TRUE(piece->dropPath.empty());
      ExpectNear(piece->transform().localPosition, board->NodeLocalPosition(i, j));
      EXPECT_EQ(CountNamed(object, "Mask"), 1);
      // The piece already has a definite cookie type here, yet its origin is still reported as the
      // random kind that the level asked for.
      EXPECT_EQ(piece->OriginCookieType(), ITEM_TYPE::COOKIE_RAMDOM);
    }
  }
  EXPECT_EQ(LinesOnBoard(*board), 0u);
}

TEST(BoardConstruction, HolesAndMissingCells) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("holes"));
  // No cell: a cell object and a none tile, nothing else.
  Node* none = harness.node(0, 0);
  // A missing cell still has a node, so code that walks the board must look at the tile type; a
  // null check does not reveal the gap.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->tile->type, TILE_TYPE::NONE);
  // Comparing the whole child list also proves that there is no item, mask or cage.
  EXPECT_EQ(ChildNames(none->gameObject()), (std::vector<std::string>{"Tile"}));
  EXPECT_EQ(none->tile->gameObject()->children().size(), 0u);
  // A hole the item layer puts a cookie in: still no piece, no mask, no borders.
  Node* hole = harness.node(1, 1);
  EXPECT_EQ(hole->tile->type, TILE_TYPE::PASS_THROUGH);
  // Index 4 is 1 * 3 + 1 on this board three cells wide. The loaded data keeps its cookie, and it
  // is the tile type that stops the piece from being made.
  EXPECT_EQ(harness.loader()->itemLayerData[4], ITEM_TYPE::COOKIE_1);
  EXPECT_FALSE(hole->item);
  EXPECT_EQ(ChildNames(hole->gameObject()), (std::vector<std::string>{"Tile"}));
  EXPECT_EQ(hole->tile->gameObject()->children().size(), 0u);
  // This is what separates a hole from a missing cell: neither holds a piece, but pieces may pass
  // through the hole.
  EXPECT_FALSE(hole->CanStoreItem());
  EXPECT_TRUE(hole->CanGoThrough());
  EXPECT_FALSE(none->CanGoThrough());
  // Tiled neighbours treat both as open sides.
  EXPECT_EQ(harness.node(0, 1)->tile->BorderName(SWAP_DIRECTION::LEFT),
            "left_top_corner_bottom_bevel");
  EXPECT_EQ(harness.node(0, 1)->tile->BorderName(SWAP_DIRECTION::BOTTOM),
            "bottom_left_bevel_right_bevel");
  const auto items = harness.board()->GetListItems();
  // Empty cells keep their place as null entries, so an index in this list equals the cell's order
  // on the board. Callers must test an entry before using it.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_FALSE(items[0]);
  EXPECT_FALSE(items[4]);
  EXPECT_TRUE(items[8]);
}

TEST(BoardConstruction, BorderNamesAndPlaces) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("plus"));
  // Each case lists the full set of borders for one tile. For (1,0) the top side is open: nothing
  // lies to the left, which gives a left corner, while tile (0,1) touches diagonally on the right,
  // which gives a right bevel. The centre is enclosed on four sides and has none.
  struct Case {
    int i, j;
    std::set<std::string> borders;
  } cases[] = {
      {0,
       1,
       {"top_left_corner_right_corner", "left_top_corner_bottom_bevel",
        "right_top_corner_bottom_bevel"}},
      {1,
       0,
       {"top_left_corner_right_bevel", "bottom_left_corner_right_bevel",
        "left_top_corner_bottom_corner"}},
      {1, 1, {}},
      {2,
       1,
       {"bottom_left_corner_right_corner", "left_top_bevel_bottom_corner",
        "right_top_bevel_bottom_corner"}},
  };
  for (const auto& c : cases) {
    Tile* tile = harness.node(c.i, c.j)->tile.get();
    // A set, so the order in which the borders were created does not matter.
    std::set<std::string> names;
    for (const auto& child : tile->gameObject()->children()) {
      names.insert(child->name());
      const std::string& name = child->name();
      // The difference of two world positions removes the offsets of the board and its parents.
      const Vec3 offset = child->transform().position() - tile->transform().position();
      const float b = tile->borderPosition;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The first word names the side and with it the direction of the offset; the last branch
      // takes the right side.
      const Vec3 expected = name.rfind("top_", 0) == 0      ? Vec3{0, b, 0}
                            : name.rfind("bottom_", 0) == 0 ? Vec3{0, -b, 0}
                            : name.rfind("left_", 0) == 0   ? Vec3{-b, 0, 0}
                                                            : Vec3{b, 0, 0};
      ExpectNear(offset, expected);
    }
    EXPECT_EQ(names, c.borders) << c.i << "," << c.j;
  }
}

TEST(BoardConstruction, StraightAndCornerBordersOfAFullGrid) {
  BoardHarness grid;
  ASSERT_TRUE(grid.LoadFixture("grid_9x9"));
  // After the side come the two ends of the edge. A repeated side word means that the border runs
  // straight on, and "corner" that it turns: (0,0) turns at the left end of its top edge and runs
  // on at the other. An enclosed side gives an empty name.
  EXPECT_EQ(grid.node(0, 4)->tile->BorderName(SWAP_DIRECTION::TOP), "top_top_top");
  EXPECT_EQ(grid.node(0, 0)->tile->BorderName(SWAP_DIRECTION::TOP), "top_left_corner_top");
  EXPECT_EQ(grid.node(8, 8)->tile->BorderName(SWAP_DIRECTION::RIGHT), "right_right_bottom_corner");
  EXPECT_EQ(grid.node(4, 4)->tile->BorderName(SWAP_DIRECTION::TOP), "");
  EXPECT_FLOAT_EQ(grid.node(0, 0)->tile->borderPosition, 0.55f);
}

TEST(BoardConstruction, WafflesCagesAndACagedPiece) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("overlays"));
  // Indexed by column, so the three waffles of row 0 must come out in rising order of type.
  const WAFFLE_TYPE expected[] = {WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::WAFFLE_2,
                                  WAFFLE_TYPE::WAFFLE_3};
  for (int j = 0; j < 3; ++j) {
    Node* cell = harness.node(0, j);
    ASSERT_TRUE(cell->waffle);
    EXPECT_EQ(cell->waffle->type, expected[j]);
    EXPECT_EQ(cell->waffle->node.get(), cell);
    EXPECT_EQ(cell->waffle->gameObject()->name(), "Waffle");
    ExpectNear(cell->waffle->transform().localPosition, cell->SlotPosition());
  }
  EXPECT_FALSE(harness.node(1, 0)->waffle);
  Node* caged = harness.node(1, 1);
  ASSERT_TRUE(caged->cage);
  EXPECT_EQ(caged->cage->type, CAGE_TYPE::CAGE_1);
  EXPECT_EQ(caged->cage->gameObject()->name(), "Cage");
  ExpectNear(caged->cage->transform().localPosition, caged->SlotPosition());
  // The fixed blue cookie under the cage: held in place, still matches.
  ASSERT_TRUE(caged->item);
  EXPECT_EQ(caged->item->type, ITEM_TYPE::COOKIE_1);
  // A cage blocks movement but not matching, so the piece can still be part of a line where it
  // stands. The waffle at (0,1), by contrast, leaves its piece movable.
  EXPECT_FALSE(caged->item->Movable());
  EXPECT_TRUE(caged->item->Matchable());
  EXPECT_TRUE(harness.node(0, 1)->item->Movable());
  // Layer order under the cell: tile, waffle, piece, mask, cage.
  EXPECT_EQ(ChildNames(caged->gameObject()),
            (std::vector<std::string>{"Tile", "Item", "Mask", "Cage"}));
}

TEST(BoardConstruction, NewPiecesAppearOnlyBelowAnOpenColumn) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("blockers"));
  // One answer per column, used for rows 1 and 2 alike. Column 0 can make a piece in its top cell
  // but not beneath it; column 5 is the reverse, with a top cell that makes none while the cells
  // below it do.
  const bool expected[] = {false, false, false, true, false, true, true};
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(harness.node(1, j)->CanGenerateNewItem(), expected[j]) << "column " << j;
    EXPECT_EQ(harness.node(2, j)->CanGenerateNewItem(), expected[j]) << "column " << j;
  }
  EXPECT_TRUE(harness.node(0, 0)->CanGenerateNewItem());
  EXPECT_FALSE(harness.node(0, 4)->CanGenerateNewItem());
  EXPECT_FALSE(harness.node(0, 5)->CanGenerateNewItem());
}

TEST(BoardConstruction, CollectionBoxes) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("boxes"));
  // Column markers 0 (hole at the bottom) and 9 (off the board) get none; 1 and 2 do. Cell
  // markers 3 and 11 get one whatever their tile.
  const std::pair<int, int> boxed[] = {{2, 1}, {2, 2}, {0, 3}, {2, 3}};
  // The total covers all twelve cells. Together with exactly one box at each of the four listed
  // cells, it proves that no other cell has one. Cell marker 11 is 2 * 4 + 3, so (2,3).
  int total = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) total += CountNamed(harness.node(i, j)->gameObject(), "Box");
  }
  EXPECT_EQ(total, 4);
  for (const auto& [i, j] : boxed) {
    Node* cell = harness.node(i, j);
    ASSERT_EQ(CountNamed(cell->gameObject(), "Box"), 1) << i << "," << j;
    GameObject* box = &cell->gameObject()->transform().Find("Box")->gameObject();
    // The box hangs 0.76 below the centre of the slot, measured in the cell's own space.
    ExpectNear(box->transform().localPosition, cell->SlotPosition() + Vec3{0, -0.76f, 0});
  }
}

TEST(BoardConstruction, NoBoxesWithoutACollectibleTarget) {
  BoardHarness noTarget;
  // Every cell is checked, so a box created from a marker alone, without the target, would show up
  // wherever it was placed.
  ASSERT_TRUE(noTarget.LoadFixture("boxes_no_target"));
  for (const auto& cell : noTarget.board()->nodes) {
    EXPECT_EQ(CountNamed(cell->gameObject(), "Box"), 0);
  }
}

TEST(BoardConstruction, OnlyRandomCookiesAreRecoloured) {
  // Colours are drawn at random, so one lucky seed would prove little. The harness lives inside
  // the loop, so each one is gone before the next is built.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    BoardHarness harness(seed);
    ASSERT_TRUE(harness.LoadFixture("fixed_pieces"));
    Board* board = harness.board();
    ASSERT_TRUE(board->constructionError().empty()) << board->constructionError();
    for (int j : {0, 1, 3, 4}) EXPECT_EQ(harness.node(0, j)->item->type, ITEM_TYPE::COOKIE_1);
    // The piece between two pairs of colour 1 is the random one. Colour 1 here would join all five
    // into a line, and since the fixed four may not change, this piece has to give way.
    EXPECT_NE(harness.node(0, 2)->item->color, 1) << "seed " << seed;
    for (int j : {0, 2, 4}) EXPECT_EQ(harness.node(2, j)->item->type, ITEM_TYPE::COOKIE_2);
    for (int j : {1, 3}) EXPECT_EQ(harness.node(4, j)->item->type, ITEM_TYPE::GINGERBREAD_1);
    EXPECT_EQ(LinesOnBoard(*board), 0u) << "seed " << seed;
  }
}

TEST(BoardConstruction, RecolouringAvoidsTheExcludedColourWhenEveryColourIsTaken) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("grid_9x9"));
  Node* cell = harness.node(4, 4);
  // Neighbours above, left and right take colours 1, 2 and 3; colour 4 is excluded.
  const int around[][3] = {{3, 4, 1}, {4, 3, 2}, {4, 5, 3}};
  // Sets the colour without touching the type, which is enough because the choice looks at the
  // neighbours' colours.
  for (const auto& a : around) harness.node(a[0], a[1])->item->color = a[2];
  // No colour is both unused and allowed here, so the choice has to fall back to a neighbour's
  // colour, 1 to 3, and still never return 4. Repeating it many times makes a stray 4 likely to
  // appear.
  for (int k = 0; k < 200; ++k) {
    cell->item->GenerateColor(4);
    EXPECT_NE(cell->item->color, 4);
    EXPECT_GE(cell->item->color, 1);
    EXPECT_LE(cell->item->color, 4);
    // Recolouring must change type and colour together, or the sprite kind and the matching would
    // disagree.
    EXPECT_EQ(cell->item->type, kinds::Cookie(cell->item->color));
  }
  // With a free colour the choice avoids the neighbours (the bottom one is not consulted).
  harness.node(4, 5)->item->color = 2;
  // The neighbours now hold 1, 2 and 2 and colour 4 is excluded, which leaves 3 as the single
  // possible result on each draw.
  for (int k = 0; k < 50; ++k) {
    cell->item->GenerateColor(4);
    EXPECT_EQ(cell->item->color, 3);
  }
}

TEST(BoardMatches, RowsBeforeColumnsAndTheWalkOrder) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("grid_9x9"));
  Board* board = harness.board();
  // Values from 100 to 180, all different, clear the board of lines, so that the cross of colour 7
  // set below is the only source of matches.
  int unique = 100;
  for (const auto& cell : board->nodes) cell->item->color = unique++;
  // A row of three through (4,4) and a column of three through it: a cross.
  for (auto [i, j] : {std::pair{4, 3}, {4, 4}, {4, 5}, {3, 4}, {5, 4}}) {
    harness.node(i, j)->item->color = 7;
  }
  // With no direction given, the row is tried first and returned alone if it is long enough. The
  // column is not merged in: the cross has five pieces, but the list has three.
  auto atCentre = harness.node(4, 4)->FindMatches(FIND_DIRECTION::NONE, 3);
  ASSERT_EQ(atCentre.size(), 3u);
  // The walk starts with the cell's own piece, then goes left, then right.
  EXPECT_EQ(atCentre[0].get(), harness.node(4, 4)->item.get());
  EXPECT_EQ(atCentre[1].get(), harness.node(4, 3)->item.get());
  EXPECT_EQ(atCentre[2].get(), harness.node(4, 5)->item.get());
  auto column = harness.node(4, 4)->FindMatches(FIND_DIRECTION::COLUMN, 3);
  ASSERT_EQ(column.size(), 3u);
  // In a column the piece above comes before the one below.
  EXPECT_EQ(column[1].get(), harness.node(3, 4)->item.get());
  // This cell has no row of three, so the search goes on to its column; asked for rows alone, it
  // finds nothing.
  EXPECT_EQ(harness.node(3, 4)->FindMatches(FIND_DIRECTION::NONE, 3).size(), 3u);
  EXPECT_TRUE(harness.node(3, 4)->FindMatches(FIND_DIRECTION::ROW, 3).empty());
  // One list per cell of a run: 3 of the row and the two column ends.
  EXPECT_EQ(board->GetMatches(FIND_DIRECTION::NONE, 3).size(), 5u);
  // The two column ends drop out, leaving one list for each of the three row cells.
  EXPECT_EQ(board->GetMatches(FIND_DIRECTION::ROW, 3).size(), 3u);
  // A piece being destroyed or not matchable breaks the run.
  harness.node(4, 5)->item->destroying = true;
  // Without (4,5) just two pieces of the row are left, below the minimum of three.
  EXPECT_TRUE(harness.node(4, 3)->FindMatches(FIND_DIRECTION::ROW, 3).empty());
  harness.node(4, 5)->item->destroying = false;
  // The colour stays 7, so a gingerbread piece still links its two neighbours.
  harness.node(4, 4)->item->type = ITEM_TYPE::GINGERBREAD_1;  // matches by colour
  EXPECT_EQ(harness.node(4, 3)->FindMatches(FIND_DIRECTION::ROW, 3).size(), 3u);
  // The colour is still 7 here as well, so the type alone breaks the run, and the rainbow starts
  // no match of its own in either direction.
  harness.node(4, 4)->item->type = ITEM_TYPE::COOKIE_RAINBOW;
  EXPECT_TRUE(harness.node(4, 3)->FindMatches(FIND_DIRECTION::ROW, 3).empty());
  EXPECT_TRUE(harness.node(4, 4)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST(BoardStart, TargetPopupSequence) {
  BoardHarness harness;
  ASSERT_TRUE(harness.LoadFixture("grid_9x9"));
  Board* board = harness.board();
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board->moveLeft, 10);
  // Advances add up: nothing is shown at 0.4 s, and the popup exists by 0.6 s.
  harness.app().Advance(0.4);
  EXPECT_EQ(GameObject::Find("TargetPopup(Clone)"), nullptr);
  harness.app().Advance(0.2);
  GameObject* popup = GameObject::Find("TargetPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(popup->parent(), canvas);
  GameObject* background = GameObject::Find("PopupBackground");
  ASSERT_NE(background, nullptr);
  // The background is the sibling directly before the popup, with nothing between them.
  EXPECT_EQ(background->transform().GetSiblingIndex() + 1, popup->transform().GetSiblingIndex());
  EXPECT_TRUE(harness.app().SoundPlayed("UIPopupTarget"));
  harness.app().Advance(1.0);  // 1.6 s: closing
  ASSERT_NE(GameObject::Find("TargetPopup(Clone)"), nullptr);
  EXPECT_TRUE(GameObject::Find("TargetPopup(Clone)")->GetComponent<Popup>()->closing());
  // The board stays locked while the popup closes; swaps are accepted only after the state
  // changes.
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
  EXPECT_TRUE(harness.RunUntilPlayable(0.6));
  harness.app().Step(2);
  EXPECT_EQ(GameObject::Find("TargetPopup(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("PopupBackground"), nullptr);
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
  // No booster was selected, so the popup for extra moves must stay away.
  EXPECT_EQ(GameObject::Find("Plus5MovesPopup(Clone)"), nullptr);
}

TEST(BoardStart, BeginBoostersAddMovesAndPlaceARainbowAndABomb) {
  BoardHarness harness;
  // Stock and selections have to be in place before the level loads, because building the board is
  // what spends them.
  GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
  data->SaveBeginFiveMoves(2);
  data->SaveBeginRainbow(1);
  data->SaveBeginBombBreaker(0);  // selected without stock: spent to 0, not below
  Configure* configure = harness.configure();
  configure->beginFiveMoves = configure->beginRainbow = configure->beginBombBreaker = true;
  ASSERT_TRUE(harness.LoadFixture("grid_9x9"));
  Board* board = harness.board();
  EXPECT_EQ(board->moveLeft, 10 + configure->plusMoves);
  // The rainbow and bomb selections are cleared as soon as the pieces are placed. The one for
  // extra moves stays set until the board is playable, when its popup is shown.
  EXPECT_FALSE(configure->beginRainbow);
  EXPECT_FALSE(configure->beginBombBreaker);
  // One unit is spent per selected booster: 2 becomes 1 and 1 becomes 0, while an empty stock
  // stays at 0.
  EXPECT_EQ(data->GetBeginFiveMoves(), 1);
  EXPECT_EQ(data->GetBeginRainbow(), 0);
  EXPECT_EQ(data->GetBeginBombBreaker(), 0);
  int rainbows = 0, bombs = 0;
  for (const auto& piece : board->GetListItems()) {
    // Every cell of this fixture holds a piece, so the entries need no null test.
    rainbows += piece->type == ITEM_TYPE::COOKIE_RAINBOW;
    bombs += Item::IsBombBreaker(piece->type);
  }
  EXPECT_EQ(rainbows, 1);
  EXPECT_EQ(bombs, 1);
  // Turning two cookies into boosters must not leave a line behind either.
  EXPECT_EQ(LinesOnBoard(*board), 0u);
  ASSERT_TRUE(harness.RunUntilPlayable());
  harness.app().Step();
  EXPECT_FALSE(configure->beginFiveMoves);
  EXPECT_NE(GameObject::Find("Plus5MovesPopup(Clone)"), nullptr);
  harness.app().Advance(1.6);
  EXPECT_EQ(GameObject::Find("Plus5MovesPopup(Clone)"), nullptr);
}

TEST(BoardStart, PlayingAnotherLevelRestartsTheFailedAttempts) {
  BoardHarness harness;
  GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
  // The stored attempts belong to the level after the one played here, so the count of 2 must drop
  // to 0.
  platform::EnginePrefs::SetInt("TrysL", data->openedLevel + 1);
  platform::EnginePrefs::SetInt("TrysN", 2);
  ASSERT_TRUE(harness.LoadFixture("single_row", data->openedLevel));
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 0);
}

TEST(BoardStart, ReplayingTheCountedLevelKeepsTheFailedAttempts) {
  BoardHarness same;
  GameData* again = GameObject::Create("GameData")->AddComponent<GameData>();
  // Here the stored level and the played one are the same, so the count of 2 has to survive the
  // load.
  platform::EnginePrefs::SetInt("TrysL", again->openedLevel);
  platform::EnginePrefs::SetInt("TrysN", 2);
  ASSERT_TRUE(same.LoadFixture("single_row", again->openedLevel));
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 2);
}

TEST(BoardStart, ALevelThatCannotBeFreedOfLinesShowsThatItCouldNotBeLoaded) {
  BoardHarness harness;
  // The file itself is accepted; the failure comes later, when the board tries to recolour its
  // pieces.
  ASSERT_TRUE(harness.LoadFixture("one_colour"));
  Board* board = harness.board();
  EXPECT_NE(board->constructionError().find("cannot be coloured without a line"), std::string::npos)
      << board->constructionError();
  harness.app().Step();
  EXPECT_TRUE(board->nodes.empty());
  EXPECT_EQ(GameObject::Find("Node 0"), nullptr);
  GameObject* label = GameObject::Find("LevelErrorLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<platform::Text>()->text, "Level could not be loaded");
  // Three seconds is longer than the whole opening sequence of a normal level, so a board that is
  // still preparing now is not about to start.
  harness.app().Advance(3);
  EXPECT_EQ(board->state, GAME_STATE::PREPARING_LEVEL);
}

TEST(BoardStart, ARefusedLevelFileShowsThatItCouldNotBeLoaded) {
  BoardHarness harness;
  // Unlike the level of one colour, this file is refused by the loader, so the load itself reports
  // failure. The board exists all the same and carries the reason, including the file name.
  EXPECT_FALSE(harness.LoadFixture("fixed_line", 3));
  Board* board = harness.board();
  EXPECT_NE(board->constructionError().find("fixed_line.json: pieces placed by the file form a "
                                            "line of three blue"),
            std::string::npos)
      << board->constructionError();
  EXPECT_TRUE(board->nodes.empty());
  EXPECT_NE(GameObject::Find("LevelErrorLabel"), nullptr);
}

TEST(BoardStart, WithoutAChosenLevelTheStartUpLevelIsPlayed) {
  BoardHarness harness;
  // Opens the scene without choosing a level, so the loader falls back to its own default, 192.
  harness.OpenScene();
  EXPECT_EQ(harness.loader()->level, 192);
  ASSERT_TRUE(harness.board()->constructionError().empty());
  EXPECT_EQ(harness.board()->nodes.size(), 81u);
}

TEST(ShippedLevels, EveryLevelLoadsAndStartsWithoutALine) {
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 192}) {
    // Three seeds for each of the eleven levels give 33 separate starts, each with a new harness.
    // The messages name the level, and for lines the seed too, so that a failure can be repeated.
    for (uint64_t seed : {1, 2, 3}) {
      BoardHarness harness(seed);
      ASSERT_TRUE(harness.LoadLevel(level)) << level << ": " << harness.loader()->loadError();
      Board* board = harness.board();
      ASSERT_TRUE(board->constructionError().empty())
          << level << ": " << board->constructionError();
      EXPECT_EQ(LinesOnBoard(*board), 0u) << "level " << level << " seed " << seed;
      // A board without lines is not enough: the opening sequence must also reach the state where
      // the player can swap.
      EXPECT_TRUE(harness.RunUntilPlayable()) << level;
    }
  }
}

}  // namespace

namespace {

// Flattens the board to numbers in cell order. An empty cell becomes 0 instead of being skipped,
// so pieces keep their index and two boards can be compared position by position.
std::vector<int> ItemKinds(const Board& board) {
  std::vector<int> kinds;
  for (const auto& piece : board.GetListItems()) {
    kinds.push_back(piece ? static_cast<int>(piece->type) : 0);
  }
  return kinds;
}

// The start-up level as Tiled 1.8.2 saves it (tiles and properties as lists) builds the same
// board as the shipped file.
TEST(ShippedLevels, ALevelSavedByTiledBuildsTheSameBoard) {
  std::vector<int> shipped, saved;
  {
    // Both harnesses use seed 11, so random pieces are drawn alike and a difference can only come
    // from the level file. The inner scope ends the first harness before the second begins.
    BoardHarness harness(11);
    ASSERT_TRUE(harness.LoadLevel(192));
    shipped = ItemKinds(*harness.board());
  }
  {
    BoardHarness harness(11);
    ASSERT_TRUE(harness.LoadFixture("tiled_saved_192", 192)) << harness.loader()->loadError();
    saved = ItemKinds(*harness.board());
    // The text and target type are read from properties, which this file stores as a list, so they
    // check that form of the data apart from the pieces.
    EXPECT_EQ(harness.loader()->targetText, "Try everything");
    EXPECT_EQ(harness.loader()->target4Type, TARGET_TYPE::MARSHMALLOW);
  }
  EXPECT_EQ(saved, shipped);
  // Guards against two empty lists passing as equal.
  EXPECT_EQ(saved.size(), 81u);
}

}  // namespace
