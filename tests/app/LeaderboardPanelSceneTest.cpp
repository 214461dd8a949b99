// The leaderboard panel, full, on phones from 320 dp wide to a tablet: every text of its card is
// drawn at 12 sp or more (after texts too wide for their boxes are drawn smaller), inside the card,
// and no two of them share a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Renderer2D.h"
#include "engine/Text.h"
#include "game/ui/LeaderboardPanel.h"

namespace {

struct Phone {
  const char* name;
  int width, height, dpi;
};

std::ostream& operator<<(std::ostream& os, const Phone& p) { return os << p.name; }

struct DrawnText {
  std::string text;
  engine::Rect rect;
  float sp;
};

// Boxes that only touch (the two lines of a row) share no pixel; a hundredth of one absorbs the
// rounding of their edges.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouch = 0.01f;
  return a.xMin() < b.xMax() - kTouch && b.xMin() < a.xMax() - kTouch && a.yMin() < b.yMax() - kTouch &&
         b.yMin() < a.yMax() - kTouch;
}

std::string Show(const DrawnText& t) {
  std::ostringstream os;
  os << "\"" << t.text << "\" [" << t.rect.xMin() << ".." << t.rect.xMax() << " x " << t.rect.yMin() << ".."
     << t.rect.yMax() << "]";
  return os.str();
}

// Ten entries of the longest kind: seven-digit scores, three-digit levels.
std::string FullList() {
  std::string list = "[";
  for (int i = 0; i < 10; ++i)
    list += std::string(i > 0 ? "," : "") + "{\"score\":" + std::to_string(9999999 - i * 111111) +
            ",\"level\":" + std::to_string(199 - i) + ",\"date\":\"2026-12-" + (i < 9 ? "0" : "") +
            std::to_string(i + 1) + "\"}";
  return list + "]";
}

class LeaderboardPanelScene : public testutil::SceneFixture, public ::testing::WithParamInterface<Phone> {
 protected:
  void Configure(driver::DriverOptions& options) override {
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    options.dpi = GetParam().dpi;
  }

  // The card's rectangle on the screen and the texts drawn on it, matched to the frame as drawn.
  std::vector<DrawnText> CardTexts(engine::Rect& card) {
    engine::World& world = runner_->world();
    auto* panel = Vantile::UI::LeaderboardPanel::Instance();
    const engine::RectTransform* cardRect = nullptr;
    if (panel != nullptr)
      for (auto* rect : world.FindObjectsOfType<engine::RectTransform>())
        if (rect->gameObject().name() == "Card" && rect->transform().IsChildOf(panel->transform())) cardRect = rect;
    EXPECT_NE(cardRect, nullptr) << "the leaderboard's card";
    if (cardRect == nullptr) return {};
    card = cardRect->screenRect();
    const engine::DrawList frame = world.GetSystem<engine::Renderer2D>().BuildFrame(world);
    std::vector<DrawnText> texts;
    for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) {
      if (!text->gameObject().activeInHierarchy() || text->text.empty() ||
          !text->transform().IsChildOf(cardRect->transform()))
        continue;
      const engine::Rect r = text->gameObject().GetComponent<engine::RectTransform>()->screenRect();
      const engine::DrawItem* drawn = nullptr;
      for (const engine::DrawItem& item : frame.items)
        if (item.kind == engine::DrawItem::Kind::Text && item.text == text->text &&
            std::abs(item.center.x - r.center().x) < 0.5f && std::abs(item.center.y - r.center().y) < 0.5f)
          drawn = &item;
      EXPECT_NE(drawn, nullptr) << "\"" << text->text << "\" is drawn";
      if (drawn != nullptr)
        texts.push_back({text->text, r, drawn->fontSize * 160.0f / static_cast<float>(GetParam().dpi)});
    }
    return texts;
  }
};

TEST_P(LeaderboardPanelScene, EveryTextIsReadableInsideTheCardAndApartFromTheOthers) {
  const std::string list = FullList();
  ASSERT_EQ(Run("prefs set LocalLeaderboardBlocks string " + list + "\nprefs set LocalLeaderboardHex string " + list +
                "\nprefs set LocalAchievementProgress.achievement_score_100 float 100\nlaunch\nsettle\n"
                "tap rankings\nsettle\nexpect panels.leaderboard == true\n"),
            0)
      << err_.str();
  engine::Rect card;
  const std::vector<DrawnText> texts = CardTexts(card);
  size_t rows = 0;
  for (const DrawnText& t : texts) rows += t.text == "2026-12-10" || t.text == "100%" ? 1 : 0;
  EXPECT_EQ(rows, 3u) << "both lists are full and an achievement is done";
  for (size_t i = 0; i < texts.size(); ++i) {
    const DrawnText& t = texts[i];
    EXPECT_GE(t.sp, 12.0f) << Show(t);
    EXPECT_TRUE(t.rect.xMin() >= card.xMin() && t.rect.xMax() <= card.xMax() && t.rect.yMin() >= card.yMin() &&
                t.rect.yMax() <= card.yMax())
        << Show(t) << " leaves the card";
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(Overlaps(t.rect, texts[j].rect)) << Show(t) << " overlaps " << Show(texts[j]);
  }
}

const Phone kPhones[] = {
    {"dp320", 640, 1136, 320},  {"dp320ldpi", 480, 854, 240}, {"dp345", 1080, 2340, 500},
    {"dp360", 720, 1280, 320},  {"dp411", 1080, 1920, 420},   {"tablet", 1536, 2048, 320},
};

INSTANTIATE_TEST_SUITE_P(Phones, LeaderboardPanelScene, ::testing::ValuesIn(kPhones),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
