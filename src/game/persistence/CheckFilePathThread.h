#pragma once
// The start-up worker that finds the most recently written of the two save files and reports it
// on its own thread: (blocks path, false) when the blocks file is strictly newer, (hex path, true)
// when the hex file is newer or as new, ("", false) when neither exists. Creating it does not
// start it; Start() does.
#include <functional>
#include <memory>
#include <string>

namespace Vantile::Util {

class CheckFilePathThread : public std::enable_shared_from_this<CheckFilePathThread> {
 public:
  // Runs on the worker thread: only thread-safe work (set a flag, start a reader, queue a job).
  using Result = std::function<void(const std::string& path, bool hex)>;

  static std::shared_ptr<CheckFilePathThread> Create(Result checkFilePathThreadResult);
  // The two paths are read when the check is created on the main thread.
  static std::shared_ptr<CheckFilePathThread> Create(Result checkFilePathThreadResult,
                                                     std::string blocksPath, std::string hexPath);
  void Start();

 private:
  CheckFilePathThread(Result result, std::string blocksPath, std::string hexPath);
  void Run();

  Result checkFilePathThreadResult;
  std::string _blocksPath;
  std::string _hexPath;
};

}  // namespace Vantile::Util
