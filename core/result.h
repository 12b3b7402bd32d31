#pragma once

// How the layers report a failure.
//
// A failure the user is told about (a file that cannot be read or written, a password that
// cannot be read, a key that cannot be derived) comes back as a Result<T>, or a Status when
// there is no value: the value, or a Failure whose reason is the whole sentence for the user,
// in Slovenian, with any file name made visible. Nothing is thrown for it, and no function
// hands a reason back through a QString* or int& parameter. The front end shows the reason as
// it is: the window in its error dialog, the command line on standard error with its exit
// status.
//
// Where callers branch on more than "done or not", a status of its own stays beside it: a
// calendar read (read, not there, unreadable, locked), a locked file refused (wrong password,
// cut short, a later version), an import's error with its kind (a password needed or wrong,
// cancelled, a source not taken), a save (saved, not saved, cancelled, failed).
//
// Exceptions are left for the unexpected: std::bad_alloc and whatever a library throws, caught
// by the window's guard around every handler and by the command line's modes, which show a
// sentence of their own; std::invalid_argument for a call no caller may make. Inside the
// import a parser may throw out of deep recursion (a broken source, a cancel); the reader turns
// that into its error, so nothing thrown leaves the layer.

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
