// The board's vocabulary: enumeration values, piece predicates, kind mappings, the catalogue.

#include <gtest/gtest.h>

#include "board/board_types.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/screen/board_templates.h"
#include "platform/resources.h"

namespace {

// Pins the numbers behind the piece kinds and checks the functions that interpret them. Cookies
// and their column, row and bomb breakers lie in blocks of four per colour from 3 to 26, while the
// X breakers sit apart at 48 to 53. The tests move from these values to colours, predicates and
// the mappings between kinds of one colour, then to the catalogue's paths, and last to the
// templates and art those paths lead to. Only that last test has to register the board's templates
// first.
TEST(Kinds, CookieFamilyValuesFollowTheColourRule) {
  for (int c = 1; c <= 6; ++c) {
    // Colour 2, for example, has its cookie at 7, column breaker at 8, row breaker at 9 and bomb
    // breaker at 10.
    EXPECT_EQ(kinds::Value(kinds::Cookie(c)), 3 + 4 * (c - 1));
    EXPECT_EQ(kinds::Value(kinds::ColumnBreaker(c)), 4 + 4 * (c - 1));
    EXPECT_EQ(kinds::Value(kinds::RowBreaker(c)), 5 + 4 * (c - 1));
    EXPECT_EQ(kinds::Value(kinds::BombBreaker(c)), 6 + 4 * (c - 1));
    // The block of four has no room for a fifth member, so X breakers run one per colour from 48.
    EXPECT_EQ(kinds::Value(kinds::XBreaker(c)), 47 + c);
    EXPECT_EQ(kinds::Value(kinds::Gingerbread(c)), 28 + c);
    // Colours start at 42 because 41 is the random rock candy.
    EXPECT_EQ(kinds::Value(kinds::RockCandy(c)), 41 + c);
    EXPECT_EQ(kinds::Value(kinds::Chocolate(c)), 34 + c);
  }
  EXPECT_EQ(kinds::Value(ITEM_TYPE::COOKIE_6_BOMB_BREAKER), 26);
  EXPECT_EQ(kinds::Value(ITEM_TYPE::MARSHMALLOW), 27);
  EXPECT_EQ(kinds::Value(ITEM_TYPE::ROCK_CANDY_RANDOM), 41);
  EXPECT_EQ(kinds::Value(kinds::Collectible(1)), 54);
  EXPECT_EQ(kinds::Value(kinds::Collectible(20)), 73);
  // A colour outside 1 to 6 gives no kind, instead of running on into 27, which is the
  // marshmallow.
  EXPECT_EQ(kinds::Cookie(7), ITEM_TYPE::NONE);
  // One value from each of the other enumerations shows up an entry inserted or removed ahead of
  // it. Target kinds also appear as plain numbers in level data.
  EXPECT_EQ(static_cast<int>(GAME_STATE::DESTROYING_ITEMS), 5);
  EXPECT_EQ(static_cast<int>(TARGET_TYPE::ROCK_CANDY), 13);
  EXPECT_EQ(static_cast<int>(BREAKER_EFFECT::NONE), 6);
  EXPECT_EQ(static_cast<int>(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 8);
  EXPECT_EQ(static_cast<int>(TILE_TYPE::DARD_TILE), 3);
}

// 0 stands for no colour. The digit in a chocolate's name counts layers and gives none, while a
// collectible returns its own number, so a result can lie above 6.
TEST(Kinds, ColourOfEveryKind) {
  struct Case {
    ITEM_TYPE type;
    int color;
  } cases[] = {
      {ITEM_TYPE::COOKIE_1, 1},           {ITEM_TYPE::COOKIE_4_ROW_BREAKER, 4},
      {ITEM_TYPE::COOKIE_6_X_BREAKER, 6}, {ITEM_TYPE::COOKIE_RAINBOW, 0},
      {ITEM_TYPE::MARSHMALLOW, 0},        {ITEM_TYPE::GINGERBREAD_3, 3},
      {ITEM_TYPE::CHOCOLATE_5_LAYER, 0},  {ITEM_TYPE::ROCK_CANDY_2, 2},
      {ITEM_TYPE::COLLECTIBLE_17, 17},    {ITEM_TYPE::NONE, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kinds::ColorOf(c.type), c.color) << kinds::Value(c.type);
}

// Predicates of every kind, checked against their definitions.
TEST(Kinds, PredicatesClassifyEveryKind) {
  // 73 is the twentieth collectible, the highest value in use here.
  for (int v = 0; v <= 73; ++v) {
    const ITEM_TYPE t = kinds::FromValue(v);
    // The cookie family is two separate ranges: the blocks of four, and the X breakers.
    const bool family = (v >= 3 && v <= 26) || (v >= 48 && v <= 53);
    // Both the range and the remainder are needed. 12 passes as (12 - 4) % 4 is 0, while 28 has
    // the same remainder but lies outside the blocks.
    EXPECT_EQ(Item::IsColumnBreaker(t), v >= 4 && v <= 24 && (v - 4) % 4 == 0) << v;
    EXPECT_EQ(Item::IsRowBreaker(t), v >= 5 && v <= 25 && (v - 5) % 4 == 0) << v;
    EXPECT_EQ(Item::IsBombBreaker(t), v >= 6 && v <= 26 && (v - 6) % 4 == 0) << v;
    EXPECT_EQ(Item::IsXBreaker(t), v >= 48 && v <= 53) << v;
    // A breaker is whatever is left of the family once the plain cookies are taken out.
    EXPECT_EQ(Item::IsBreaker(t), family && !kinds::IsPlainCookie(t)) << v;
    EXPECT_EQ(kinds::IsPlainCookie(t), v >= 3 && v <= 23 && (v - 3) % 4 == 0) << v;
    // Every mapping leaves the cookie family's colour in place and is NONE outside it.
    EXPECT_EQ(Item::GetCookie(t) != ITEM_TYPE::NONE, family) << v;
    // Inside the family each mapping has to give the same colour's member whichever member it
    // starts from, so a row breaker maps to its bomb breaker just as the plain cookie does.
    if (family) {
      const int c = kinds::ColorOf(t);
      EXPECT_EQ(Item::GetCookie(t), kinds::Cookie(c));
      EXPECT_EQ(Item::GetColumnBreaker(t), kinds::ColumnBreaker(c));
      EXPECT_EQ(Item::GetRowBreaker(t), kinds::RowBreaker(c));
      EXPECT_EQ(Item::GetBombBreaker(t), kinds::BombBreaker(c));
      EXPECT_EQ(Item::GetXBreaker(t), kinds::XBreaker(c));
    } else {
      EXPECT_EQ(Item::GetColumnBreaker(t), ITEM_TYPE::NONE) << v;
      EXPECT_EQ(Item::GetRowBreaker(t), ITEM_TYPE::NONE) << v;
      EXPECT_EQ(Item::GetBombBreaker(t), ITEM_TYPE::NONE) << v;
      EXPECT_EQ(Item::GetXBreaker(t), ITEM_TYPE::NONE) << v;
      // The direction is a clear sideways one, so NONE comes from the kind and not from an
      // undecided axis.
      EXPECT_EQ(Item::GetColRowBreaker(t, {1, 0, 0}), ITEM_TYPE::NONE) << v;
    }
  }
}

// The three answers are independent: a rainbow moves but does not match, chocolate can be
// destroyed but does not move, and a collectible moves but does neither of the others.
TEST(Kinds, MatchableAndDestroyableOfAPiece) {
  Item piece;  // not on a board: Movable reads only the kind
  struct Case {
    ITEM_TYPE type;
    bool movable, matchable, destroyable;
  } cases[] = {
      {ITEM_TYPE::COOKIE_2, true, true, true},
      {ITEM_TYPE::COOKIE_2_BOMB_BREAKER, true, true, true},
      {ITEM_TYPE::COOKIE_RAINBOW, true, false, true},
      {ITEM_TYPE::MARSHMALLOW, true, false, true},
      {ITEM_TYPE::GINGERBREAD_4, true, true, true},
      {ITEM_TYPE::CHOCOLATE_1_LAYER, false, false, true},
      {ITEM_TYPE::ROCK_CANDY_6, false, false, true},
      {ITEM_TYPE::COLLECTIBLE_3, true, false, false},
  };
  for (const auto& c : cases) {
    // One piece takes on the kinds in turn, so its answers must come from the current type and not
    // from something kept since it was created.
    piece.type = c.type;
    EXPECT_EQ(piece.Movable(), c.movable) << kinds::Value(c.type);
    EXPECT_EQ(piece.Matchable(), c.matchable) << kinds::Value(c.type);
    EXPECT_EQ(piece.Destroyable(), c.destroyable) << kinds::Value(c.type);
  }
}

TEST(Kinds, ColRowBreakerFollowsTheLongerAxisAndTiesGiveAColumn) {
  const ITEM_TYPE red = ITEM_TYPE::COOKIE_5;
  EXPECT_EQ(Item::GetColRowBreaker(red, {0.96f, 0, 0}), ITEM_TYPE::COOKIE_5_ROW_BREAKER);
  // The sign is ignored and the lengths are compared: 0.96 sideways outweighs 0.2 upward, so the
  // result is a row breaker.
  EXPECT_EQ(Item::GetColRowBreaker(red, {-0.96f, 0.2f, 0}), ITEM_TYPE::COOKIE_5_ROW_BREAKER);
  EXPECT_EQ(Item::GetColRowBreaker(red, {0, -0.96f, 0}), ITEM_TYPE::COOKIE_5_COLUMN_BREAKER);
  // Both lengths are 0.5, and the tie goes to the column.
  EXPECT_EQ(Item::GetColRowBreaker(red, {0.5f, -0.5f, 0}), ITEM_TYPE::COOKIE_5_COLUMN_BREAKER);
  // The starting kind supplies just its colour, so an X breaker of colour 5 becomes that colour's
  // row breaker.
  EXPECT_EQ(Item::GetColRowBreaker(ITEM_TYPE::COOKIE_5_X_BREAKER, {1, 0, 0}),
            ITEM_TYPE::COOKIE_5_ROW_BREAKER);
}

TEST(Catalogue, PathsFollowTheNamingRules) {
  EXPECT_EQ(Configure::Cookie1(), "Prefabs/Cookies/blue");
  EXPECT_EQ(Configure::Cookie6XBreaker(), "Prefabs/Cookies/yellow_x_breaker");
  EXPECT_EQ(Configure::Cookie5BombBreaker(), "Prefabs/Cookies/red_bomb_breaker");
  EXPECT_EQ(Configure::Cookie1ColumnBreaker(), "Prefabs/Cookies/blue_column_breaker");
  EXPECT_EQ(Configure::Gingerbread6(), "Prefabs/Items/gingerbread_6");
  EXPECT_EQ(Configure::Collectible20(), "Prefabs/Items/collectible_20");
  EXPECT_EQ(Configure::YellowCookieExplosion(), "Effects/Cookie Explosion (Yellow)");
  EXPECT_EQ(Configure::BreakerExplosion4(), "Effects/Explosion (Purple)");
  EXPECT_EQ(Configure::ColRowBreaker2(), "Effects/Striped (Green)");
  EXPECT_EQ(Configure::RingExplosion(), "Effects/Moves Ring");
  EXPECT_EQ(Configure::BigColumnBreakerAnimation3(), "StripeAnim/BigStripeAnim3");
  EXPECT_EQ(Configure::StarGold(), Configure::ProgressGoldStar());
  // Ends with a slash because it names a folder; the test below uses it as a prefix to find the
  // border pieces.
  EXPECT_EQ(Configure::TileBorderLeft(), "Prefabs/PlayScene/TileLayer/Left/");
  EXPECT_EQ(Configure::Cake("cake_3_2"), "Cakes/cake_3_2");
  EXPECT_EQ(Configure::Level10BeginStep1(), "Prefabs/PlayScene/Help/Level10BeginStep1");
  EXPECT_EQ(Configure::ItemTemplate(ITEM_TYPE::CHOCOLATE_3_LAYER), "Prefabs/Items/chocolate_3");
  // The random kinds have no template of their own, and the lookup answers with an empty path.
  EXPECT_EQ(Configure::ItemTemplate(ITEM_TYPE::COOKIE_RAMDOM), "");
  EXPECT_EQ(Configure::ItemTemplate(ITEM_TYPE::GINGERBREAD_RANDOM), "");
}

TEST(Catalogue, EveryPathHasATemplateAndArt) {
  // Has to come before the lookups, which ask for registered templates.
  RegisterBoardTemplates();
  for (const std::string& path : Configure::CataloguePaths()) {
    EXPECT_TRUE(platform::Resources::HasTemplate(path)) << path;
    if (path == Configure::NodePrefab()) continue;  // a cell draws nothing itself
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    const bool effect = path.rfind("Effects/", 0) == 0 || path.rfind("StripeAnim/", 0) == 0;
    // Effects are stored as frames, so their first frame is looked up: "Effects/Moves Ring"
    // becomes "Effects/Moves Ring/frame_00". Other paths name their picture directly.
    const std::string art = effect ? path + "/frame_00" : path;
    EXPECT_TRUE(platform::Resources::SpriteFile(art).has_value()) << art;
  }
  for (const std::string& folder : {Configure::TileBorderTop(), Configure::TileBorderBottom(),
                                    Configure::TileBorderLeft(), Configure::TileBorderRight()}) {
    int borders = 0;
    for (const std::string& path : platform::Resources::TemplatePaths()) {
      if (path.rfind(folder, 0) == 0) {
        ++borders;
        EXPECT_TRUE(platform::Resources::SpriteFile(path).has_value()) << path;
      }
    }
    // The loop above checks only borders that are registered, so a missing one shows up here, in
    // the count of nine for each side.
    EXPECT_EQ(borders, 9) << folder;
  }
}

}  // namespace
