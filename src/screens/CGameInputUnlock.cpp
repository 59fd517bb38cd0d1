/*
 * Shows one unlock notice at a time over the title menu: a framed window grows open, is filled
 * with text built from NoticeType, and may add a group of item icons or a portrait, with an OK
 * button. Select or Cancel acknowledges it: the seen flags are updated for dungeon-level types,
 * the save is written, and the window shrinks closed. When the shrink ends, Finish either chains
 * to the follow-up notice by calling Begin again or detaches from its parent and reports closed.
 * NoticeType has to be set before the screen is pushed.
 */
#include "screens/CGameInputUnlock.h"

#include "app/CGameMain.h"
#include "platform/CMyInput.h"
#include "platform/Renderer.h"
#include "platform/TextTable.h"
#include "screens/TitleScreenKit.h"
#include "system/SysLog.h"
#include "ui/InputTrigger.h"

namespace {

// The portrait sheet is loaded from resource 160 in Begin and given back by ReleasePictures; the
// item sheet is only referenced.
constexpr PictureId ItemSheet = 132, PortraitSheet = 13;
constexpr std::uint16_t PortraitResource = 160;
constexpr int NoticeFont = 0;

struct IconCell {
  int SourceX, SourceY;
};
// One row of icons, in member order: its y, the x of its first icon (the
// others follow 64 apart) and the cells of picture 132.
struct IconRow {
  int Y, FirstX, Count;
  IconCell Cells[7];
};
// BuildLayout deals these cells to the icons in order, 58 in all (1+6+1+6+3+3+7+7+6+6+6+6).
// Consecutive rows form the groups listed below, such as the first two rows making the 7 icons of
// group 0.
constexpr IconRow IconRows[] = {
    {192, 240, 1, {{60, 60}}},
    {256, 80, 6, {{260, 260}, {260, 240}, {260, 220}, {260, 200}, {260, 180}, {260, 160}}},
    {192, 240, 1, {{80, 60}}},
    {256, 80, 6, {{240, 100}, {260, 100}, {280, 100}, {300, 100}, {320, 100}, {340, 100}}},
    {192, 176, 3, {{120, 40}, {120, 60}, {300, 120}}},
    {256, 176, 3, {{140, 40}, {140, 60}, {320, 120}}},
    {144, 48, 7, {{380, 20}, {400, 20}, {320, 20}, {360, 20}, {340, 20}, {360, 60}, {380, 60}}},
    {208, 48, 7, {{420, 40}, {440, 40}, {400, 40}, {360, 40}, {380, 40}, {340, 40}, {100, 60}}},
    {272, 80, 6, {{300, 60}, {320, 60}, {340, 60}, {480, 20}, {460, 40}, {480, 40}}},
    {336, 80, 6, {{260, 40}, {300, 40}, {460, 60}, {480, 60}, {420, 20}, {440, 20}}},
    {192, 80, 6, {{260, 20}, {260, 280}, {280, 280}, {300, 280}, {320, 280}, {340, 280}}},
    {256, 80, 6, {{360, 280}, {380, 280}, {400, 280}, {420, 280}, {440, 280}, {460, 280}}},
};

// Where each group starts in member order: 7, 7, 6, 26 and 12 icons.
constexpr int GroupStart[CGameInputUnlock::IconGroupCount + 1] = {0, 7, 14, 20, 46, 58};

constexpr int ProphetNotice = 12, GalleryNotice = 11;
// Types 6 to 10 are items notices, 11 gallery and 12 prophet; the remaining types 0 to 5 are
// dungeon notices.
bool IsItemsNotice(UnlockNoticeType t) { return t >= 6 && t <= 10; }

void ComposeNotice(UnlockNoticeType type, char* text, std::size_t capacity) {
  const Language language = GetGameMain()->Settings.Block.Language;
  if (IsItemsNotice(type)) {
    FormatTextCut(text, capacity, "%s", GetText(language, 1185));
  } else if (type == ProphetNotice) {
    FormatTextCut(text, capacity, "%s\n\n%s", GetText(language, 1187), GetText(language, 784));
  } else {
    // A dungeon notice of type t names text 1127 + t, so type 3 uses text 1130; the gallery notice
    // uses text 1133.
    const TextId dungeon = type == GalleryNotice ? 1133 : 1127 + type;
    // FormatTextCut keeps the result inside the buffer without splitting a two-byte character.
    FormatTextCut(text, capacity, "%s\n\n\n\n%s", GetText(language, 1186), GetText(language, dungeon));
  }
}

void SetPictureCell(CWidget& w, int x, int y, int width, int height, const CellSource& cell) {
  CWidget::SetLayout(w, x, y, width, height, cell, cell, cell, 4.0f);
}

}  // namespace

CGameInputUnlock* GetGameInputUnlock() {
  static CGameInputUnlock screen;
  return &screen;
}

CGameInputUnlock::CGameInputUnlock() { BuildLayout(); }

void CGameInputUnlock::BuildLayout() {
  // The window starts at the ordinary 480 by 448 size; ShowNotice resizes and recentres it for
  // each type.
  CWidget::SetLayout(NoticeWindow, 400, 136, 480, 448, CellSource{}, CellSource{}, CellSource{}, 4.0f);
  UseDialogFrame(NoticeWindow);
  NoticeWindow.SetAlphas(255, 255);
  NoticeWindow.SetColourTriple(255, 255, 255);
  NoticeWindow.SetDrawOffset(240, 224);
  NoticeWindow.SetCaptionBox(0, 12, 480, 364, 9);
  UseCaptionFont(NoticeWindow, NoticeFont);

  CWidget::SetLayout(OkButton, 180, 396, 120, 32, CellSource{}, CellSource{}, CellSource{}, 4.0f);
  UseDialogFrame(OkButton, 0);
  OkButton.SetAlphas(255, 0);
  OkButton.SetColourTriple(255, 255, 255);
  OkButton.SetDrawOffset(60, 16);
  OkButton.AnimateSize(120, 120, 32, 32, 0, 0);
  OkButton.SetCaptionBox(0, 0, 120, 32, 10);
  UseCaptionFont(OkButton, NoticeFont);
  OkButton.SetText(GetText(GetGameMain()->Settings.Block.Language, 1188));
  // The button is placed in the window's terms, which is why ShowNotice positions it from the
  // window's width and height alone.
  OkButton.Parent = &NoticeWindow;

  SetPictureCell(ProphetPicture, 240, 224, 480, 480, CellSource{PortraitSheet, 0, 240, 120, 120});
  ProphetPicture.SetDrawOffset(60, 60);
  ProphetPicture.Parent = &NoticeWindow;

  int i = 0;
  for (const IconRow& row : IconRows) {
    // The i < IconCount bound stops the deal at the array's end, whatever the row counts add up
    // to.
    for (int c = 0; c < row.Count && i < IconCount; ++c, ++i) {
      CWidget& icon = ItemIcons[i];
      const IconCell& cell = row.Cells[c];
      SetPictureCell(icon, row.FirstX + 64 * c, row.Y, 80, 80, CellSource{ItemSheet, cell.SourceX, cell.SourceY, 20, 20});
      icon.SetDrawOffset(10, 10);
      icon.Parent = &NoticeWindow;
    }
  }
}

// Only the prophet notice uses the larger 640 by 680 window; every other type uses 480 by 448.
void CGameInputUnlock::NoticeSize(int& width, int& height) const {
  const bool large = NoticeType == ProphetNotice;
  width = large ? 640 : 480;
  height = large ? 680 : 448;
}

void CGameInputUnlock::ShowNotice() {
  // OK is drawn at full level while selected and at 64 otherwise.
  const int level = OkButton.IsSelected() ? 255 : 64;
  OkButton.SetColour(level, level, level);
  // Content is hidden first and shown again only in the active phase, so the window opens and
  // closes empty.
  for (CWidget& icon : ItemIcons) icon.SetVisible(false);
  ProphetPicture.SetVisible(false);

  if (Phase == ScreenActive) {
    OkButton.SetVisible(true);
    char text[TextCapacity];
    ComposeNotice(NoticeType, text, sizeof text);
    NoticeWindow.SetText(text);
    if (IsItemsNotice(NoticeType)) {
      const int group = NoticeType - 6;
      for (int i = GroupStart[group]; i < GroupStart[group + 1]; ++i) ItemIcons[i].SetVisible(true);
    }
    if (NoticeType == ProphetNotice) ProphetPicture.SetVisible(true);
  }

  int width, height;
  NoticeSize(width, height);
  if (NoticeType == ProphetNotice) {
    ProphetPicture.X = 320;
    ProphetPicture.Y = 380;
  }
  // OK is centred across the window and sits 20 pixels above its bottom edge: for 480 by 448 that
  // is x 180, y 396, the place BuildLayout gave it.
  OkButton.X = width / 2 - OkButton.Width / 2;
  OkButton.Y = height - OkButton.Height - 20;
  NoticeWindow.X = GetGameMain()->GetScreenWidth() / 2 - width / 2;
  NoticeWindow.Y = GetGameMain()->GetScreenHeight() / 2 - height / 2;
  NoticeWindow.Width = width;
  NoticeWindow.Height = height;
  NoticeWindow.SetDrawOffset(width / 2, height / 2);
  // The caption box leaves 84 pixels at the bottom for the button: 448 - 84 = 364, matching
  // BuildLayout.
  NoticeWindow.SetCaptionBox(0, 12, width, height - 84, 9);
}

void CGameInputUnlock::ReleasePictures() {
  if (!HoldsPictures) return;
  ReleaseTexture(PortraitSheet);
  HoldsPictures = false;
}

void CGameInputUnlock::Begin() {
  // The flag stops a second load when Finish restarts a chained notice through Begin.
  if (!HoldsPictures) LoadTexture(PortraitSheet, PortraitResource);
  HoldsPictures = true;
  Phase = ScreenOpening;
  ShowNotice();
  int width, height;
  NoticeSize(width, height);
  NoticeWindow.SetVisible(true);
  // The window grows from nothing to full size over 8 steps, width first; Close reverses this with
  // height first.
  NoticeWindow.AnimateSize(0, width, 0, height, 8, SizeAnimWidthThenHeight);
  // The text stays empty until the opening animation ends, when Update's call to ShowNotice fills
  // it.
  NoticeWindow.SetText("");
  OkButton.SetVisible(false);
  OkButton.SetSelected(true);
}

void CGameInputUnlock::Close() {
  Phase = ScreenClosing;
  int width, height;
  NoticeSize(width, height);
  NoticeWindow.SetVisible(true);
  NoticeWindow.AnimateSize(width, 0, height, 0, 8, SizeAnimHeightThenWidth);
  NoticeWindow.SetText("");
  OkButton.SetVisible(false);
  OkButton.SetSelected(true);
  ShowNotice();
}

void CGameInputUnlock::Update() {
  if (Child) Child->Update();
  switch (Phase) {
    case ScreenOpening:
      UpdateWidgets();
      if (NoticeWindow.IsAnimating()) return;
      ShowNotice();
      Phase = ScreenActive;
      return;
    case ScreenActive:
      UpdateWidgets();
      ShowNotice();
      // Select and Cancel do the same thing here.
      if (IsSelectTriggered() || IsCancelTriggered()) Acknowledge();
      return;
    case ScreenClosing:
      UpdateWidgets();
      if (!NoticeWindow.IsAnimating()) Finish();
      return;
    case ScreenResuming:
      if (Child && Child->GetPhase() != ScreenClosed) return;
      Child = nullptr;
      UpdateWidgets();
      if (!IsScreenFadeRunning()) Phase = ScreenActive;
      return;
    default: return;
  }
}

void CGameInputUnlock::Acknowledge() {
  CMyInput* input = GetInput();
  // Both rows are swallowed so the same press does not also act on the next notice in the chain or
  // on the menu below.
  SwallowInput(input->InputHistory[InputRowSelect]);
  SwallowInput(input->InputHistory[InputRowCancel]);
  PlayChoiceSound();
  CGameMain* game = GetGameMain();
  // Only the dungeon notice that ends a chain marks the dungeon's notices
  // as seen, so a chain left half-way is shown whole again.
  if (NoticeType >= 0 && NoticeType <= 5) game->Settings.Block.DungeonOpenNoticeShown[NoticeType] = 1;
  // The gallery notice ends the prophet chain and stands for the seventh dungeon's flag.
  if (NoticeType == GalleryNotice) game->Settings.Block.DungeonOpenNoticeShown[6] = 1;
  game->CaptureSaveImage();
  // A failed save is only reported; the notice closes either way, and the flag stays set in
  // memory.
  if (!game->WriteSaveFile()) SysReportProblem("save: could not be written after a notice\n");
  Close();
}

void CGameInputUnlock::Finish() {
  if (IsItemsNotice(NoticeType) || NoticeType == ProphetNotice) {
    // Type 8 continues as dungeon notice 3 and the prophet notice as the gallery notice; the
    // parent keeps one child all the while.
    NoticeType = NoticeType == ProphetNotice ? GalleryNotice : NoticeType - 5;
    Begin();
    return;
  }
  if (Parent) {
    // The parent's child pointer is cleared before OnChildClosed, so the title's resuming check
    // finds no child left.
    Parent->SetChild(nullptr);
    Parent->OnChildClosed();
  }
  Parent = nullptr;
  Phase = ScreenClosed;
}

void CGameInputUnlock::DrawLayer(int layer) {
  // Everything is drawn on layer 0; other layers only pass through to a child.
  if (layer == 0) {
    BeginScreenSprites();
    NoticeWindow.Draw();
    OkButton.Draw();
    for (CWidget& icon : ItemIcons) icon.Draw();
    ProphetPicture.Draw();
    NoticeWindow.DrawCaption();
    OkButton.DrawCaption();
    ResetDrawState();
  }
  if (Child) Child->DrawLayer(layer);
}
