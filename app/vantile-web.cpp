// The game in a web page: the window driver on SDL's browser port. index.html passes the command
// line (data folder, screen, seed and script from the page's address).
#include <stdexcept>

#include "WebPlatform.h"
#include "driver/DriverMain.h"

int main(int argc, char** argv) {
  return driver::DriverMain(argc, argv, true,
                            [](const driver::DriverOptions& options, std::string& error) -> std::unique_ptr<driver::DriverPlatform> {
                              try {
                                return std::make_unique<WebPlatform>(options);
                              } catch (const std::runtime_error& e) {
                                error = e.what();
                                return nullptr;
                              }
                            });
}
