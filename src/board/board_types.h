#pragma once
// The board's vocabulary: every enumeration of pieces, cells, overlays, states, boosters, effects,
// targets and directions, with the values level files and saved data use, and the pure rules that
// map a piece kind to its colour and family.
//
// Colours: 1 blue, 2 green, 3 orange, 4 purple, 5 red, 6 yellow; 0 is no colour. Collectibles use
// their own number 1-20 as colour.

#include <cstdint>
#include <string_view>

// Piece kinds. COOKIE_RAMDOM, GINGERBREAD_RANDOM and ROCK_CANDY_RANDOM are requests (level files,
// piece creation); no piece on the board keeps them.
enum class ITEM_TYPE : int32_t {
  NONE = 0,
  COOKIE_RAMDOM = 1,
  COOKIE_RAINBOW = 2,
  COOKIE_1 = 3,
  COOKIE_1_COLUMN_BREAKER = 4,
  COOKIE_1_ROW_BREAKER = 5,
  COOKIE_1_BOMB_BREAKER = 6,
  COOKIE_2 = 7,
  COOKIE_2_COLUMN_BREAKER = 8,
  COOKIE_2_ROW_BREAKER = 9,
  COOKIE_2_BOMB_BREAKER = 10,
  COOKIE_3 = 11,
  COOKIE_3_COLUMN_BREAKER = 12,
  COOKIE_3_ROW_BREAKER = 13,
  COOKIE_3_BOMB_BREAKER = 14,
  COOKIE_4 = 15,
  COOKIE_4_COLUMN_BREAKER = 16,
  COOKIE_4_ROW_BREAKER = 17,
  COOKIE_4_BOMB_BREAKER = 18,
  COOKIE_5 = 19,
  COOKIE_5_COLUMN_BREAKER = 20,
  COOKIE_5_ROW_BREAKER = 21,
  COOKIE_5_BOMB_BREAKER = 22,
  COOKIE_6 = 23,
  COOKIE_6_COLUMN_BREAKER = 24,
  COOKIE_6_ROW_BREAKER = 25,
  COOKIE_6_BOMB_BREAKER = 26,
  MARSHMALLOW = 27,
  GINGERBREAD_RANDOM = 28,
  GINGERBREAD_1 = 29,
  GINGERBREAD_2 = 30,
  GINGERBREAD_3 = 31,
  GINGERBREAD_4 = 32,
  GINGERBREAD_5 = 33,
  GINGERBREAD_6 = 34,
  CHOCOLATE_1_LAYER = 35,
  CHOCOLATE_2_LAYER = 36,
  CHOCOLATE_3_LAYER = 37,
  CHOCOLATE_4_LAYER = 38,
  CHOCOLATE_5_LAYER = 39,
  CHOCOLATE_6_LAYER = 40,
  ROCK_CANDY_RANDOM = 41,
  ROCK_CANDY_1 = 42,
  ROCK_CANDY_2 = 43,
  ROCK_CANDY_3 = 44,
  ROCK_CANDY_4 = 45,
  ROCK_CANDY_5 = 46,
  ROCK_CANDY_6 = 47,
  COOKIE_1_X_BREAKER = 48,
  COOKIE_2_X_BREAKER = 49,
  COOKIE_3_X_BREAKER = 50,
  COOKIE_4_X_BREAKER = 51,
  COOKIE_5_X_BREAKER = 52,
  COOKIE_6_X_BREAKER = 53,
  COLLECTIBLE_1 = 54,
  COLLECTIBLE_2 = 55,
  COLLECTIBLE_3 = 56,
  COLLECTIBLE_4 = 57,
  COLLECTIBLE_5 = 58,
  COLLECTIBLE_6 = 59,
  COLLECTIBLE_7 = 60,
  COLLECTIBLE_8 = 61,
  COLLECTIBLE_9 = 62,
  COLLECTIBLE_10 = 63,
  COLLECTIBLE_11 = 64,
  COLLECTIBLE_12 = 65,
  COLLECTIBLE_13 = 66,
  COLLECTIBLE_14 = 67,
  COLLECTIBLE_15 = 68,
  COLLECTIBLE_16 = 69,
  COLLECTIBLE_17 = 70,
  COLLECTIBLE_18 = 71,
  COLLECTIBLE_19 = 72,
  COLLECTIBLE_20 = 73,
};

// NONE is no cell at all; PASS_THROUGH is a hole pieces fall through but cannot rest in.
enum class TILE_TYPE : int32_t { NONE = 0, PASS_THROUGH = 1, LIGHT_TILE = 2, DARD_TILE = 3 };

enum class WAFFLE_TYPE : int32_t { NONE = 0, WAFFLE_1 = 1, WAFFLE_2 = 2, WAFFLE_3 = 3 };

enum class CAGE_TYPE : int32_t { NONE = 0, CAGE_1 = 1 };

enum class GAME_STATE : int32_t {
  PREPARING_LEVEL = 0,
  WAITING_USER_SWAP = 1,
  PRE_WIN_AUTO_PLAYING = 2,
  OPENING_POPUP = 3,
  NO_MATCHES_REGENERATING = 4,
  DESTROYING_ITEMS = 5,
};

enum class BOOSTER_TYPE : int32_t {
  NONE = 0,
  SINGLE_BREAKER = 1,
  COLUMN_BREAKER = 2,
  ROW_BREAKER = 3,
  RAINBOW_BREAKER = 4,
  OVEN_BREAKER = 5,
  BEGIN_FIVE_MOVES = 6,
  BEGIN_RAINBOW_BREAKER = 7,
  BEGIN_BOMB_BREAKER = 8,
};

enum class BREAKER_EFFECT : int32_t {
  NORMAL = 0,
  BIG_ROW_BREAKER = 1,
  BIG_COLUMN_BREAKER = 2,
  CROSS = 3,
  CROSS_X_BREAKER = 4,
  BOMB_X_BREAKER = 5,
  NONE = 6,
};

enum class TARGET_TYPE : int32_t {
  NONE = 0,
  SCORE = 1,
  COOKIE = 2,
  MARSHMALLOW = 3,
  WAFFLE = 4,
  COLLECTIBLE = 5,
  COLUMN_ROW_BREAKER = 6,
  BOMB_BREAKER = 7,
  X_BREAKER = 8,
  CAGE = 9,
  RAINBOW = 10,
  GINGERBREAD = 11,
  CHOCOLATE = 12,
  ROCK_CANDY = 13,
};

// Declared for swap directions; the swap itself works on a direction vector.
enum class SWAP_DIRECTION : int32_t { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };

enum class FIND_DIRECTION : int32_t { NONE = 0, ROW = 1, COLUMN = 2 };

enum class MAP_LEVEL_STATUS : int32_t { LOCKED = 0, CURRENT = 1, OPENED = 2 };

// Pure rules about piece kinds, shared by Item, the level loader and the resource catalogue.
namespace kinds {

constexpr int kMaxCookies = 6;
constexpr int kMaxCollectibles = 20;

constexpr int32_t Value(ITEM_TYPE type) {
  return static_cast<int32_t>(type);
}
constexpr ITEM_TYPE FromValue(int32_t value) {
  return static_cast<ITEM_TYPE>(value);
}
constexpr bool IsValidColor(int color) {
  return color >= 1 && color <= kMaxCookies;
}

// The cookie family: plain cookies with their column, row, bomb and X breakers.
constexpr bool InFourBlock(ITEM_TYPE type) {
  return Value(type) >= 3 && Value(type) <= 26;
}
constexpr bool IsPlainCookie(ITEM_TYPE type) {
  return InFourBlock(type) && (Value(type) - 3) % 4 == 0;
}
constexpr bool IsColumnBreaker(ITEM_TYPE type) {
  return InFourBlock(type) && (Value(type) - 3) % 4 == 1;
}
constexpr bool IsRowBreaker(ITEM_TYPE type) {
  return InFourBlock(type) && (Value(type) - 3) % 4 == 2;
}
constexpr bool IsBombBreaker(ITEM_TYPE type) {
  return InFourBlock(type) && (Value(type) - 3) % 4 == 3;
}
constexpr bool IsXBreaker(ITEM_TYPE type) {
  return Value(type) >= 48 && Value(type) <= 53;
}
constexpr bool IsBreaker(ITEM_TYPE type) {
  return IsColumnBreaker(type) || IsRowBreaker(type) || IsBombBreaker(type) || IsXBreaker(type);
}
constexpr bool IsCookieFamily(ITEM_TYPE type) {
  return InFourBlock(type) || IsXBreaker(type);
}
constexpr bool IsGingerbread(ITEM_TYPE type) {
  return Value(type) >= 29 && Value(type) <= 34;
}
constexpr bool IsChocolate(ITEM_TYPE type) {
  return Value(type) >= 35 && Value(type) <= 40;
}
constexpr bool IsRockCandy(ITEM_TYPE type) {
  return Value(type) >= 42 && Value(type) <= 47;
}
constexpr bool IsCollectible(ITEM_TYPE type) {
  return Value(type) >= 54 && Value(type) <= 73;
}

// The colour a piece of this kind carries: cookie family, gingerbread and rock candy their colour
// 1-6, collectibles their number 1-20, everything else (rainbow, marshmallow, chocolate) 0.
constexpr int ColorOf(ITEM_TYPE type) {
  const int32_t v = Value(type);
  if (InFourBlock(type)) return (v - 3) / 4 + 1;
  if (IsXBreaker(type)) return v - 47;
  if (IsGingerbread(type)) return v - 28;
  if (IsRockCandy(type)) return v - 41;
  if (IsCollectible(type)) return v - 53;
  return 0;
}

// Kinds of colour c (1-6); NONE for a colour outside 1-6.
constexpr ITEM_TYPE Cookie(int c) {
  return IsValidColor(c) ? FromValue(3 + 4 * (c - 1)) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE ColumnBreaker(int c) {
  return IsValidColor(c) ? FromValue(4 + 4 * (c - 1)) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE RowBreaker(int c) {
  return IsValidColor(c) ? FromValue(5 + 4 * (c - 1)) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE BombBreaker(int c) {
  return IsValidColor(c) ? FromValue(6 + 4 * (c - 1)) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE XBreaker(int c) {
  return IsValidColor(c) ? FromValue(47 + c) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE Gingerbread(int c) {
  return IsValidColor(c) ? FromValue(28 + c) : ITEM_TYPE::NONE;
}
constexpr ITEM_TYPE RockCandy(int c) {
  return IsValidColor(c) ? FromValue(41 + c) : ITEM_TYPE::NONE;
}
// layers 1-6.
constexpr ITEM_TYPE Chocolate(int layers) {
  return layers >= 1 && layers <= 6 ? FromValue(34 + layers) : ITEM_TYPE::NONE;
}
// n 1-20.
constexpr ITEM_TYPE Collectible(int n) {
  return n >= 1 && n <= kMaxCollectibles ? FromValue(53 + n) : ITEM_TYPE::NONE;
}

// "blue", "green", "orange", "purple", "red", "yellow" for 1-6; empty otherwise.
constexpr std::string_view ColorWord(int c) {
  constexpr std::string_view kWords[] = {"blue", "green", "orange", "purple", "red", "yellow"};
  return IsValidColor(c) ? kWords[c - 1] : std::string_view{};
}

}  // namespace kinds
