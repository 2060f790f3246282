/*
 * Runs one game of the real play scene inside a headless app and lets a caller steer it as a
 * player would. The usual path is the choices written to Configure, then Start, which fills the
 * level loader and opens the scene, then RunUntilPlayable, then swaps with PlayerSwap and answers
 * to the popups that follow. The methods share the app and a cached reference to its board, which
 * is looked up again when that board is gone or inactive. Waits run on game time with a limit, and
 * failures come back as false with a text in error.
 */
#include "board_session.h"

#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "board/cage.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/tile.h"
#include "board/waffle.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace {

// The limit of nine digits keeps std::stoi from overflowing: 999999999 still fits a 32-bit int. A
// sign or a dot makes the answer false.
bool IsNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  return true;
}

// "0", "-3", "1.5": meant as a level number, not as a file name.
bool LooksLikeANumber(const std::string& text) {
  // A sign counts only in first place and at least one digit is needed, so "-3" and "1.5" pass
  // while "3-1", "." and "12.json" do not. "./12" fails on the slash, which lets a file named 12
  // be given as a path.
  if (text.empty() || text.size() > 12) return false;
  bool digit = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (std::isdigit(c)) {
      digit = true;
    } else if (!(c == '.' || ((c == '-' || c == '+') && k == 0))) {
      return false;
    }
  }
  return digit;
}

}  // namespace

BoardSession::BoardSession(uint64_t seed) : app_(std::make_unique<platform::HeadlessApp>(seed)) {
  RegisterPlayScene();
}

BoardSession::~BoardSession() = default;

void BoardSession::Reset(uint64_t seed) {
  // Dropped before the reset, so that board() looks up the next game's board instead of answering
  // with the last one's.
  board_ = nullptr;
  app_->Reset(seed);
}

// The boosters, hints and presentation choices all go through here, so they add up on one
// Configure object whichever is made first.
Configure& BoardSession::RunConfigure() {
  // Configure is kept by the play scene when it exists already.
  Configure* configure = Configure::instance();
  if (!configure) {
    configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  }
  return *configure;
}

void BoardSession::UseBeginBoosters() {
  Configure& configure = RunConfigure();
  configure.beginFiveMoves = configure.beginRainbow = configure.beginBombBreaker = true;
}

void BoardSession::DisableHints() {
  RunConfigure().showHint = false;
}

void BoardSession::SkipPresentation() {
  RunConfigure().presentation = false;
}

// Const for callers, though it refreshes the mutable cache. Null when no object named "Board" is
// found or it has no Board component, so callers test the result.
Board* BoardSession::board() const {
  // Asked every frame while a turn runs: the board found last is kept while it lives.
  if (Board* known = board_.get(); known && known->gameObject()->activeInHierarchy()) return known;
  platform::GameObject* object = platform::GameObject::Find("Board");
  board_ = object ? object->GetComponent<Board>() : nullptr;
  return board_.get();
}

bool BoardSession::Start(const std::string& level, std::string& error) {
  // The loader is made before the scene so the scene keeps it and plays the level chosen here.
  LevelLoader* loader = LevelLoader::instance();
  if (!loader) {
    loader = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  }
  bool loaded = false;
  if (LooksLikeANumber(level)) {
    // A number names a level of the game; anything else is a file.
    const Configure* configure = Configure::instance();
    // Needed this early because maxLevel bounds the number check below, before the scene is
    // loaded.
    if (!configure) {
      configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
    }
    const int last = configure->maxLevel;
    // Text that looks like a number but is no plain whole one, such as "-3", "1.5" or a
    // seven-digit number, becomes 0 and falls to the range check below. So it is reported as a
    // missing level and not tried as a file name.
    const bool whole = IsNumber(level) && level.size() <= 6;
    const int number = whole ? std::stoi(level) : 0;
    // The debug level is let through even when it lies above the last level.
    if (number < 1 || (number > last && number != LevelLoader::kDebugLevel)) {
      error = "there is no level " + level + ": the levels are 1 to " + std::to_string(last) +
              " (and " + std::to_string(LevelLoader::kDebugLevel) + ")";
      return false;
    }
    loader->level = number;
    loaded = loader->LoadLevel(/*debug=*/false);
  } else {
    // The file's name without its extension gives the level number: "levels/12.json" plays as 12,
    // while "test.json" and "0.json" play as kFileLevel.
    const std::string stem = std::filesystem::path(level).stem().string();
    const int number = IsNumber(stem) && std::stoi(stem) > 0 ? std::stoi(stem) : kFileLevel;
    loaded = loader->LoadLevelFile(level, number);
  }
  if (!loaded) {
    error = loader->loadError();
    return false;
  }
  app_->LoadScene(kPlaySceneName);
  app_->Step();  // the board starts in the first frame after the scene is built
  Board* built = board();
  if (!built) {
    error = "the play scene has no board";
    return false;
  }
  // Read after the step above, since the board starts in that frame and has no result to show
  // before it.
  if (!built->constructionError().empty()) {
    error = built->constructionError();
    return false;
  }
  return true;
}

bool BoardSession::RunUntilPlayable(std::string& error, double maxSeconds) {
  Board* playing = board();
  if (!playing) {
    error = "the play scene has no board";
    return false;
  }
  platform::Ref<Board> watched = playing;
  // The wait also ends when the board is destroyed, so the condition does not read the state
  // through an empty reference.
  const bool ready = app_->RunUntil(
      [&] { return !watched || watched->state == GAME_STATE::WAITING_USER_SWAP; }, maxSeconds);
  // Tested before ready, because a destroyed board makes the wait succeed too, and the message
  // below reads the board's state.
  if (!watched) {
    error = "the board was destroyed";
    return false;
  }
  if (!ready) {
    error = "the board did not become playable within " + std::to_string(int(maxSeconds)) +
            " s of game time (state " + std::to_string(static_cast<int>(watched->state)) + ")";
    return false;
  }
  return true;
}

std::string BoardSession::BoardJson() const {
  const Board* b = board();
  // The ordered type prints the keys in the order they are set here.
  nlohmann::ordered_json out;
  if (!b) return "{}";
  out["rows"] = b->rows();
  out["columns"] = b->columns();
  out["state"] = static_cast<int>(b->state);
  out["moveLeft"] = b->moveLeft;
  out["score"] = b->score;
  out["targetsLeft"] = {b->target1Left, b->target2Left, b->target3Left, b->target4Left};
  nlohmann::json tiles = nlohmann::json::array(), waffles = nlohmann::json::array(),
                 items = nlohmann::json::array(), cages = nlohmann::json::array();
  for (int i = 0; i < b->rows(); ++i) {
    nlohmann::json tileRow = nlohmann::json::array(), waffleRow = nlohmann::json::array(),
                   itemRow = nlohmann::json::array(), cageRow = nlohmann::json::array();
    for (int j = 0; j < b->columns(); ++j) {
      // A missing cell and a cell without the object both give 0, so every grid keeps its full
      // rows by columns shape.
      const Node* cell = b->GetNode(i, j);
      const Tile* tile = cell ? cell->tile.get() : nullptr;
      const Waffle* waffle = cell ? cell->waffle.get() : nullptr;
      const Item* piece = cell ? cell->item.get() : nullptr;
      const Cage* cage = cell ? cell->cage.get() : nullptr;
      tileRow.push_back(tile ? static_cast<int>(tile->type) : 0);
      waffleRow.push_back(waffle ? static_cast<int>(waffle->type) : 0);
      itemRow.push_back(piece ? static_cast<int>(piece->type) : 0);
      cageRow.push_back(cage ? static_cast<int>(cage->type) : 0);
    }
    tiles.push_back(tileRow);
    waffles.push_back(waffleRow);
    items.push_back(itemRow);
    cages.push_back(cageRow);
  }
  out["tiles"] = tiles;
  out["waffles"] = waffles;
  out["items"] = items;
  out["cages"] = cages;
  nlohmann::json hint = nlohmann::json::array();
  for (const auto& piece : b->hintItems) {
    // Pieces that are gone or no longer sit in a cell are left out. Two integers in braces become
    // an array, so a piece at row 3, column 4 is written as [3,4].
    if (piece && piece->node) hint.push_back({piece->node->i, piece->node->j});
  }
  out["hint"] = hint;
  out["flying"] = b->flyingItems;
  return out.dump();
}

// ---------------------------------------------------------------- playing turns

namespace {

// Popups after which the player cannot swap again until they are answered.
constexpr const char* kTurnEndingPopups[] = {"WinPopup(Clone)", "LosePopup(Clone)",
                                             "SkipLevelPopup(Clone)", "OutOfMovesPopup(Clone)",
                                             "OutOfMovesPopup2(Clone)"};

}  // namespace

// Compares whole names, including the "(Clone)" ending, of active direct children of an active
// "Canvas" root; a popup nested deeper is not seen. The first match is returned.
std::string BoardSession::TurnEndingPopup() const {
  // Popups open under the root named "Canvas" (PopupOpener); looking only there keeps this cheap
  // enough to ask every frame.
  for (const auto& root : app_->app().world().roots()) {
    if (root->name() != "Canvas" || !root->activeSelf()) continue;
    for (const auto& child : root->children()) {
      if (!child->activeSelf()) continue;
      for (const char* name : kTurnEndingPopups) {
        if (child->name() == name) return name;
      }
    }
  }
  return "";
}

bool BoardSession::TurnOver() const {
  const Board* b = board();
  // Without a board there is nothing left to settle, so a wait on this ends at once instead of
  // running to its limit.
  if (!b) return true;
  const bool quiet = !b->lockSwap && b->matching == 0 && b->destroyingItems == 0 &&
                     b->droppingItems == 0 && b->flyingItems == 0;
  if (!quiet) return false;
  if (b->state == GAME_STATE::WAITING_USER_SWAP) return true;
  // The popup state alone is not enough: until one of the listed popups is really there, the turn
  // still counts as running.
  return b->state == GAME_STATE::OPENING_POPUP && !TurnEndingPopup().empty();
}

std::string BoardSession::StateText() const {
  const Board* b = board();
  if (!b) return "no board";
  std::string text = "state " + std::to_string(static_cast<int>(b->state)) + ", lockSwap " +
                     (b->lockSwap ? "true" : "false") + ", matching " +
                     std::to_string(b->matching) + ", destroyingItems " +
                     std::to_string(b->destroyingItems) + ", droppingItems " +
                     std::to_string(b->droppingItems) + ", flyingItems " +
                     std::to_string(b->flyingItems) + ", moveLeft " + std::to_string(b->moveLeft);
  if (const std::string popup = TurnEndingPopup(); !popup.empty()) text += ", " + popup + " open";
  return text;
}

bool BoardSession::PlayerSwap(int i, int j, int di, int dj, std::string& error, double maxSeconds) {
  platform::Ref<Board> watched = board();
  if (!watched) {
    error = "the play scene has no board";
    return false;
  }
  // A board that is at rest but refuses input (no move left, a popup open) will never take it.
  auto accepts = [&] { return !watched || watched->AcceptsInput(); };
  if (!accepts() && TurnOver()) {
    error = "the board does not accept a swap (" + StateText() + ")";
    return false;
  }
  // This wait and the one after the drag each get maxSeconds, so with 600 a call may take about
  // 1200 seconds of game time.
  if (!app_->RunUntil(accepts, maxSeconds)) {
    error = "the board did not accept input within " + std::to_string(int(maxSeconds)) +
            " s of game time (" + StateText() + ")";
    return false;
  }
  // The wait above also ends when the board has gone, hence the second test of watched.
  if (!watched || !watched->GetNode(i, j)) {
    error = "no cell " + std::to_string(i) + "," + std::to_string(j);
    return false;
  }
  const platform::Vec3 from = watched->NodeWorldPosition(i, j);
  // The length of the drag comes from the board's own positions, so no cell size is needed here:
  // from (2, 3) with di 0 and dj 1 it ends at the centre of (2, 4).
  const platform::Vec3 step = watched->NodeWorldPosition(i + di, j + dj) - from;
  app_->Drag(from, from + step);
  // Over for two frames running: a sequence may hand over to the next between two frames. The
  // second is one fixed step even with fast-forward on, so both ways end the turn on the same
  // frame and the next drag comes at the same game time.
  const double end = app_->app().clock().time + maxSeconds;
  for (;;) {
    // Each round gets what is left of one deadline: with end at 700 and the clock at 650 it may
    // wait 50 seconds. A turn that keeps restarting therefore cannot renew its time.
    const bool over = app_->RunUntil([&] { return TurnOver(); }, end - app_->app().clock().time);
    if (over) {
      app_->Step();
      if (TurnOver()) return true;
      continue;
    }
    error = "the board did not become idle within " + std::to_string(int(maxSeconds)) +
            " s of game time (" + StateText() + ")";
    return false;
  }
}

// ---------------------------------------------------------------- offers

namespace {

// Offers a player may turn down; each has a "Close" button.
constexpr const char* kOffers[] = {"OutOfMovesPopup(Clone)", "OutOfMovesPopup2(Clone)",
                                   "SkipLevelPopup(Clone)"};

}  // namespace

bool BoardSession::DeclineOffer(bool& declined, std::string& error, double maxSeconds) {
  declined = false;
  // Offers are taken in list order, so one that opens in answer to closing an earlier one is
  // declined in the same call if it is there when its name comes up. Each offer found gets its own
  // maxSeconds.
  for (const char* name : kOffers) {
    if (!platform::GameObject::Find(name)) continue;
    declined = true;
    // A press the popup does not take yet (still opening) is repeated every half second.
    const double end = app_->app().clock().time + maxSeconds;
    // Looked up anew each round, since the popup may be destroyed while frames run and an old
    // pointer would dangle.
    while (platform::GameObject* offer = platform::GameObject::Find(name)) {
      platform::Transform* close = offer->transform().Find("Close");
      // A popup without a Close button fails at once, as waiting would not help; the message tells
      // the two cases apart.
      if (!close || app_->app().clock().time >= end) {
        error =
            std::string("the offer ") + name +
            (close ? " did not close within " + std::to_string(int(maxSeconds)) + " s of game time"
                   : " has no Close button") +
            " (" + StateText() + ")";
        return false;
      }
      app_->TapUI(&close->gameObject());
      app_->RunUntil([&] { return !platform::GameObject::Find(name); }, 0.5);
    }
  }
  return true;
}

// True also when a popup ended the turn or the board has gone, so the caller has to look at which
// it was. After DisableHints nothing starts a reshuffle, and the wait runs to its limit unless one
// of those happens.
bool BoardSession::WaitForReshuffle(std::string& error, double maxSeconds) {
  platform::Ref<Board> watched = board();
  bool reshuffling = false;
  const bool done = app_->RunUntil(
      [&] {
        if (!watched || !TurnEndingPopup().empty()) return true;
        // Remembered across frames, because a board without a move may accept input before the
        // reshuffle starts. Testing AcceptsInput alone could end the wait too early.
        if (watched->state == GAME_STATE::NO_MATCHES_REGENERATING) reshuffling = true;
        return reshuffling && watched->AcceptsInput();
      },
      maxSeconds);
  if (!done) {
    error = "the board was not reshuffled within " + std::to_string(int(maxSeconds)) +
            " s of game time (" + StateText() + ")";
    return false;
  }
  return true;
}
