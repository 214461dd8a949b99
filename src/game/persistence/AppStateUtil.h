#pragma once
// Whether the code runs inside an editor; false in every build that runs on a device.
namespace Vantile {

class AppStateUtil {
 public:
  static constexpr bool IsRunningInTheEditor() { return false; }
};

}  // namespace Vantile
