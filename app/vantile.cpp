// The game window. Without --script it runs until the window is closed; with one it plays the
// script at real speed (or, with --fast, one fixed frame per drawn frame) and can save screenshots.
#include <SDL.h>

#include <stdexcept>

#include "DesktopServices.h"
#include "SdlPlatform.h"
#include "driver/DriverMain.h"

int main(int argc, char** argv) {
  desktop::InstallDesktopServices();
  return driver::DriverMain(argc, argv, true,
                            [](const driver::DriverOptions& options, std::string& error) -> std::unique_ptr<driver::DriverPlatform> {
                              try {
                                return std::make_unique<SdlPlatform>(options);
                              } catch (const std::runtime_error& e) {
                                error = e.what();
                                return nullptr;
                              }
                            },
                            [](const std::string& message) {
                              // Without a display there is no box; standard error has the message.
                              SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantile", message.c_str(), nullptr);
                            });
}
