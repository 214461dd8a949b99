#pragma once
// A worker that deletes one save file on its own thread, in request order with the saves of it.
// Creating it does not start it; Start() does.
#include <cstdint>
#include <memory>
#include <string>

namespace Vantile::Util {

class ResetSaveStateThread : public std::enable_shared_from_this<ResetSaveStateThread> {
 public:
  static std::shared_ptr<ResetSaveStateThread> Create(std::string gameSavePath);
  void Start();

 private:
  explicit ResetSaveStateThread(std::string gameSavePath);
  void Run(uint64_t ticket);

  std::string _gameSavePath;
};

}  // namespace Vantile::Util
