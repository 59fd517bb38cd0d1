// Widgets and framed windows drawn by the real renderer and read back
// pixel by pixel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/RenderTestSupport.h"
#include "ui/CGameInputSelectWindow.h"
#include "ui/CWidgetWindow.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace rendertest;

// Opaque ARGB words (alpha FF) for the picture parts that the other named colours do not cover.
constexpr std::uint32_t Magenta = 0xFFFF00FFu, Cyan = 0xFF00FFFFu, Yellow = 0xFFFFFF00u;
constexpr std::uint32_t DarkRed = 0xFF800000u, DarkGreen = 0xFF008000u;

// The frame pictures, 16 x 16, each part telling where it was cut from:
// backdrop white; bands red over magenta; columns green beside cyan;
// corners blue, yellow / dark red, dark green.
bool FramePictures(std::uint16_t resourceId, int size, std::vector<std::uint32_t>& argb) {
  // Only ids 1000-1003 are painted here; any other id, such as 130, comes from the shared test
  // pictures.
  if (resourceId < 1000 || resourceId > 1003) return TestPictures(resourceId, size, argb);
  argb.assign(static_cast<std::size_t>(size) * size, White);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each picture splits at its half; with size 16, texels 8-15 count as right or bottom.
      const bool right = x >= size / 2, bottom = y >= size / 2;
      std::uint32_t& p = argb[static_cast<std::size_t>(y) * size + x];
      // Id 1000 matches none of these tests and stays all white, the backdrop; 1001 holds the
      // bands, 1002 the columns and 1003 the four corner quadrants.
      if (resourceId == 1001) p = bottom ? Magenta : Red;
      if (resourceId == 1002) p = right ? Cyan : Green;
      if (resourceId == 1003) p = bottom ? (right ? DarkGreen : DarkRed) : (right ? Yellow : Blue);
    }
  return true;
}

class WindowPixels : public RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetPictureLoader(&FramePictures);
    // Slots 146-149 take pictures 1000-1003, the slots SetFrameImages names below; slot 0 takes
    // picture 130, which the cell and glyph tests read as picture 0.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(LoadTexture(146 + i, static_cast<std::uint16_t>(1000 + i)));
    ASSERT_TRUE(LoadTexture(0, 130));
  }
  void TearDown() override {
    // Resets the shared sprite draw state, so a colour mode or scale set by one test cannot carry
    // into the next.
    ResetDrawState();
    RenderFixture::TearDown();
  }
};

struct Layout {
  int X, Y, OffsetX, OffsetY;
  // X, Y is the window's position and OffsetX, OffsetY its draw offset, all in the same units as
  // the halves; Scale is passed to SetScale.
  int Left, Right, Top, Bottom;  // half sizes
  float Scale;
};

void PrintTo(const Layout& l, std::ostream* os) {
  *os << "at (" << l.X << ", " << l.Y << ") + (" << l.OffsetX << ", " << l.OffsetY << "), halves " << l.Left << " "
      << l.Right << " " << l.Top << " " << l.Bottom << ", scale " << l.Scale;
}

class FramedWindowAtSizes : public WindowPixels, public ::testing::WithParamInterface<Layout> {};

TEST_P(FramedWindowAtSizes, FramePiecesSitAroundTheContent) {
  const Layout& l = GetParam();
  CWidgetWindow w;
  w.X = l.X;
  w.Y = l.Y;
  w.SetDrawOffset(l.OffsetX, l.OffsetY);
  w.SetScale(l.Scale);
  w.SetFrameImages(146, 147, 148, 149, 16, 2, 2, 3, 3);
  w.SetHalfSize(l.Left, l.Right, l.Top, l.Bottom);
  w.Draw();
  Grab();

  // Content edges in logical pixels, and one texel of the frame in pixels.
  const int left = (l.X + l.OffsetX - l.Left) / 4, right = (l.X + l.OffsetX + l.Right) / 4;
  const int top = (l.Y + l.OffsetY - l.Top) / 4, bottom = (l.Y + l.OffsetY + l.Bottom) / 4;
  // k is the number of logical pixels one texel covers (1 at scale 4, 2 at scale 8), and the frame
  // is three texels thick, so frame is 3 or 6.
  const int k = static_cast<int>(l.Scale) / 4, frame = 3 * k;
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;

  struct Probe {
    int X, Y;
    std::uint32_t Colour;
    const char* What;
  };
  // For each frame piece a probe checks its middle and its outer row or column, each content
  // corner must still be backdrop, and one pixel past the frame on every side must be black.
  const Probe probes[] = {
      {midX, midY, White, "backdrop"},
      {left, top, White, "backdrop at the content's corner"},
      {right - 1, bottom - 1, White, "backdrop at the far corner"},
      {midX, top - 1, Red, "top band"},
      {left, top - frame, Red, "top band's outer row"},
      {midX, bottom, Magenta, "bottom band"},
      {right - 1, bottom + frame - 1, Magenta, "bottom band's outer row"},
      {left - 1, midY, Green, "left column over the backdrop"},
      {left - frame, top, Green, "left column's outer edge"},
      {right, midY, Cyan, "right column"},
      {right + frame - 1, bottom - 1, Cyan, "right column's outer edge"},
      {left - frame, top - frame, Blue, "top left corner"},
      {left - 1, top - 1, Blue, "top left corner's inner texel"},
      {right + frame - 1, top - frame, Yellow, "top right corner"},
      {left - frame, bottom + frame - 1, DarkRed, "bottom left corner"},
      {right, bottom, DarkGreen, "bottom right corner"},
      {left - frame - 1, midY, Black, "outside left"},
      {right + frame, midY, Black, "outside right"},
      {midX, top - frame - 1, Black, "outside above"},
      {midX, bottom + frame, Black, "outside below"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(AtLogical(p.X, p.Y), p.Colour) << p.What << " at " << p.X << ", " << p.Y;
}

// The last layout's negative origin keeps part of the window off the left and top of the target.
INSTANTIATE_TEST_SUITE_P(Sizes, FramedWindowAtSizes,
                         ::testing::Values(Layout{400, 200, 0, 0, 40, 40, 20, 20, 4.0f},
                                           Layout{600, 300, 8, -4, 100, 60, 12, 28, 4.0f},
                                           Layout{640, 360, 0, 0, 48, 48, 32, 32, 8.0f},
                                           Layout{200, 120, 40, 40, 200, 200, 100, 100, 4.0f}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           // Names a case by its full content size and scale; the first is
                           // 80x40AtScale4.
                           const Layout& l = info.param;
                           return std::to_string(l.Left + l.Right) + "x" + std::to_string(l.Top + l.Bottom) +
                                  "AtScale" + std::to_string(static_cast<int>(l.Scale));
                         });

TEST_F(WindowPixels, AlphasTintAndEmptySizes) {
  CWidgetWindow w;
  w.X = 400;
  w.Y = 200;
  w.SetScale(4.0f);
  w.SetFrameImages(146, 147, 148, 149, 16, 2, 2, 3, 3);
  w.SetAlphas(255, 0);  // the option buttons' clear backdrop
  w.SetHalfSize(40, 40, 20, 20);
  w.Draw();
  Grab();
  // With the second alpha at 0 the content centre stays black, while the top band at y 44, one row
  // above the content top of 45, is still drawn.
  EXPECT_EQ(AtLogical(100, 50), Black);
  EXPECT_EQ(AtLogical(100, 44), Red);

  ClearTarget(Black);
  w.SetAlphas(255, 255);
  w.SetBackdropColour(0, 0, 255);
  w.SetColour(0, 255, 0);  // the frame pieces take the widget colour
  w.Draw();
  Grab();
  EXPECT_EQ(AtLogical(100, 50), Blue);
  // Under the green widget colour the red band comes out black, but the green left column at x 88
  // still reads as green.
  EXPECT_EQ(AtLogical(100, 44), Black) << "red band tinted green";
  EXPECT_EQ(AtLogical(88, 50), Green);

  // Closed, hidden or at scale 0, a window draws nothing, its typewriter text included.
  ClearTarget(Black);
  // Each of the three draws below leaves out a different condition: zero size, hidden, then scale
  // 0.
  w.SetHalfSize(0, 0, 0, 0);
  w.Draw();
  w.SetHalfSize(40, 40, 20, 20);
  w.SetVisible(false);
  w.Draw();
  w.SetVisible(true);
  w.SetScale(0.0f);
  w.Draw();
  Grab();
  // Every third pixel over x 70-129 and y 30-69 is sampled, which covers the content (90-109,
  // 45-54) and its three-pixel frame.
  for (int y = 30; y < 70; y += 3)
    for (int x = 70; x < 130; x += 3) ASSERT_EQ(AtLogical(x, y), Black) << x << ", " << y;
}

TEST_F(WindowPixels, CellFrameCutsTheWidgetsOwnPicture) {
  CWidgetWindow w;
  // All three state cells cut the same 32 x 32 region of picture 0, so the border edges come from
  // that single picture.
  CWidget::SetLayout(w, 400, 200, 0, 0, {0, 0, 0, 32, 32}, {0, 0, 0, 32, 32}, {0, 0, 0, 32, 32}, 4.0f);
  // The border is 2 logical pixels wide, so the left edge starts at x 88 and x 87 stays black.
  w.SetBorderSize(2, 2);
  w.SetHalfSize(40, 40, 20, 20);
  w.Draw();
  Grab();
  // Content x 90-109, y 45-54; picture 0 is red | green over blue | white.
  EXPECT_EQ(AtLogical(90, 45), Red) << "centre from (2, 2)";
  EXPECT_EQ(AtLogical(88, 50), Red) << "left edge";
  EXPECT_EQ(AtLogical(111, 45), Green) << "right edge from the right of the cell";
  EXPECT_EQ(AtLogical(95, 56), Blue) << "bottom edge from the bottom of the cell";
  EXPECT_EQ(AtLogical(110, 55), White) << "bottom right corner";
  EXPECT_EQ(AtLogical(87, 50), Black);
}

TEST_F(WindowPixels, PopUpStaysPutWhileTheScreenShakes) {
  CGameInputSelectWindow* w = GetGameInputSelectWindow();
  w->Reset();
  w->SetOptionCount(2);
  w->SetSize(480, 300);
  w->SetButtonSize(440, 60);
  w->SetAlpha(255, 255);
  w->SetPosition(400, 212);
  w->SetAnimation(0, 3, 0, 2);
  w->Begin();
  // A 40-unit shake on both axes; the probes below still find the frame where SetPosition and
  // SetSize put it.
  ShakeOffsetX = 40;
  ShakeOffsetY = 40;
  w->Draw();
  // Draw applies the shake exactly once.
  EXPECT_EQ(ShakeApplies, 1);
  Grab();
  // The frame's content starts at (100, 53); its corner three pixels out.
  EXPECT_EQ(AtLogical(97, 50), Blue);
  EXPECT_EQ(AtLogical(100, 53), White);
  EXPECT_EQ(AtLogical(96, 53), Black);
}

// Picture 0 as a glyph sheet of 16 x 16 cells: ' ' red, '!' green, '0'
// blue, '1' white.
TEST_F(WindowPixels, BuiltInGlyphsFollowTheSheet) {
  CWidget w;
  // The last field, 4, is the value subtracted from 16 in the width rule below.
  w.SetGlyphSheet({0, 0, 0, 16, 16, 4});
  w.EnabledGlyphs.Advance = w.EnabledGlyphs.LineHeight = 16;
  // With alignment 5 the text starts at the box's top left. The byte 0x82 has no glyph in this
  // sheet.
  w.DrawTextInBox(0, 0, 400, 400, 5, "! \n1\x82" "0");
  Grab();
  EXPECT_EQ(AtLogical(0, 0), Green);
  EXPECT_EQ(AtLogical(15, 15), Green);
  EXPECT_EQ(AtLogical(16, 0), Red);
  EXPECT_EQ(AtLogical(0, 16), White) << "the next line, one line height down";
  // The skipped byte leaves no gap, so '0' takes the cell right after '1'.
  EXPECT_EQ(AtLogical(16, 16), Blue) << "a byte outside the sheet is skipped without a gap";
  EXPECT_EQ(AtLogical(32, 16), Black);

  // Centred both ways: a line of n glyphs is ((16 - 4) n + 2) k wide, the
  // block (16 + 1) lines - 1 high.
  ClearTarget(Black);
  w.DrawTextInBox(0, 0, 400, 400, 10, "!");
  Grab();
  // With k = 1 logical pixel, one glyph is (16 - 4) + 2 = 14 wide, so centring it in a box 100
  // logical pixels wide puts it at (100 - 14) / 2 = 43.
  EXPECT_EQ(AtLogical(43, 48), Green);
  EXPECT_EQ(AtLogical(42, 48), Black);
  EXPECT_EQ(AtLogical(43, 47), Black);

  // Disabled, the other sheet is used.
  ClearTarget(Black);
  w.DisabledGlyphs = w.EnabledGlyphs;
  // Moving the source down 16 rows puts the sheet's blue half under the ' ' cell, so the sheet in
  // use can be told from the colour.
  w.DisabledGlyphs.SourceY = 16;
  w.SetEnabled(false);
  w.DrawTextInBox(0, 0, 400, 400, 5, " ");
  Grab();
  EXPECT_EQ(AtLogical(0, 0), Blue);
}

TEST_F(WindowPixels, PulseMixesThePictureWithTheWidgetColour) {
  CWidget w;
  CWidget::SetLayout(w, 0, 0, 64, 64, {0, 0, 0, 16, 16}, {0, 0, 0, 16, 16}, {0, 0, 0, 16, 16}, 4.0f);
  w.SetColour(0, 0, 255);
  // Mode 2 gives 0 at the first update and 255 at the second, as the tween tests show.
  w.StartPulse(4, 2, 0, 0);
  w.Update();  // value 0: the flat widget colour
  w.Draw();
  Grab();
  EXPECT_EQ(AtLogical(5, 5), Blue);
  // The pulse draw changes the shared colour mode, and Draw must put it back to 0.
  EXPECT_EQ(SpriteDrawState.ColourMode, 0u) << "the mode is put back after drawing";
  w.Update();  // value 255: the picture only
  w.Draw();
  Grab();
  EXPECT_EQ(AtLogical(5, 5), Red);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
