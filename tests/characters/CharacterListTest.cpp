/*
 * Tests CCharacterList, a circular doubly linked list whose head is the list object itself: next
 * and prev point back to it when the list is empty. The list owns its members and indexes them
 * from 1. Counted records its Id in a shared vector when destroyed, so tests can see which members
 * were deleted and in what order. Walk ranges must stay valid when members are deleted, appended
 * or pruned while a walk, or a nested walk, is under way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CGameMain.h"
#include "characters/CCharacter.h"
#include "characters/CCharacterList.h"
#include "characters/CCharacterPlayer.h"
#include "characters/CharacterTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// Counts its own destruction, so a test sees who was deleted.
struct Counted : CCharacter {
  // Deleted may be null for a member that lives on the stack and whose destruction need not be
  // recorded.
  explicit Counted(int id, std::vector<int>* deleted) : Id(id), Deleted(deleted) {}
  ~Counted() override {
    if (Deleted) Deleted->push_back(Id);
  }
  int Id;
  std::vector<int>* Deleted;
};

// The cast assumes every member in the list is a Counted.
std::vector<int> Ids(CCharacterList& list) {
  std::vector<int> ids;
  for (CCharacter* c : list.Walk()) ids.push_back(static_cast<Counted*>(c)->Id);
  return ids;
}

class CharacterList : public ::testing::Test {
protected:
  Counted* Add(int id) {
    auto* c = new Counted(id, &deleted_);
    list_.PushBack(c);
    return c;
  }
  std::vector<int> deleted_;
  // Declared after deleted_, so it is destroyed first; the members it deletes then still have a
  // live vector to record into.
  CCharacterList list_;
};

TEST_F(CharacterList, AppendAndIndex) {
  // An empty list gives null for any index.
  EXPECT_EQ(list_.GetAt(1), nullptr);
  // Pushing null adds no member, which is why the count below is three.
  EXPECT_EQ(list_.PushBack(nullptr), nullptr);
  CCharacter* a = Add(1);
  // With a single member, next and prev reach the same node, and that node's next leads back to
  // the head.
  EXPECT_EQ(list_.next, list_.prev);
  EXPECT_EQ(list_.next->value, a);
  EXPECT_EQ(list_.next->next, &list_);
  CCharacter* b = Add(2);
  CCharacter* c = Add(3);
  EXPECT_EQ(list_.GetCount(), 3);
  EXPECT_EQ(list_.GetAt(0), nullptr);
  EXPECT_EQ(list_.GetAt(-1), nullptr);
  EXPECT_EQ(list_.GetAt(1), a);
  EXPECT_EQ(list_.GetAt(2), b);
  EXPECT_EQ(list_.GetAt(3), c);
  EXPECT_EQ(list_.GetAt(4), nullptr);
  EXPECT_EQ(Ids(list_), (std::vector<int>{1, 2, 3}));
}

TEST_F(CharacterList, DeleteAndRemove) {
  Add(1);
  Add(2);
  list_.DeleteAll();
  EXPECT_EQ(list_.GetCount(), 0);
  // DeleteAll deletes from front to back.
  EXPECT_EQ(deleted_, (std::vector<int>{1, 2}));
  EXPECT_EQ(list_.next, &list_);

  // This member is on the stack with no record vector. RemoveAll only unlinks it, so nothing frees
  // it twice when it leaves scope.
  Counted kept(7, nullptr);
  list_.PushBack(&kept);
  list_.RemoveAll();
  EXPECT_EQ(list_.GetCount(), 0);
  EXPECT_EQ(list_.next, &list_);
  EXPECT_EQ(kept.alive, 1);  // still a whole character
}

TEST_F(CharacterList, DestroyingTheListDeletesItsMembers) {
  {
    CCharacterList list;
    list.PushBack(new Counted(5, &deleted_));
  }
  EXPECT_EQ(deleted_, (std::vector<int>{5}));
}

TEST_F(CharacterList, EverythingButThePlayerGoes) {
  CGameMain* game = GetGameMain();
  CCharacterPlayer* saved = game->Player;
  CCharacterPlayer player;
  // The player is looked up through the shared game object, so it is swapped to a local one here
  // and restored at the end.
  game->Player = &player;

  list_.PushBack(&player);
  list_.DeleteAllButPlayer();
  EXPECT_EQ(list_.GetCount(), 1);
  EXPECT_TRUE(deleted_.empty());
  // The player lives on the stack, so it is unlinked rather than left for the list to delete.
  list_.RemoveAll();

  Counted* before = Add(10);
  list_.PushBack(&player);
  Add(11);
  // The player points at a member that is about to be deleted, and the check below expects that
  // link to be cleared.
  player.lastAttacker = before;
  list_.DeleteAllButPlayer();
  EXPECT_EQ(deleted_, (std::vector<int>{10, 11}));
  EXPECT_EQ(list_.GetCount(), 1);
  EXPECT_EQ(list_.GetAt(1), &player);
  EXPECT_EQ(player.lastAttacker, nullptr);  // no link to a deleted character
  list_.RemoveAll();
  game->Player = saved;
}

TEST_F(CharacterList, APlayerWhoseDyingChainEndsIsNoLongerThePlayer) {
  CGameMain* game = GetGameMain();
  CCharacterPlayer* saved = game->Player;
  // The player is allocated on the heap because pruning deletes a dead member. Clearing
  // game->Player afterwards leaves the game with no dangling pointer.
  auto* player = new CCharacterPlayer;
  game->Player = player;
  list_.PushBack(player);
  player->alive = 0;
  list_.UpdateAndPrune();
  EXPECT_EQ(game->Player, nullptr);
  game->Player = saved;
}

TEST_F(CharacterList, PruneDeletesTheDeadInTheSamePass) {
  // Member 2 ends its dying chain during this very tick.
  Add(1);
  Counted* dying = Add(2);
  Counted* last = Add(3);
  dying->frames = chartest::Frames(90, 1);
  // A next of 0 at entry 80 ends the chain at the very entry SetAnimation starts from.
  dying->frames[80].next = 0;
  dying->SetAnimation(80);
  last->frames = chartest::Frames(30, 1);
  // The update moves this member from entry 20 to entry 21, which shows the pass reached it after
  // member 2 was deleted.
  last->SetAnimation(20);
  Counted* dead = Add(4);
  // Member 4 is deleted as already dead, and deletions follow list order, giving 2 then 4.
  dead->alive = 0;
  list_.UpdateAndPrune();
  EXPECT_EQ(deleted_, (std::vector<int>{2, 4}));
  EXPECT_EQ(Ids(list_), (std::vector<int>{1, 3}));
  EXPECT_EQ(last->animEntry, 21);  // the walk went on past the deleted member
  EXPECT_EQ(list_.GetCount(), 2);
}

TEST_F(CharacterList, WalksSurviveDeletionAndAppending) {
  for (int id = 1; id <= 4; ++id) Add(id);
  std::vector<int> seen;
  for (CCharacter* c : list_.Walk()) {
    // The id is copied before any deletion, so the checks below never read a deleted member.
    const int id = static_cast<Counted*>(c)->Id;
    seen.push_back(id);
    // A nested walk sees the list as it stands.
    int members = 0;
    for (CCharacter* other : list_.Walk()) members += other != nullptr;
    EXPECT_EQ(members, list_.GetCount());
    if (id == 1) Add(5);              // a summon joins the end and is met
    // This frees c itself; the loop then ends without meeting member 5.
    if (id == 2) list_.DeleteAll();   // everything goes, the walker included
    if (id == 5) ADD_FAILURE() << "a deleted member was met";
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(list_.GetCount(), 0);
  EXPECT_EQ(list_.next, &list_);  // emptied nodes are gone once the walk ends
  EXPECT_EQ(list_.prev, &list_);

  Add(6);
  for (CCharacter* c : list_.Walk()) {
    // Members appended during the walk are met, including one appended by a member that was itself
    // added during this walk.
    if (static_cast<Counted*>(c)->Id == 6) Add(7);
    if (static_cast<Counted*>(c)->Id == 7) Add(8);
  }
  EXPECT_EQ(Ids(list_), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(list_.GetAt(3), list_.prev->value);
}

TEST_F(CharacterList, NestedPruneDuringAWalk) {
  Add(1)->alive = 0;
  Add(2);
  Add(3)->alive = 0;
  std::vector<int> seen;
  for (CCharacter* c : list_.Walk()) {
    seen.push_back(static_cast<Counted*>(c)->Id);
    // The prune deletes member 1, the current walker, and member 3 ahead of it; the outer walk
    // goes on to 2 and skips 3.
    if (seen.size() == 1) list_.UpdateAndPrune();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(deleted_, (std::vector<int>{1, 3}));
  EXPECT_EQ(Ids(list_), (std::vector<int>{2}));
  EXPECT_EQ(list_.GetAt(1), list_.next->value);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
