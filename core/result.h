#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quindra {

// Why an operation did not happen, in words for the user: Slovenian, UTF-8.
struct Failure {
  std::string reason;

  bool operator==(const Failure&) const = default;
};

// What an operation that can fail gives back: its value, or the failure with its reason. The
// one way our layers report a failure the user is told about; nothing is thrown for it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }
  const T& operator*() const& { return value(); }

  const Failure& failure() const { return std::get<1>(state_); }
  const std::string& reason() const { return failure().reason; }

 private:
  std::variant<T, Failure> state_;
};

// An operation that gives nothing back when it succeeds.
struct Done {
  bool operator==(const Done&) const = default;
};
using Status = Result<Done>;

inline Status Succeeded() { return Done{}; }

}  // namespace quindra
