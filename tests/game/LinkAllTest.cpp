// Every game source must join the game_tests link, so that a declaration without a definition
// breaks the build here instead of in whichever package first calls it. Each source is pulled in
// by one of its functions (or, where all of them are virtual or protected, by its class's type
// information, which lives with the class's first out-of-line virtual function).
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/ConstanceAndTags.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/LayoutManager.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/board/SpecialBlockOverlay.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/NoMovesBanner.h"
#include "game/input/ShapeDrag.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/persistence/CheckFilePathThread.h"
#include "game/persistence/FileTurnstile.h"
#include "game/persistence/GameData.h"
#include "game/persistence/LevelStateProps.h"
#include "game/persistence/LoadSavedFileThread.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/ResetSaveStateThread.h"
#include "game/persistence/SaveGameManager.h"
#include "game/persistence/SaveGridText.h"
#include "game/persistence/SaveThread.h"
#include "game/pieces/KeepScoreTimer.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/pieces/TextTimer.h"
#include "game/services/AdEvent.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DateTimeClock.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/services/Logging.h"
#include "game/ui/DDOL.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/GameUtils.h"
#include "game/ui/InitializeCloudServices.h"
#include "game/ui/LoadingIcon.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MainScreenController.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PanelFader.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SceneManagerScript.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/ServicesController.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/TimerModalDialog.h"

namespace {

// Stores the address through a volatile so that the optimiser cannot drop the reference.
template <class P>
bool Keep(P pointer) {
  // The template is instantiated per pointer type, so this static exists once for each distinct
  // type. Functions of the same type share it and overwrite each other's value, which does no harm
  // because the store itself is what counts.
  static volatile P kept;
  // Writing to a volatile is an observable effect, so the compiler has to materialise the pointer,
  // and that leaves a reference to the symbol for the linker to resolve.
  kept = pointer;
  // Comparing with nullptr works for plain pointers, function pointers and pointers to members
  // alike, so one template serves all the lines below.
  return kept != nullptr;
}

// None of the named functions is called, so no world, file or service has to be set up. The effect
// comes at link time: a linker takes an object out of a static library when something refers to a
// symbol in it, and then that object's own references must be resolved too. For a new source, add
// a line naming a function that is defined in it, not inline in its header. An overloaded name
// will not do, because the pointer type could not be deduced.
TEST(GameLink, EverySourceIsLinked) {
  using namespace Vantile;
  // board
  EXPECT_TRUE(Keep(&Banner::HideBanner));
  // With the C++ ABI used by GCC and Clang, a pointer to a virtual member function holds a table
  // position and not an address, so it would pull in no source. Type information does, provided
  // the class has a virtual function defined out of line; without one it would be emitted right
  // here.
  EXPECT_TRUE(Keep(&typeid(CellScript)));
  EXPECT_TRUE(Keep(&CellScript::SetAndRenderAsHint));
  EXPECT_TRUE(Keep(&ConstanceAndTags::AndroidRateUsUrl));
  EXPECT_TRUE(Keep(&DigitSpawnerScript::SpawnNumber));
  EXPECT_TRUE(Keep(&GridManagerScript::LoadSquareGrid));
  // A second line for the same class is no repetition when its functions are defined in different
  // sources: a reference reaches just the source that defines the named function.
  EXPECT_TRUE(Keep(&GridManagerScript::ClearHints));
  EXPECT_TRUE(Keep(&GridOutline::DrawBlockOutline));
  // The using directive above opens Vantile, so nested namespaces such as Managers, Util and UI
  // are written without that prefix, and classes of the global namespace can stand beside them.
  EXPECT_TRUE(Keep(&Managers::LayoutManager::UpdateLayout));
  EXPECT_TRUE(Keep(&NewScoreCounter::AnimateWithScore));
  EXPECT_TRUE(Keep(&ShapeScript::TransitionState));
  EXPECT_TRUE(Keep(&ShapeScript::SetThemeSprite));
  EXPECT_TRUE(Keep(&SpecialBlockOverlay::DisableOverlay));
  // input
  EXPECT_TRUE(Keep(&HexaInputShapeScript::PickUp));
  EXPECT_TRUE(Keep(&InputShapScript::PickUp));
  EXPECT_TRUE(Keep(&NoMovesBanner::Show));
  EXPECT_TRUE(Keep(&ShapeDrag::OnPointerDown));
  EXPECT_TRUE(Keep(&ShapeDragController::PickUpShape));
  EXPECT_TRUE(Keep(&Tutorial::StartBlocksTutorial));
  // persistence
  EXPECT_TRUE(Keep(&Util::CheckFilePathThread::Start));
  EXPECT_TRUE(Keep(&Util::FileTurnstile::TakeTicket));
  EXPECT_TRUE(Keep(&GameData::GamesPlayed));
  EXPECT_TRUE(Keep(&LevelStateProps::ToJson));
  EXPECT_TRUE(Keep(&Util::LoadSavedFileThread::Start));
  EXPECT_TRUE(Keep(&MainThreadDispatcher::AddJob));
  EXPECT_TRUE(Keep(&Util::ResetSaveStateThread::Start));
  EXPECT_TRUE(Keep(&SaveGameManager::SaveState));
  EXPECT_TRUE(Keep(&SaveThread::Start));
  // This is a free function, so its address is an ordinary function pointer and not a pointer to a
  // member.
  EXPECT_TRUE(Keep(&ParseGridEntries));
  // pieces
  EXPECT_TRUE(Keep(&KeepScoreTimer::TimerFlow));
  EXPECT_TRUE(Keep(&LevelManager::CurrentLevel));
  EXPECT_TRUE(Keep(&PoolManager::GetNextShape));
  EXPECT_TRUE(Keep(&ScoreManagerScript::HighScore));
  EXPECT_TRUE(Keep(&Shapes::ShapeFactory::GetShapeTags));
  EXPECT_TRUE(Keep(&ShapeManagerScript::GetFreeShapeLength));
  EXPECT_TRUE(Keep(&ShapeManagerScript::CheckShapeFits));
  EXPECT_TRUE(Keep(&TextTimer::StartTimer));
  // services
  EXPECT_TRUE(Keep(&AdEvent::Invoke));
  EXPECT_TRUE(Keep(&AdUnitIds::Get));
  EXPECT_TRUE(Keep(&AnalyticsManager::SentName));
  EXPECT_TRUE(Keep(&AudioManager::IsSound));
  EXPECT_TRUE(Keep(&DateTimeClock::Local));
  EXPECT_TRUE(Keep(&GoogleAdsManager::RefreshBottomBanner));
  EXPECT_TRUE(Keep(&GoogleAdsManager::HasBanner));
  // &typeid gives a pointer to a std::type_info that lives as long as the program, so keeping it
  // in a static is fine.
  EXPECT_TRUE(Keep(&typeid(LocalAdProvider)));
  EXPECT_TRUE(Keep(&Localization::LocalizedTextFacade::GetTextFromTable));
  EXPECT_TRUE(Keep(&Logging::LogWarning));
  // ui
  EXPECT_TRUE(Keep(&typeid(DDOL)));
  EXPECT_TRUE(Keep(&UI::DialogManager::ShowConfirmationDialog));
  EXPECT_TRUE(Keep(&GamePlayPanelScript::UpdateCurrentRevives));
  EXPECT_TRUE(Keep(&GameUtils::ToggleSound));
  EXPECT_TRUE(Keep(&typeid(InitializeCloudServices)));
  EXPECT_TRUE(Keep(&UI::LoadingIcon::MoveTo));
  EXPECT_TRUE(Keep(&typeid(UI::LoadingPanel)));
  EXPECT_TRUE(Keep(&Util::LoadingSpinner::ShowSpinner));
  EXPECT_TRUE(Keep(&UI::MainScreen::BlocksClick));
  EXPECT_TRUE(Keep(&Controllers::MainScreenController::StartGame));
  EXPECT_TRUE(Keep(&UI::ModalDialog::ButtonAClick));
  EXPECT_TRUE(Keep(&UI::NoMoreMovesPanel::Show));
  EXPECT_TRUE(Keep(&UI::PanelFader::IsActive));
  EXPECT_TRUE(Keep(&typeid(UI::PausePanel)));
  EXPECT_TRUE(Keep(&SceneManagerScript::ChangeTheme));
  EXPECT_TRUE(Keep(&UI::ScorePanel::Show));
  EXPECT_TRUE(Keep(&typeid(ServicesController)));
  EXPECT_TRUE(Keep(&typeid(UI::SkinSelectionPanel)));
  EXPECT_TRUE(Keep(&UI::TimerModalDialog::CloseClick));
}

}  // namespace
