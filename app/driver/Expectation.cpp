/*
 * Judges one script expectation against the state dump and words the failure. Check looks up the
 * path with Find, compares what it finds by the operator, and returns either nothing or a message
 * that repeats the check and says what went wrong. A path that leads nowhere, or two values that
 * the operator cannot order or search, gives a message of its own. The state is only read.
 */
#include "driver/Expectation.h"

#include <charconv>

namespace driver {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Objects compare without regard to key order, and 1 equals 1.0.
bool Equal(const ordered_json& a, const json& b) { return json(a) == b; }

// A value as a message shows it. The state holds log lines, which may carry any bytes; those show
// as U+FFFD instead of throwing out of the check.
template <class Json>
std::string Text(const Json& value) {
  // The indent of -1 keeps the value on one line.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<ExpectOp> Expectation::ParseOp(const std::string& text) {
  if (text == "==") return ExpectOp::Equal;
  if (text == "!=") return ExpectOp::NotEqual;
  if (text == "<") return ExpectOp::Less;
  if (text == "<=") return ExpectOp::LessEqual;
  if (text == ">") return ExpectOp::Greater;
  if (text == ">=") return ExpectOp::GreaterEqual;
  if (text == "contains") return ExpectOp::Contains;
  return std::nullopt;
}

const char* Expectation::OpName(ExpectOp op) {
  switch (op) {
    case ExpectOp::Equal: return "==";
    case ExpectOp::NotEqual: return "!=";
    case ExpectOp::Less: return "<";
    case ExpectOp::LessEqual: return "<=";
    case ExpectOp::Greater: return ">";
    case ExpectOp::GreaterEqual: return ">=";
    case ExpectOp::Contains: return "contains";
  }
  return "?";
}

// `tray.0.name` takes three rounds: the key tray, then entry 0 of that array, then the key name.
// The result points into `state`, so it must not be used after the state is gone. Since each dot
// splits the path, a key that contains one cannot be reached.
const ordered_json* Expectation::Find(const ordered_json& state, const std::string& path) {
  const ordered_json* at = &state;
  size_t start = 0;
  // The <= lets an empty last part be looked up too: `tray.` asks the array for an entry with no
  // index and gives nullptr, instead of passing for `tray`.
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (at->is_object()) {
      auto it = at->find(part);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      // The part must be a whole number within the array, because operator[] on a const array does
      // not check its bounds.
      if (ec != std::errc() || end != part.data() + part.size() || part.empty() || index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

std::optional<std::string> Expectation::Check(const ordered_json& state) const {
  const ordered_json* found = Find(state, path);
  const std::string what = path + " " + OpName(op) + " " + Text(value);
  // A missing path fails even for !=. A path that holds null is found, and its null is compared
  // like other values.
  if (found == nullptr) return "expect " + what + ": the state has no " + path;
  const ordered_json& actual = *found;
  bool holds = false;
  switch (op) {
    case ExpectOp::Equal: holds = Equal(actual, value); break;
    case ExpectOp::NotEqual: holds = !Equal(actual, value); break;
    case ExpectOp::Less:
    case ExpectOp::LessEqual:
    case ExpectOp::Greater:
    case ExpectOp::GreaterEqual: {
      // Becomes -1, 0 or 1 for actual below, equal to or above the expected value. With 120 found
      // and `>= 100` asked, it is 1 and the check holds.
      int order = 0;
      if (actual.is_number() && value.is_number()) {
        double a = actual.get<double>(), b = value.get<double>();
        order = a < b ? -1 : (a > b ? 1 : 0);
      } else if (actual.is_string() && value.is_string()) {
        // Strings are ordered character by character, not as numbers: "10" comes before "9".
        order = actual.get<std::string>().compare(value.get<std::string>());
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
      } else {
        return "expect " + what + ": cannot order " + Text(actual) + " against " + Text(value);
      }
      holds = op == ExpectOp::Less ? order < 0 : op == ExpectOp::LessEqual ? order <= 0
              : op == ExpectOp::Greater ? order > 0 : order >= 0;
      break;
    }
    case ExpectOp::Contains:
      if (actual.is_string() && value.is_string()) {
        holds = actual.get<std::string>().find(value.get<std::string>()) != std::string::npos;
      } else if (actual.is_array()) {
        // An empty array leaves `holds` false, so it contains nothing.
        for (const auto& element : actual) holds = holds || Equal(element, value);
      } else if (actual.is_object() && value.is_string()) {
        holds = actual.contains(value.get<std::string>());
      } else {
        return "expect " + what + ": " + Text(actual) + " cannot contain " + Text(value);
      }
      break;
  }
  if (holds) return std::nullopt;
  return "expect " + what + ": found " + Text(actual);
}

}  // namespace driver
