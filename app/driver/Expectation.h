#pragma once
// One `expect PATH OP VALUE` check against the state dump.
//
// PATH is dotted: object keys by name, array entries by index (`tray.0.name`). Equality compares
// JSON values (1 equals 1.0). Ordering works on two numbers or two strings. `contains` finds a
// substring in a string, an element in an array, or a key in an object.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace driver {

enum class ExpectOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

struct Expectation {
  std::string path;
  ExpectOp op = ExpectOp::Equal;
  nlohmann::json value;

  static std::optional<ExpectOp> ParseOp(const std::string& text);
  static const char* OpName(ExpectOp op);
  // The value at a dotted path, or nullptr when there is none.
  static const nlohmann::ordered_json* Find(const nlohmann::ordered_json& state, const std::string& path);

  // Empty when the check holds; otherwise what was found instead.
  std::optional<std::string> Check(const nlohmann::ordered_json& state) const;
};

}  // namespace driver
