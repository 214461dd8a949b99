#pragma once
// Something the player can be kept from doing for a while (input to pieces, for one).
namespace Vantile {

class IUserAbility {
 public:
  virtual ~IUserAbility() = default;
  virtual bool IsLocked() const = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

}  // namespace Vantile
