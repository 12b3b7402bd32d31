#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "storage/calendar_key.h"
#include "storage/sealed_header.h"
#include "storage/secret_bytes.h"

namespace quindra {

// Derives the key of the next save of a locked calendar in a thread of its own, so that a save
// only seals. One derivation runs at a time (each takes hundreds of MiB); a new request replaces
// one still waiting, and the key of an older request (another password, a key already used) is
// discarded when it comes: every request has a generation, and only the latest one counts.
class KeyPreparer {
 public:
  KeyPreparer();
  // A derivation still running goes on in its thread and is wiped at its end.
  ~KeyPreparer();
  KeyPreparer(const KeyPreparer&) = delete;
  KeyPreparer& operator=(const KeyPreparer&) = delete;

  // Starts preparing a key with a fresh salt; the password is copied (into locked memory).
  // Returns the request's generation, which takes its key.
  std::uint64_t Prepare(const SecretBytes& password, const KdfParams& params);
  // Drops whatever was requested or prepared: the password is no longer the calendar's.
  void Forget();

  // Whether the request of `generation` is the latest and its key is being derived or waits.
  bool Requested(std::uint64_t generation) const;
  // Whether Take would return at once; waits for it up to `timeout`.
  bool WaitUntilReady(std::chrono::milliseconds timeout) const;
  // The key of the request of `generation`, waiting for its derivation when it still runs;
  // empty at once when a later request or Forget came since, and empty when the derivation
  // could not have its memory. A key is taken once.
  std::optional<CalendarKey> Take(std::uint64_t generation);

 private:
  struct State;
  // The one thread of a preparer: derives what is requested until the preparer goes.
  static void RunWorker(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace quindra
