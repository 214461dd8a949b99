// The shipped string tables, the choice of language and the fallback to English.
#include "game/services/StringTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "engine/World.h"
#include "game/services/LocalizedTextFacade.h"

using Vantile::Localization::LocalizedTextFacade;
using Vantile::Localization::StringTables;

namespace {

using Table = std::map<std::string, std::string>;

// The "{...}" placeholders of a text, sorted, repeats kept.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  // Each opening brace is paired with the next brace of either kind and counts only if that one
  // closes it: "{a{b}" yields just "{b}", and an unclosed brace yields nothing.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_of("{}", open + 1);
    if (close != std::string::npos && text[close] == '}') found.push_back(text.substr(open, close - open + 1));
  }
  // Sorting lets a translation put its placeholders in another order, while a repeated or dropped
  // one still shows as a difference.
  std::sort(found.begin(), found.end());
  return found;
}

// What a translated table lacks, has too many, or fills in differently from `reference`.
std::vector<std::string> Differences(const Table& reference, const Table& translated) {
  std::vector<std::string> problems;
  // Reports at most one problem for each English key. The placeholders are compared before the
  // empty check, so an empty translation of "Wait {time}" is reported as a placeholder difference.
  for (const auto& [key, text] : reference) {
    auto it = translated.find(key);
    if (it == translated.end())
      problems.push_back("missing \"" + key + "\"");
    else if (Placeholders(it->second) != Placeholders(text))
      problems.push_back("placeholders of \"" + key + "\" differ from English");
    else if (it->second.empty())
      problems.push_back("\"" + key + "\" is empty");
  }
  // The opposite direction: keys that only the translation has, such as leftovers of a renamed
  // text.
  for (const auto& [key, text] : translated)
    if (!reference.contains(key)) problems.push_back("\"" + key + "\" is not an English key");
  return problems;
}

// Gives an empty string for an empty list, so comparing with "" passes when there are no problems
// and otherwise prints all of them at once.
std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += "\n  " + l;
  return all;
}

TEST(StringTableDifferences, NameAMissingKeyAndAPlaceholderMismatch) {
  const Table english{{"A", "Wait {time}"}, {"B", "Level {current-level}"}, {"C", "Yes"}};
  const Table translated{{"A", "Warte {zeit}"}, {"C", "Ja"}, {"D", "Extra"}};
  // "A" fails because {zeit} is not {time}, "B" is absent and "D" is unknown in English, while "C"
  // matches. The extra key comes last because it is found in the second pass.
  EXPECT_EQ(Differences(english, translated),
            (std::vector<std::string>{"placeholders of \"A\" differ from English", "missing \"B\"",
                                      "\"D\" is not an English key"}));
  // Moving {time} to the front of the sentence is allowed.
  EXPECT_TRUE(Differences(english, {{"A", "{time} warten"}, {"B", "Level {current-level}"}, {"C", "Ja"}}).empty());
}

TEST(StringTables, EveryLanguageHasEveryUiKeyWithTheSamePlaceholders) {
  const auto english = StringTables::ReadTable("UI", "en");
  ASSERT_TRUE(english);
  // English is in this list too. Compared with itself it can fail only through an empty text.
  for (std::string_view language : StringTables::Languages) {
    const auto table = StringTables::ReadTable("UI", language);
    ASSERT_TRUE(table) << language;
    EXPECT_EQ(Join(Differences(*english, *table)), "") << "UI." << language;
  }
}

TEST(StringTables, EveryLanguageTranslatesEveryLevelMessage) {
  // Parsing with exceptions turned off gives a discarded value for a missing or broken file, so
  // the check below fails cleanly instead of throwing.
  const auto levels = nlohmann::json::parse(engine::Resources::LoadText("Levels/level_scores").value_or(""), nullptr, false);
  ASSERT_TRUE(levels.is_object());
  // Level messages have no separate keys: the English sentence is the key, so it is stored as both
  // key and text. A message used by several levels is kept once.
  Table english;
  for (const auto& [board, rows] : levels.items())
    for (const auto& row : rows)
      for (const auto& message : row["Messages"]) english.emplace(message.get<std::string>(), message.get<std::string>());
  // Without this check, a data file that yielded no messages would let the loop below pass with
  // nothing compared.
  ASSERT_GT(english.size(), 10u);
  for (std::string_view language : StringTables::Languages) {
    // The messages are already English, so that language needs no translation to compare.
    if (language == StringTables::FallbackLanguage) continue;
    const auto table = StringTables::ReadTable("Levels", language);
    ASSERT_TRUE(table) << language;
    EXPECT_EQ(Join(Differences(english, *table)), "") << "Levels." << language;
  }
}

TEST(StringTables, EveryTextTheGameNamesIsInTheEnglishTable) {
  engine::World world;  // English until another language is chosen
  std::vector<std::string> missing;
  // The listener is the real check here. A key missing from the tables is returned as its own
  // text, which is not empty, so only the logged line gives it away.
  const int id = engine::Log::AddListener([&missing](engine::LogLevel, const std::string& line) { missing.push_back(line); });
  using F = LocalizedTextFacade;
  for (auto text : {&F::RotationToggleOn, &F::RotationToggleOff, &F::DialogYes, &F::DialogNo, &F::DialogUnlockNewFeature,
                    &F::DialogGoHomeFromTutorial, &F::DialogGoHomeFromGame, &F::DialogRestartTutorial,
                    &F::DialogRestartGame, &F::DialogWatchAdToUnlockSkin, &F::PauseRestartTutorial, &F::PauseRestartGame,
                    &F::DownloadingNewSkin, &F::NoFitAnywhereTitle, &F::MustRotateTitle,
                    &F::DropAndTapRotateButtonMessage, &F::DropAndTapPieceMessage, &F::ClickFlashingRotateButtonMessage,
                    &F::RotationButtonsOnText, &F::ReviveUsedText, &F::HalfwayThroughLevelText, &F::TimerFormat,
                    &F::GameTitle, &F::BlocksButton, &F::HexButton, &F::NotificationTestToast,
                    &F::NoMovesTitle, &F::RevivesRemaining, &F::PauseTitle, &F::PauseContinue, &F::ReviveTitle,
                    &F::ReviveOffer, &F::ReviveYes, &F::ReviveNo, &F::ScoreTitle, &F::ScoreLabel, &F::BestLabel,
                    &F::PlayAgain, &F::SkinsTitle})
    EXPECT_FALSE(text().empty());
  for (const char* bound : {"GamePlay_Level", "Score_RetryLevel"}) EXPECT_FALSE(F::UI(bound).empty());
  EXPECT_EQ(F::NewLevelTitle(7), "Level 7");
  // The listener refers to the local `missing`, so it has to be removed before this function
  // returns.
  engine::Log::RemoveListener(id);
  EXPECT_EQ(Join(missing), "");
}

TEST(StringTables, TheSystemLocaleChoosesTheLanguage) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* language;
  };
  // A non-empty LC_ALL decides alone, even when it names no supported language: "C" with a German
  // LANG still gives English. The country is ignored, so fr_CA gives French and pt_PT gives pt-BR,
  // and the encoding and any modifier after it are dropped as well.
  const Case cases[] = {
      {"", "de_DE.UTF-8", "de"},      {"", "es_ES.UTF-8", "es"},        {"", "fr_FR", "fr"},
      {"", "fr_CA.UTF-8", "fr"},      {"", "pt_BR", "pt-BR"},           {"", "pt_BR.UTF-8", "pt-BR"},
      {"", "pt_PT.UTF-8", "pt-BR"},   {"", "en_GB.UTF-8", "en"},        {"", "de_AT.ISO-8859-1@euro", "de"},
      {"", "de", "de"},               {"", "C", "en"},                  {"", "C.UTF-8", "en"},
      {"", "POSIX", "en"},            {"", "", "en"},                   {"", "ja_JP.UTF-8", "en"},
      {"es_MX.UTF-8", "de_DE", "es"}, {"C", "de_DE.UTF-8", "en"},       {"ja_JP", "fr_FR", "en"},
      {"", "DE_de", "de"},            {"", "_DE", "en"},                {"", "xx_BR", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringTables::LanguageFromLocale(c.lcAll, c.lang), c.language)
        << "LC_ALL=\"" << c.lcAll << "\" LANG=\"" << c.lang << "\"";
}

TEST(StringTables, LanguageCodesAreReadInTheirUsualSpellings) {
  // Stricter than reading a locale: upper or lower case and dash or underscore do not matter, but
  // the code must otherwise be complete. "pt" alone and "de_DE" are refused here, although de_DE
  // is fine as a locale.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"en", "en"},       {"DE", "de"},       {"pt-BR", "pt-BR"}, {"pt_br", "pt-BR"}, {"Fr", "fr"},
      {"pt", std::nullopt}, {"", std::nullopt}, {"de_DE", std::nullopt}, {"english", std::nullopt},
  };
  for (const auto& [code, language] : cases) EXPECT_EQ(StringTables::NormalizeLanguage(code), language) << code;
}

TEST(StringTables, ALanguageChangeShowsInTheNextTextAskedFor) {
  engine::World world;
  EXPECT_EQ(StringTables::SelectedLanguage(), "en");
  EXPECT_EQ(LocalizedTextFacade::DialogYes(), "Yes");
  StringTables::SelectLanguage("fr");
  EXPECT_EQ(LocalizedTextFacade::DialogYes(), "Oui");
  StringTables::SelectLanguage("pt_BR");
  EXPECT_EQ(StringTables::SelectedLanguage(), "pt-BR");
  EXPECT_EQ(LocalizedTextFacade::DialogNo(), "Não");
  // An unknown code goes back to English; it does not keep the Portuguese chosen before.
  StringTables::SelectLanguage("klingon");
  EXPECT_EQ(StringTables::SelectedLanguage(), "en");
  EXPECT_EQ(LocalizedTextFacade::DialogYes(), "Yes");
}

TEST(StringTables, LevelMessagesAreTranslatedAndUnknownOnesStayEnglish) {
  engine::World world;
  StringTables::SelectLanguage("de");
  EXPECT_EQ(LocalizedTextFacade::LevelMessage("Keep the centre open."), "Halte die Mitte frei.");
  // A sentence without a translation comes back unchanged, so a new level can be played before its
  // texts are translated.
  EXPECT_EQ(LocalizedTextFacade::LevelMessage("A message of a new level."), "A message of a new level.");
  EXPECT_EQ(LocalizedTextFacade::LevelMessage(""), "");
  StringTables::SelectLanguage("en");
  EXPECT_EQ(LocalizedTextFacade::LevelMessage("Keep the centre open."), "Keep the centre open.");
}

// A table folder of its own, with an English table and a German one as given.
class DamagedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // These tests provoke log lines on purpose, so they are kept off stderr and collected in
    // `lines_` instead.
    engine::Log::SetEchoToStderr(false);
    folder_.Write("Strings/UI.en.json", R"({"Dialog_Yes": "Yes", "Dialog_No": "No", "Pause_Title": "Paused"})");
    engine::Paths::SetAssetsPath(folder_.path());
    listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  // Undoes the settings that outlive the fixture: the listener, which refers to this object, the
  // assets path and the echo.
  void TearDown() override {
    engine::Log::RemoveListener(listener_);
    engine::Paths::SetAssetsPath("");
    engine::Log::SetEchoToStderr(true);
  }
  // Counts lines, not occurrences: a line that contains the word twice counts once.
  int LinesMentioning(const std::string& word) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& l) { return l.find(word) != std::string::npos; }));
  }
  testutil::TempFolder folder_;
  engine::World world_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

TEST_F(DamagedTables, ABrokenMissingOrWronglyTypedTableFallsBackToEnglishWithOneLogLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"broken", R"({"Dialog_Yes": "Ja", )"},
      {"not an object", R"(["Ja", "Nein"])"},
      {"missing", nullptr},
  };
  for (const auto& [what, contents] : cases) {
    // The missing case has to delete the file that the case before it wrote into the same folder.
    if (contents != nullptr) folder_.Write("Strings/UI.de.json", contents);
    else std::filesystem::remove(folder_.path() + "/Strings/UI.de.json");
    engine::World fresh;  // nothing read or reported yet
    lines_.clear();
    StringTables::SelectLanguage("de");
    EXPECT_EQ(LocalizedTextFacade::DialogYes(), "Yes") << what;
    EXPECT_EQ(LocalizedTextFacade::DialogNo(), "No") << what;
    EXPECT_EQ(LinesMentioning("UI.de"), 2) << what << Join(lines_);
  }
}

TEST_F(DamagedTables, AMissingOrNonTextEntryShowsEnglishAndAKeyMissingEverywhereShowsItself) {
  // Covers two kinds of gap at once: Dialog_No is present but is a number, and Pause_Title is
  // absent.
  folder_.Write("Strings/UI.de.json", R"({"Dialog_Yes": "Ja", "Dialog_No": 7})");
  StringTables::SelectLanguage("de");
  EXPECT_EQ(LocalizedTextFacade::DialogYes(), "Ja");
  EXPECT_EQ(LocalizedTextFacade::DialogNo(), "No");
  EXPECT_EQ(LocalizedTextFacade::PauseTitle(), "Paused");
  // Asked for a second time so that the count below shows whether the gap is logged again.
  EXPECT_EQ(LocalizedTextFacade::PauseTitle(), "Paused");
  EXPECT_EQ(LinesMentioning("Pause_Title"), 1) << "reported once" << Join(lines_);
  EXPECT_EQ(LinesMentioning("\"Dialog_No\" is not a text"), 1) << Join(lines_);
  // This key is not in the fixture's English table either, so there is nothing left to fall back
  // to and the key itself is shown.
  EXPECT_EQ(LocalizedTextFacade::PauseContinue(), "Pause_Button_Continue");
  EXPECT_EQ(LinesMentioning("No localized text for \"Pause_Button_Continue\""), 1) << Join(lines_);
}

}  // namespace
