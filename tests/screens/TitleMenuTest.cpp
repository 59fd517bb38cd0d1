// The title menu: CONTINUE only over a restored suspended game, the cursor
// passing over it otherwise, the ways out of the menu (the rankings and the
// settings among them), the scrolling
// strips, the logo by language and the title music.
#include <gtest/gtest.h>

#include "app/CGameState.h"
#include "platform/TextTable.h"
#include "screens/CGameInputDeleteCheck.h"
#include "screens/CGameInputTitleCharacterSelect.h"
#include "screens/CGameInputTitleConfig.h"
#include "screens/CGameInputTitleScoreRanking.h"
#include "screens/CGameInputTitleTop.h"
#include "screens/TitleTestSupport.h"
#include "system/SysEvents.h"
#include "system/SysPlatform.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace titletest;
using Top = CGameInputTitleTop;

// Fixture for the title menu, with T the single menu object. The destructor resets the state
// controller because the Continue case moves the game to state 10.
class TitleMenu : public TitleFixture {
protected:
  ~TitleMenu() override { GetStateController()->Reset(); }

  // The menu begun as the logo or a finished run begins it, then taking input.
  void Open() {
    ASSERT_TRUE(Root()->ChangeChild(2));
    ASSERT_EQ(RunUntil([&] { return T->GetPhase() == ScreenActive; }), 18) << "the frame after the 17 of the fade";
  }
  // The red channel tells an entry's state: 255 selected, 128 unselected, 64 disabled.
  int Grey(int entry) const { return T->Entries[entry].GetRed(); }

  Top* T = GetGameInputTitleTop();
};

TEST_F(TitleMenu, WithoutASuspendedGameContinueIsDimAndTheCursorPassesOverIt) {
  ASSERT_TRUE(Root()->ChangeChild(2));
  EXPECT_EQ(T->GetPhase(), ScreenOpening);
  EXPECT_EQ(Fade()->FadeValue, 255);
  EXPECT_EQ(Fade()->FadeStep, -16);
  EXPECT_EQ(T->Cursor, Top::EntryNewGame);
  EXPECT_FALSE(T->Entries[Top::EntryContinue].IsEnabled());
  EXPECT_EQ(Grey(Top::EntryNewGame), 255);
  EXPECT_EQ(Grey(Top::EntryContinue), 64);
  EXPECT_EQ(Grey(Top::EntryRanking), 128);
  // The menu is dropped so that Open begins it once more, this time run through to active.
  Root()->SetChild(nullptr);
  Open();

  // Down from NewGame skips the dim Continue and lands on Ranking. Up from NewGame wraps to Exit,
  // and Down from Exit wraps back.
  const struct {
    int From, Row, To;
  } moves[] = {
      {Top::EntryNewGame, InputRowDown, Top::EntryRanking},
      {Top::EntryRanking, InputRowUp, Top::EntryNewGame},
      {Top::EntryNewGame, InputRowUp, Top::EntryExit},
      {Top::EntryExit, InputRowDown, Top::EntryNewGame},
  };
  for (const auto& m : moves) {
    T->Cursor = m.From;
    Step({m.Row});
    EXPECT_EQ(T->Cursor, m.To) << m.From << " by row " << m.Row;
    EXPECT_TRUE(SoundSpy::Played(Click));
    EXPECT_EQ(Grey(m.To), 255);
    EXPECT_EQ(Grey(m.From), 128);
    // An empty frame releases the key so the next move is a fresh press.
    Step();
  }
  // A held key moves once.
  T->Cursor = Top::EntryNewGame;
  for (int i = 0; i < 8; ++i) Step({InputRowDown});
  EXPECT_EQ(T->Cursor, Top::EntryRanking);
}

TEST_F(TitleMenu, ContinueIsOfferedOnlyOverARestoredSuspendedGame) {
  const struct {
    bool InProgress, Restored, Offered;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    Block().GameInProgress = c.InProgress;
    Game()->Player = c.Restored ? &Player : nullptr;
    Game()->CurrentStage = c.Restored ? &Stage : nullptr;
    Open();
    EXPECT_EQ(T->Entries[Top::EntryContinue].IsEnabled(), c.Offered) << c.InProgress << c.Restored;
    EXPECT_EQ(T->Cursor, c.Offered ? Top::EntryContinue : Top::EntryNewGame);
    EXPECT_EQ(Grey(Top::EntryContinue), c.Offered ? 255 : 64);
    // Up then Down must return to the start, whether or not the cursor skips Continue.
    Step({InputRowUp});
    Step();
    Step({InputRowDown});
    Step();
    EXPECT_EQ(T->Cursor, c.Offered ? Top::EntryContinue : Top::EntryNewGame) << "Up then Down comes back";
  }
}

TEST_F(TitleMenu, NewGameWarnsAtOnceOverASuspendedGameAndFadesToTheClassesOtherwise) {
  SuspendGame();
  Open();
  T->Cursor = Top::EntryNewGame;
  Step({InputRowSelect});
  // Over a suspended game, the warning screen opens in the same frame, with no fade. It hides the
  // logo and entries but leaves the strip at Layers[0] drawn.
  EXPECT_EQ(T->GetChild(), GetGameInputDeleteCheck());
  EXPECT_EQ(T->GetPhase(), ScreenCovered);
  EXPECT_FALSE(Fade()->FadeRunning) << "no fade before the warning";
  EXPECT_FALSE(T->Logo.IsVisible());
  EXPECT_FALSE(T->Entries[Top::EntryNewGame].IsVisible());
  EXPECT_TRUE(T->Layers[0].IsVisible());

  Root()->SetChild(nullptr);
  // With no player, no game is suspended, so SELECT fades out by 16 a frame and only then opens
  // class selection.
  Game()->Player = nullptr;
  Open();
  Step({InputRowSelect});
  EXPECT_EQ(T->GetPhase(), Top::PhaseStartingNewGame);
  EXPECT_EQ(Fade()->FadeStep, 16);
  EXPECT_EQ(T->GetChild(), nullptr);
  RunUntil([&] { return T->GetChild() != nullptr; });
  EXPECT_EQ(T->GetChild(), GetGameInputTitleCharacterSelect());
  EXPECT_EQ(T->GetPhase(), ScreenCovered);
  // By the time the child appears, the fade back in has already taken one step of 16.
  EXPECT_EQ(Fade()->FadeValue, 255 - 16) << "and back in from black";
  RunUntil([] { return GetGameInputTitleCharacterSelect()->GetPhase() == ScreenActive; });
}

TEST_F(TitleMenu, ContinueFadesOutThenAsksTheGameOnceToResume) {
  SuspendGame();
  Open();
  Step({InputRowSelect});
  EXPECT_TRUE(SoundSpy::Played(Click));
  EXPECT_EQ(T->GetPhase(), Top::PhaseContinuing);
  RunUntil([&] { return T->GetPhase() != Top::PhaseContinuing; });
  EXPECT_FALSE(Fade()->FadeRunning);
  // Continuing leaves the menu closed and the state controller at state 10.
  EXPECT_EQ(GetStateController()->GetStateId(), 10) << "the game went to the stage start";
  EXPECT_EQ(T->GetPhase(), ScreenClosed);
}

TEST_F(TitleMenu, ContinueWithoutASuspendedGameOnlyUsesThePress) {
  Open();
  // The cursor is forced onto the disabled entry. The press is used up (history -1), but nothing
  // else happens: no click, no fade, no child.
  T->Cursor = Top::EntryContinue;
  Step({InputRowSelect});
  EXPECT_EQ(T->GetPhase(), ScreenActive);
  EXPECT_EQ(T->GetChild(), nullptr);
  EXPECT_FALSE(Fade()->FadeRunning);
  EXPECT_FALSE(SoundSpy::Played(Click));
  EXPECT_EQ(GetInput()->InputHistory[InputRowSelect][0], -1);
}

TEST_F(TitleMenu, RankingFadesOutThenShowsTheRankingsWithNoRunMarkedAndComesBackAnew) {
  CGameMain* game = Game();
  RankingEntry run{};
  run.Result = 1;
  run.Dungeon = 1;
  run.Floor = 4;
  // This run is registered so that TimeRankings[11] marks it as rank 1. Opening the rankings from
  // the menu must clear that mark in every list.
  game->RegisterRankingEntry(run);
  ASSERT_EQ(game->TimeRankings[11].GetLastRank(), 1);

  Open();
  T->Cursor = Top::EntryRanking;
  Step({InputRowSelect});
  EXPECT_TRUE(SoundSpy::Played(Click));
  EXPECT_EQ(T->GetPhase(), Top::PhaseOpeningRankings);
  EXPECT_EQ(Fade()->FadeStep, 16);
  CGameInputTitleScoreRanking* ranking = GetGameInputTitleScoreRanking();
  RunUntil([&] { return T->GetChild() == ranking; });
  EXPECT_EQ(T->GetPhase(), ScreenCovered);
  EXPECT_FALSE(T->Entries[Top::EntryRanking].IsVisible());
  for (int i = 0; i < RankingLists; ++i) EXPECT_EQ(game->TimeRankings[i].GetLastRank(), 0) << i;
  EXPECT_EQ(ranking->FirstShownRow, 1);
  RunUntil([&] { return ranking->GetPhase() == ScreenActive; });
  EXPECT_FALSE(std::string(ranking->TableText.GetText()).empty());
  // RecordText holds only 11 line breaks, one empty line per row, because no run is marked.
  EXPECT_EQ(std::string(ranking->RecordText.GetText()), std::string(11, '\n'));

  Step({InputRowCancel});
  // Cancel returns to a menu that is the root's child again, has no parent and opens anew.
  RunUntil([&] { return Root()->GetChild() == T && T->GetChild() == nullptr; });
  EXPECT_EQ(T->GetParent(), nullptr);
  EXPECT_EQ(T->GetPhase(), ScreenOpening) << "begun anew";
  // All three kinds of list are emptied so later cases start with no rankings.
  for (int i = 0; i < RankingLists; ++i) game->TimeRankings[i] = game->TurnRankings[i] = game->ScoreRankings[i] = {};
}

TEST_F(TitleMenu, ConfigOpensTheSettingsAndTheMenuComesBackInTheLanguageChosenThere) {
  Open();
  T->Cursor = Top::EntryConfig;
  Step({InputRowSelect});
  CGameInputTitleConfig* settings = GetGameInputTitleConfig();
  EXPECT_EQ(T->GetChild(), settings);
  EXPECT_EQ(T->GetPhase(), ScreenCovered);
  RunUntil([&] { return settings->GetPhase() == ScreenActive; });
  settings->Cursor = CGameInputTitleConfig::RowLanguage;
  // Right on the Language row, followed by a release frame, stores language 1.
  Step({InputRowRight});
  Step();
  EXPECT_EQ(Block().Language, 1u);
  Step({InputRowCancel});
  RunUntil([&] { return T->GetPhase() == ScreenActive; });
  EXPECT_EQ(T->GetChild(), nullptr);
  EXPECT_STREQ(T->Entries[Top::EntryNewGame].GetText(), GetText(LanguageJapanese, 1195));
  // The four bytes at offset 88 of the save file hold the language the settings wrote on closing.
  EXPECT_EQ(U32At(ReadBytes(Folder.File("save")), 88), 1u) << "the settings saved the language";
}

TEST_F(TitleMenu, ExitClosesTheProgramAsClosingTheWindowWould) {
  ASSERT_TRUE(SysInitVideo());
  SysEvent event;
  // Events pending from video start-up are drained first, so only a quit caused by Exit is
  // counted.
  while (SysPollEvent(event)) {
  }
  Open();
  T->Cursor = Top::EntryExit;
  Step({InputRowSelect});
  bool quit = false;
  while (SysPollEvent(event)) quit = quit || event.Kind == SysEventKind::Quit;
  EXPECT_TRUE(quit);
}

// The strips step 2 units left every 8, 6, 4 and 2 frames. Over 24 frames from FrameCount 0 that
// is 3, 4, 6 and 12 steps.
TEST_F(TitleMenu, StripsScrollAtTheirOwnSpeedsWrapAndKeepTheirPlaceOnANewBegin) {
  Open();
  for (CWidget& layer : T->Layers) layer.X = -32;
  Game()->FrameCount = 0;
  for (int i = 0; i < 24; ++i) Step();
  // 2 to the left every 8, 6, 4 and 2 frames.
  EXPECT_EQ(T->Layers[0].X, -32 - 2 * 3);
  EXPECT_EQ(T->Layers[1].X, -32 - 2 * 4);
  EXPECT_EQ(T->Layers[2].X, -32 - 2 * 6);
  EXPECT_EQ(T->Layers[3].X, -32 - 2 * 12);

  // Two frames take strip 3 from -560 to -564. The width, 562, is added once the strip passes
  // -562, giving -2, and a new begin leaves it there.
  T->Layers[3].X = -560;
  Step();
  Step();
  EXPECT_EQ(T->Layers[3].X, -2) << "-562 wraps by the strip's width";
  Root()->ChangeChild(2);
  EXPECT_EQ(T->Layers[3].X, -2);
}

TEST_F(TitleMenu, TheLogoFollowsTheLanguageWhenTheMenuComesBack) {
  Open();
  EXPECT_EQ(T->Logo.CurrentCell().SourceX, 200);
  Block().Language = 1;
  // Here only the logo's cell follows the stored language, moving from source X 200 to 360. The
  // entry text stays English.
  T->OnChildClosed();
  EXPECT_EQ(T->Logo.CurrentCell().SourceX, 360);
  EXPECT_STREQ(T->Entries[Top::EntryNewGame].GetText(), "NEW GAME");
}

TEST_F(TitleMenu, BeginStartsTheTitleMusicUnlessItPlaysAlready) {
  CSoundManager* sound = GetSoundManager();
  // Another track is already playing. Beginning the menu switches to the title track and stops
  // track 3.
  sound->LoadBgm(3, 10003, 1.0f, 0, 0, 4096);
  sound->PlayBgm(3);
  Root()->ChangeChild(2);
  EXPECT_EQ(sound->GetPlayingBgm(), Top::TitleTrack);
  EXPECT_FALSE(sound->IsBgmPlaying(3));

  std::int16_t out[2 * 512];
  // Mixing 512 frames advances the title track, so a restart would show as a smaller position
  // after the second begin.
  sound->Mixer.Mix(out, 512);
  std::uint32_t before = 0, after = 0;
  ASSERT_TRUE(sound->Mixer.GetCurrentPosition(sound->BgmBuffer[Top::TitleTrack], before));
  ASSERT_GT(before, 0u);
  Root()->ChangeChild(2);
  ASSERT_TRUE(sound->Mixer.GetCurrentPosition(sound->BgmBuffer[Top::TitleTrack], after));
  EXPECT_EQ(after, before) << "not restarted";
  EXPECT_EQ(sound->GetPlayingBgm(), Top::TitleTrack);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
