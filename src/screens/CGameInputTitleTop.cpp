/*
 * Runs the title menu: a four-layer scrolling background, the logo, five menu entries and a notice
 * line along the bottom. Begin fades in, puts the cursor on Continue when a suspended game exists,
 * and starts the title music. Update drives a phase machine: while active, any owed dungeon notice
 * is shown before menu input is read. Entries either push a child screen at once (warning, config)
 * or start a fade-out and a phase that acts when the fade ends (class screen, continued game,
 * rankings). Children come back through OnChildClosed, which holds the menu in the resuming phase
 * until the child reports itself closed.
 */
#include "screens/CGameInputTitleTop.h"

#include "app/CGameMain.h"
#include "platform/CMyInput.h"
#include "platform/CSoundManager.h"
#include "platform/Renderer.h"
#include "platform/TextTable.h"
#include "screens/CGameInputTitleScoreRanking.h"
#include "screens/CGameInputUnlock.h"
#include "screens/TitleScreenKit.h"
#include "system/SysEvents.h"
#include "system/SysLog.h"
#include "ui/InputTrigger.h"

namespace {

// One picture holds both the background strips and the logo cells that BuildLayout and SetLogoCell
// cut from it.
constexpr PictureId TitleSheet = 11;

// Y and Height place a layer on screen; SourceY and SourceHeight pick its 140-pixel-wide strip
// from the title sheet.
struct LayerRow {
  int Y, Height, SourceY, SourceHeight;
  std::uint32_t Period;  // frames between two steps of 2 to the left
  int SceneStep;         // spacing of the copies in the scene-only draw
};
// Each layer moves 2 pixels every Period frames, so the last row (period 2) moves 1 pixel a frame
// and the first (period 8) a quarter pixel, giving the layers different speeds.
constexpr LayerRow LayerRows[CGameInputTitleTop::LayerCount] = {
    {-32, 720, 80, 180, 8, 280},
    {-60, 320, 0, 80, 6, 320},
    {240, 480, 280, 120, 4, 280},
    {380, 400, 400, 100, 2, 280},
};

constexpr TextId EntryTexts[CGameInputTitleTop::EntryCount] = {1195, 1196, 1197, 1198, 1200};
constexpr TextId NoticeLineText = 1201;
constexpr int EntryFont = 11;

// The notice owed for each cleared dungeon, tutorial to LEVEL 6; the gallery
// opens none.
constexpr int NoticeDungeons = 7;
// Indexed by dungeon. The unlock screen turns an items notice t into dungeon notice t - 5 and 12
// into the gallery notice, so entry 1 (type 6) ends on type 1 and sets flag 1, and entry 6 (type
// 12) ends on the gallery notice and sets flag 6.
constexpr std::int32_t NoticeTypes[NoticeDungeons] = {0, 6, 7, 8, 9, 10, 12};

constexpr ScreenId WarningScreen = 5, NoticeScreen = 6, ClassScreen = 4, RankingScreen = 7, ConfigScreen = 8;

void SetLogoCell(CWidget& logo) {
  // Language 0 takes the cell at x 200 and every other language the one at x 360. RefreshMenu
  // calls this again, so a language change reaches the logo without a rebuild.
  const int sourceX = GetGameMain()->Settings.Block.Language == 0 ? 200 : 360;
  CWidget::SetCellAllStates(logo, 0, TitleSheet, sourceX, 0, 150, 80, 1);
}

void SetGrey(CWidget& w, int level) { w.SetColour(level, level, level); }

}  // namespace

// The function-local static is built on the first call, and its constructor lays out every widget
// through BuildLayout.
CGameInputTitleTop* GetGameInputTitleTop() {
  static CGameInputTitleTop screen;
  return &screen;
}

CGameInputTitleTop::CGameInputTitleTop() { BuildLayout(); }

void CGameInputTitleTop::BuildLayout() {
  const CGameMain* game = GetGameMain();
  const int width = game->GetScreenWidth(), height = game->GetScreenHeight();
  for (int k = 0; k < LayerCount; ++k) {
    const LayerRow& row = LayerRows[k];
    const CellSource strip{TitleSheet, 0, row.SourceY, 140, row.SourceHeight};
    // Every layer starts 32 pixels left of the screen edge; ScrollBackground moves it from there.
    CWidget::SetLayout(Layers[k], -32, row.Y, LayerWidth, row.Height, strip, strip, strip, 4.0f);
  }
  const CellSource logo{TitleSheet, 200, 0, 150, 80};
  CWidget::SetLayout(Logo, width / 2 - 300, 20, 600, 320, logo, logo, logo, 4.0f);
  SetLogoCell(Logo);

  const CellSource none{0, 0, 0, 0, 0};
  const Language language = game->Settings.Block.Language;
  for (int i = 0; i < EntryCount; ++i) {
    CWidget& entry = Entries[i];
    // Entries stack 60 pixels apart from y 340, so entry 4 sits at y 580.
    CWidget::SetLayout(entry, 320, 340 + 60 * i, 640, 60, none, none, none, 4.0f);
    entry.SetCaptionBox(0, 0, 640, 60, 10);
    UseCaptionFont(entry, EntryFont);
    entry.SetText(GetText(language, EntryTexts[i]));
  }
  CWidget::SetLayout(NoticeLine, 0, height - 64, width, 64, none, none, none, 4.0f);
  NoticeLine.SetCaptionBox(0, 0, width, 64, 11);
  UseCaptionFont(NoticeLine, EntryFont);
  NoticeLine.SetText(GetText(language, NoticeLineText));
}

void CGameInputTitleTop::Begin() {
  StartScreenFadeIn();
  Phase = ScreenOpening;
  // Begin runs each time the title opens, so the default entry follows whether a suspended game
  // exists at that moment.
  Cursor = GetGameMain()->HasSuspendedGame() ? EntryContinue : EntryNewGame;
  RefreshMenu();
  StartTitleMusic();
}

void CGameInputTitleTop::StartTitleMusic() {
  CSoundManager* sound = GetSoundManager();
  const int playing = sound->GetPlayingBgm();
  // A title track that is already playing keeps running; another track, if any (-1 means none), is
  // stopped and unloaded before the title track loads.
  if (playing == TitleTrack) return;
  if (playing != -1) {
    sound->StopAllBgm();
    sound->UnloadBgm(playing);
  }
  sound->LoadBgm(TitleTrack, 10018, 1.0f, 0, 546240, 13656720);
  sound->PlayBgm(TitleTrack);
}

void CGameInputTitleTop::RefreshMenu() {
  const bool suspended = GetGameMain()->HasSuspendedGame();
  for (CWidget& entry : Entries) {
    entry.SetVisible(true);
    entry.SetEnabled(true);
  }
  Logo.SetVisible(true);
  NoticeLine.SetVisible(true);
  Entries[EntryContinue].SetEnabled(suspended);

  // Continue is drawn at half its level: 127 when a suspended game exists, 64 otherwise. Other
  // entries get 128 and the cursor entry full level; with no suspended game and the cursor on New
  // Game, that gives 255, 64 for Continue and 128 for the rest.
  const int continueLevel = suspended ? 255 : 128;
  SetLogoCell(Logo);
  for (CWidget& entry : Entries) SetGrey(entry, 128);
  SetGrey(Entries[EntryContinue], continueLevel / 2);
  if (Cursor >= 0 && Cursor < EntryCount) SetGrey(Entries[Cursor], Cursor == EntryContinue ? continueLevel : 255);
}

void CGameInputTitleTop::OnCovered() {
  Phase = ScreenCovered;
  // Only the foreground is hidden; the background layers keep scrolling and drawing behind the
  // child.
  Logo.SetVisible(false);
  for (CWidget& entry : Entries) entry.SetVisible(false);
  NoticeLine.SetVisible(false);
}

void CGameInputTitleTop::OnChildClosed() {
  Phase = ScreenResuming;
  RefreshMenu();
}

void CGameInputTitleTop::ScrollBackground() {
  const std::uint32_t frame = GetGameMain()->FrameCount;
  for (int k = 0; k < LayerCount; ++k) {
    // A layer moves only on frames divisible by its period. Once X passes -LayerWidth it jumps
    // forward one width, and DrawScreen's repeated copies hide the jump.
    if (frame % LayerRows[k].Period != 0) continue;
    CWidget& layer = Layers[k];
    layer.X -= 2;
    if (layer.X < -LayerWidth) layer.X += LayerWidth;
  }
}

void CGameInputTitleTop::Update() {
  ScrollBackground();
  // The child is updated before this screen's phase, so a child that closes this frame is seen by
  // the resuming check below.
  if (Child) Child->Update();
  switch (Phase) {
    case ScreenOpening:
      // While a parent exists and has not yet covered itself, the menu waits before animating or
      // fading.
      if (Parent && Parent->GetPhase() != ScreenCovered) return;
      UpdateWidgets();
      if (IsScreenFadeRunning()) return;
      Phase = ScreenActive;
      // From here the player's first press acts.
      SysDebugOutput("Vorlumen: the title takes input\n");
      return;
    case ScreenActive:
      UpdateWidgets();
      // A notice pushed this frame takes the frame, so no menu input is read until it closes.
      if (ShowPendingNotice()) return;
      ReadMenuInput();
      return;
    case ScreenResuming:
      // The child pointer is dropped only once the child reports ScreenClosed, never while its
      // closing animation runs.
      if (Child && Child->GetPhase() != ScreenClosed) return;
      Child = nullptr;
      UpdateWidgets();
      if (!IsScreenFadeRunning()) Phase = ScreenActive;
      return;
    case PhaseStartingNewGame:
      // New game, continue and rankings all wait here until the fade-out started by the choice has
      // finished.
      if (IsScreenFadeRunning()) return;
      PushChild(ClassScreen);
      StartScreenFadeIn();
      return;
    case PhaseContinuing:
      if (IsScreenFadeRunning()) return;
      // The play screen takes the chain; once asked, this screen is done.
      Phase = ScreenClosed;
      GetGameMain()->ContinueGame();
      return;
    case PhaseOpeningRankings:
      if (IsScreenFadeRunning()) return;
      {
        // Coming from the title, the rankings open on the top of the list.
        GetGameInputTitleScoreRanking()->ScrollTo(1);
        // No row of any list is shown as the newest run.
        CGameMain* game = GetGameMain();
        // 88 is the number of entries cleared in each of the three ranking arrays.
        for (int i = 0; i < 88; ++i) {
          game->ScoreRankings[i].ResetLastEntry();
          game->TurnRankings[i].ResetLastEntry();
          game->TimeRankings[i].ResetLastEntry();
        }
      }
      // The menu is hidden before the rankings screen is pushed as a child.
      OnCovered();
      PushChild(RankingScreen);
      return;
    case PhaseShowingNotice:
      UpdateWidgets();
      if (!Child) Phase = ScreenActive;
      return;
    default: return;
  }
}

bool CGameInputTitleTop::ShowPendingNotice() {
  const SaveBlock& block = GetGameMain()->Settings.Block;
  for (int d = 0; d < NoticeDungeons; ++d) {
    // Dungeons are scanned in order and only the first cleared dungeon whose notice is still
    // unseen is handled; the rest wait for later frames once the menu is active again.
    if (block.DungeonClearedFlags[d] == 0 || block.DungeonOpenNoticeShown[d] != 0) continue;
    // The type must be set before the push, because the unlock screen's Begin reads it to size and
    // fill the window.
    GetGameInputUnlock()->NoticeType = NoticeTypes[d];
    if (!PushChild(NoticeScreen)) return false;
    // The push covered the menu; it stays in sight behind the notice.
    Phase = PhaseShowingNotice;
    RefreshMenu();
    return true;
  }
  return false;
}

void CGameInputTitleTop::ReadMenuInput() {
  CMyInput* input = GetInput();
  // Select wins over Up and Down, and at most one action is taken per frame.
  if (IsSelectTriggered()) {
    SwallowInput(input->InputHistory[InputRowSelect]);
    Choose();
  } else if (input->IsUpTriggered()) {
    ConsumeInputTrigger(input->InputHistory[InputRowUp]);
    PlayChoiceSound();
    MoveCursor(-1);
  } else if (input->IsDownTriggered()) {
    ConsumeInputTrigger(input->InputHistory[InputRowDown]);
    PlayChoiceSound();
    MoveCursor(+1);
  }
}

void CGameInputTitleTop::MoveCursor(int step) {
  Cursor += step;
  // The Continue entry is stepped over when there is no suspended game. The wrap checks run after
  // this skip, so a cursor moved past either end comes back in range.
  if (Cursor == EntryContinue && !GetGameMain()->HasSuspendedGame()) Cursor += step;
  if (Cursor < 0) Cursor = EntryCount - 1;
  if (Cursor >= EntryCount) Cursor = 0;
  RefreshMenu();
}

bool CGameInputTitleTop::IsEntryOpen(int entry) const {
  switch (entry) {
    case EntryContinue: return Entries[EntryContinue].IsEnabled();
    default: return true;
  }
}

void CGameInputTitleTop::Choose() {
  if (!IsEntryOpen(Cursor)) return;
  PlayChoiceSound();
  switch (Cursor) {
    case EntryNewGame: OnNewGame(); return;
    case EntryContinue: OnContinue(); return;
    case EntryRanking: OnRanking(); return;
    case EntryConfig: OnConfig(); return;
    // Exit asks the system to quit; no phase change or fade happens first.
    case EntryExit: SysPostQuit(); return;
    default: return;
  }
}

void CGameInputTitleTop::OnNewGame() {
  // Continue is enabled only when a suspended game exists, so this is the test for one.
  if (Entries[EntryContinue].IsEnabled()) {
    // A suspended game is given up only after the warning.
    OnCovered();
    PushChild(WarningScreen);
    return;
  }
  StartScreenFadeOut();
  Phase = PhaseStartingNewGame;
}

void CGameInputTitleTop::OnContinue() {
  StartScreenFadeOut();
  Phase = PhaseContinuing;
}

void CGameInputTitleTop::OnRanking() {
  StartScreenFadeOut();
  Phase = PhaseOpeningRankings;
}

void CGameInputTitleTop::OnConfig() {
  OnCovered();
  PushChild(ConfigScreen);
}

void CGameInputTitleTop::DrawScreen(bool fixedSteps) {
  BeginScreenSprites();
  for (int k = 0; k < LayerCount; ++k) {
    CWidget& layer = Layers[k];
    const int x = layer.X;
    // The layered draw spaces its four copies one LayerWidth apart, so scrolled strips join up;
    // the scene-only Draw uses each layer's fixed SceneStep.
    const int step = fixedSteps ? LayerRows[k].SceneStep : LayerWidth;
    for (int copy = 0; copy < 4; ++copy) {
      layer.X = x + copy * step;
      layer.Draw();
    }
    // X is put back after the copies, so drawing never disturbs the scroll position.
    layer.X = x;
  }
  for (CWidget& entry : Entries) entry.Draw();
  Logo.Draw();
  // Captions are drawn after all entry backgrounds and the logo, so text is never covered.
  for (CWidget& entry : Entries) entry.DrawCaption();
  NoticeLine.DrawCaption();
  ResetDrawState();
}

void CGameInputTitleTop::DrawLayer(int layer) {
  DrawScreen(false);
  if (Child) Child->DrawLayer(layer);
}

void CGameInputTitleTop::Draw() {
  DrawScreen(true);
  if (Child) Child->Draw();
}
