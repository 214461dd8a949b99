// The language the executables start in: the --language option on both command lines, else the
// system locale.
#include "driver/LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/services/StringTables.h"

using driver::DriverOptions;
using Vantile::Localization::StringTables;

namespace {

// Checks how the start language is picked, first as a command-line option and then against the
// environment. The option tests call DriverOptions::Parse for both executables and look at the
// normalised code or the error text. The LocaleEnvironment tests skip parsing: they set LC_ALL and
// LANG, fill in options.language directly and read what ChooseLanguage selected in StringTables.
// Environment and selection are both process-wide, so the fixture restores the variables and each
// case resets the selection.
TEST(LanguageOption, BothCommandLinesTakeAShippedLanguageInItsUsualSpellings) {
  const std::pair<const char*, const char*> cases[] = {{"de", "de"}, {"pt-BR", "pt-BR"}, {"pt_br", "pt-BR"}, {"FR", "fr"}};
  for (bool windowed : {false, true}) {
    for (const auto& [given, language] : cases) {
      // The windowed command line gets a flag where the headless one gets its script, so argc is 4
      // for both.
      const char* argv[] = {"vantile", "--language", given, windowed ? "--fast" : "script.vts"};
      DriverOptions options;
      std::string error;
      ASSERT_TRUE(DriverOptions::Parse(4, argv, windowed, options, error)) << given << ": " << error;
      EXPECT_EQ(options.language, language);
    }
  }
}

TEST(LanguageOption, AnUnknownOrMissingLanguageIsRefusedWithTheChoices) {
  // "pt" is refused although pt-BR is shipped: a bare language does not stand for its regional
  // form.
  for (const char* given : {"xx", "pt", ""}) {
    const char* argv[] = {"vantile-sim", "--language", given, "script.vts"};
    DriverOptions options;
    std::string error;
    EXPECT_FALSE(DriverOptions::Parse(4, argv, false, options, error)) << given;
    EXPECT_NE(error.find("en, de, es, fr, pt-BR"), std::string::npos) << error;
  }
  // The option comes last here, so no value follows it.
  const char* argv[] = {"vantile-sim", "script.vts", "--language"};
  DriverOptions options;
  std::string error;
  EXPECT_FALSE(DriverOptions::Parse(3, argv, false, options, error));
  EXPECT_NE(DriverOptions::Usage(false).find("--language CODE"), std::string::npos);
  EXPECT_NE(DriverOptions::Usage(true).find("--language CODE"), std::string::npos);
}

// Sets LC_ALL and LANG for one test and puts back what was there.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    for (const char* name : {"LC_ALL", "LANG"}) {
      const char* value = std::getenv(name);
      // An empty optional records that the variable was unset, which TearDown must tell apart from
      // set but empty.
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    engine::Log::SetEchoToStderr(true);
  }
  // Null removes the variable, while "" leaves it set and empty; the cases below need both.
  static void Set(const char* name, const char* value) {
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  engine::World world_;
};

TEST_F(LocaleEnvironment, TheOptionWinsThenLcAllThenLang) {
  struct Case {
    const char* option;
    const char* lcAll;
    const char* lang;
    const char* language;
  };
  // An empty LC_ALL is passed over in favour of LANG, but "C" counts as a choice: it gives English
  // even with a Brazilian LANG.
  const Case cases[] = {
      {"", nullptr, "de_DE.UTF-8", "de"}, {"", "", "es_ES.UTF-8", "es"},      {"", "fr_FR.UTF-8", "de_DE", "fr"},
      {"", "C", "pt_BR.UTF-8", "en"},     {"", nullptr, nullptr, "en"},        {"pt-BR", "de_DE", "fr_FR", "pt-BR"},
      {"en", nullptr, "de_DE.UTF-8", "en"},
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.lcAll);
    Set("LANG", c.lang);
    // The selection outlives a case, so each one starts from English rather than from the language
    // chosen before it.
    StringTables::SelectLanguage("en");
    DriverOptions options;
    options.language = c.option;
    driver::ChooseLanguage(options);
    EXPECT_EQ(StringTables::SelectedLanguage(), c.language)
        << "--language \"" << c.option << "\" LC_ALL " << (c.lcAll ? c.lcAll : "unset") << " LANG "
        << (c.lang ? c.lang : "unset");
  }
}

}  // namespace
