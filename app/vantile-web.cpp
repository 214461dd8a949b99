// The game in a web page: the window driver on SDL's browser port. index.html passes the command
// line (data folder, screen, seed and script from the page's address).
#include <emscripten.h>

#include <stdexcept>

#include "WebPlatform.h"
#include "driver/DriverMain.h"

int main(int argc, char** argv) {
  const int status = driver::DriverMain(argc, argv, true,
                            [](const driver::DriverOptions& options, std::string& error) -> std::unique_ptr<driver::DriverPlatform> {
                              try {
                                return std::make_unique<WebPlatform>(options);
                              } catch (const std::runtime_error& e) {
                                error = e.what();
                                return nullptr;
                              }
                            });
  // main has handed control to the browser between frames, so its return alone does not end the
  // runtime; the page reads the exit status from this.
  emscripten_force_exit(status);
  return status;
}
