// Shrink-to-fit: a text keeps its size while it fits its rectangle and is drawn at the largest
// smaller size that does when it does not.
#include "engine/TextFit.h"

#include <gtest/gtest.h>

namespace {

// Every glyph half the font size wide; lines 1.2 times the size tall.
class MonospaceBackend : public engine::RenderBackend {
 public:
  void Present(const engine::DrawList&) override {}
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool) override {
    // Counts the calls, so a test can tell a remembered size from a newly measured one.
    ++measured;
    return {0.5f * fontSize * static_cast<float>(text.size()), 1.2f * fontSize};
  }
  int measured = 0;
};

engine::DrawItem TextItem(const std::string& text, float size, engine::Vec2 box, bool wrap) {
  engine::DrawItem item;
  item.kind = engine::DrawItem::Kind::Text;
  item.text = text;
  item.fontSize = size;
  item.size = box;
  item.wrap = wrap;
  item.shrinkToFit = true;
  return item;
}

TEST(TextFitter, ShrinksOnlyWhatDoesNotFitItsRectangle) {
  struct Case {
    const char* what;
    engine::DrawItem item;
    float size;
  };
  // Ten letters at 20 are 10 x 0.5 x 20 = 100 wide, too much for 80; at 15 they are 75, while 16
  // would measure exactly 80 and is not the expected answer. The wrapped words at 12 fill two
  // lines, 2 x 14.4 = 28.8 of 30; at 13 they need 31.2. The broken text at 16 takes 38.4 of 40. A
  // single line is not shrunk for its height: 180 in a box of 120 stays at 150. The long label
  // stops at half of 40 although it is still too wide.
  const Case cases[] = {
      {"fits", TextItem("abcd", 20, {100, 30}, true), 20},
      {"one line too wide, no wrapping", TextItem("abcdefghij", 20, {80, 30}, false), 15},
      {"one word wider than the box", TextItem("abcdefghij", 20, {80, 100}, true), 15},
      {"wrapped lines too tall", TextItem("aa bb cc dd", 20, {60, 30}, true), 12},
      {"a line break counts as a line", TextItem("ab\ncd", 20, {100, 40}, true), 16},
      {"one line taller than its box stays", TextItem("12", 150, {800, 120}, true), 150},
      {"never below half its size", TextItem("a much too long label", 40, {30, 20}, false), 20},
      {"empty", TextItem("", 20, {10, 10}, true), 20},
  };
  for (const Case& c : cases) {
    MonospaceBackend backend;
    EXPECT_EQ(engine::TextFitter::FittedSize(c.item, backend), c.size) << c.what;
  }
}

TEST(TextFitter, FitsMarkedTextsOnceAndLeavesTheRestAlone) {
  MonospaceBackend backend;
  engine::TextFitter fitter;
  std::vector<engine::DrawItem> items{TextItem("abcdefghij", 20, {80, 30}, false),
                                      TextItem("abcdefghij", 20, {80, 30}, false)};
  // The same text in the same box, but without the mark, has to keep its size.
  items[1].shrinkToFit = false;
  fitter.Fit(backend, items);
  EXPECT_EQ(items[0].fontSize, 15);
  EXPECT_EQ(items[1].fontSize, 20);
  // The second Fit gets a new item with equal contents, so the earlier result has to be found by
  // content and not by the item's address.
  const int measured = backend.measured;
  std::vector<engine::DrawItem> again{TextItem("abcdefghij", 20, {80, 30}, false)};
  fitter.Fit(backend, again);
  EXPECT_EQ(again[0].fontSize, 15);
  EXPECT_EQ(backend.measured, measured) << "the same text in the same box is not measured again";
}

}  // namespace
