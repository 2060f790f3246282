/*
 * Checks that tweens, sequences and raw blocks are served from recycled memory. The fixture plays
 * the same burst of animation several times and compares the heap counter between rounds, while
 * the BlockPool tests call Allocate and Free directly, on one thread and across two. All of them
 * rest on HeapAllocations, so what counts is the difference between two readings, not the value
 * itself.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/block_pool.h"
#include "platform/component.h"
#include "platform/headless/headless_app.h"
#include "platform/tween.h"

using namespace platform;

namespace {

class Animator : public Component {
 public:
  int ended = 0;
  int completed = 0;

  // Awaited from Piece, so each piece also needs a nested sequence.
  Sequence Step(float seconds) {
    co_await Wait(seconds);
    co_await NextFrame();
  }
  Sequence Piece(int i) {
    GameObject* sprite = GameObject::Create("Sprite");
    Tweens::Move(sprite, {float(i), 2, 0}, 0.2f).OnComplete([this] { ++completed; });
    Tweens::Scale(sprite, {2, 2, 1}, 0.1f).SetDelay(0.05f);
    Tweens::PunchScale(sprite, {0.3f, 0.3f, 0}, 0.15f);
    Tweens::Path(sprite, {{1, 1, 0}, {2, 0, 0}}, 0.2f, PathType::CatmullRom);
    // Spreads the pieces over 0.10 to 0.14 seconds: for i = 7, 7 % 5 = 2 gives 0.12.
    co_await Step(0.1f + 0.01f * float(i % 5));
    // The counter is shared by all pieces and never reset, so the first finished move releases
    // every waiting piece, and in later rounds the poll is true from the start.
    co_await PollUntil([this] { return completed > 0; });
    // With at least 0.1 seconds already waited, the sprite lives for 0.4 or more, longer than its
    // longest tween of 0.2.
    co_await Wait(0.3f);
    GameObject::Destroy(sprite);
    ++ended;
  }
};

class EnginePools : public ::testing::Test {
 protected:
  HeadlessApp app{1};
  Animator* animator = GameObject::Create("A")->AddComponent<Animator>();

  // A burst like a cascade's: sequences with children, waits and polls, each starting tweens.
  void PlayRound() {
    const int before = animator->ended;
    for (int i = 0; i < 40; ++i) animator->StartSequence(animator->Piece(i));
    // The slowest piece needs about half a second, so 2.0 lets all forty end.
    app.Advance(2.0);
    ASSERT_EQ(animator->ended, before + 40);
    ASSERT_EQ(app.app().sequences().RunningCount(), 0u);
  }
};

TEST_F(EnginePools, TweensAndSequencesReuseTheirBlocksOnceWarm) {
  const size_t cold = block_pool::HeapAllocations();
  PlayRound();
  const size_t warm = block_pool::HeapAllocations();
  EXPECT_GT(warm, cold) << "the first round's tweens and sequences are taken from the pools";
  PlayRound();
  PlayRound();
  EXPECT_EQ(block_pool::HeapAllocations(), warm) << "the steady state takes nothing from the heap";
  // Three rounds of 40 pieces, each with one completed move.
  EXPECT_EQ(animator->completed, 120);
}

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClass) {
  void* first = block_pool::Allocate(40);
  block_pool::Free(first, 40);
  void* again = block_pool::Allocate(33);  // same 48-byte class
  EXPECT_EQ(again, first);
  block_pool::Free(again, 33);

  const size_t heap = block_pool::HeapAllocations();
  void* large = block_pool::Allocate(block_pool::kLargest + 1);  // straight to the heap
  block_pool::Free(large, block_pool::kLargest + 1);
  // Takes the block freed just above, and the oversized request is not counted either, so the
  // counter stays put.
  void* small = block_pool::Allocate(48);
  EXPECT_EQ(block_pool::HeapAllocations(), heap);
  block_pool::Free(small, 48);
}

TEST(BlockPool, EachThreadRecyclesItsOwnBlocksAndGivesThemBackWhenItEnds) {
  // The sanitizer build's leak check fails this test if an ended thread's cached blocks are lost.
  void* fromMain = block_pool::Allocate(24);
  size_t takenOnThread = 0;
  bool recycledOnThread = false;
  std::thread worker([&] {
    block_pool::Free(fromMain, 24);  // freed on another thread: joins that thread's list
    void* again = block_pool::Allocate(20);
    recycledOnThread = again == fromMain;
    const size_t before = block_pool::HeapAllocations();
    // The list's one block is in use as `again`, so this request has to go to the heap and raises
    // the count by 1.
    void* fresh = block_pool::Allocate(20);
    takenOnThread = block_pool::HeapAllocations() - before;
    block_pool::Free(again, 20);
    block_pool::Free(fresh, 20);
    void* empty = block_pool::Allocate(0);  // the smallest class
    block_pool::Free(empty, 0);
  });
  // The results are plain variables written by the worker, so they may be read only after the
  // join.
  worker.join();
  EXPECT_TRUE(recycledOnThread);
  EXPECT_EQ(takenOnThread, 1u);
}

}  // namespace
