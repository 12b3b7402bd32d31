/*
 * Derives keys on one detached worker thread and passes them back through a state block that the
 * preparer and the thread share, so the block lives until both have let go of it. Prepare and
 * Forget raise a generation counter under the mutex; the worker notes the generation it started
 * with and publishes its key only if that is still the latest. Take and WaitUntilReady sleep on
 * the same condition variable as the worker.
 */
#include "storage/key_preparer.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace quindra {

struct KeyPreparer::State {
  struct Request {
    SecretBytes Password;
    KdfParams Params;
    std::uint64_t Generation = 0;
  };

  mutable std::mutex Mutex;
  mutable std::condition_variable Changed;
  std::uint64_t Generation = 0;    // of the latest request or Forget
  std::optional<Request> Waiting;  // not yet started
  bool Running = false;            // the worker derives for RunningGeneration
  std::uint64_t RunningGeneration = 0;
  bool Done = false;               // the latest request's derivation ended
  std::optional<CalendarKey> Key;  // its key, with Done
  bool OwnerGone = false;
  bool WorkerStarted = false;

  // Called with the mutex held.
  bool Pending() const {
    // A run for an older generation does not count: with the worker on 3 and Forget having moved
    // to 4, nothing is pending.
    return Waiting.has_value() || (Running && RunningGeneration == Generation);
  }
};

KeyPreparer::KeyPreparer() : state_(std::make_shared<State>()) {}

KeyPreparer::~KeyPreparer() {
  std::lock_guard lock(state_->Mutex);
  state_->OwnerGone = true;
  state_->Waiting.reset();
  state_->Key.reset();
  state_->Changed.notify_all();
}

std::uint64_t KeyPreparer::Prepare(const SecretBytes& password, const KdfParams& params) {
  // Copied before locking, so that the mutex is not held meanwhile and a throw leaves the state
  // unchanged.
  SecretBytes copy = SecretBytes::CopyOf(password.View());
  std::lock_guard lock(state_->Mutex);
  ++state_->Generation;
  state_->Waiting = State::Request{std::move(copy), params, state_->Generation};
  state_->Done = false;
  state_->Key.reset();
  if (!state_->WorkerStarted) {
    state_->WorkerStarted = true;
    // Detached: a derivation cannot be stopped half-way, and nobody need wait for it to end.
    std::thread([state = state_] { RunWorker(state); }).detach();
  }
  state_->Changed.notify_all();
  return state_->Generation;
}

void KeyPreparer::Forget() {
  std::lock_guard lock(state_->Mutex);
  ++state_->Generation;
  state_->Waiting.reset();
  state_->Done = false;
  state_->Key.reset();
}

bool KeyPreparer::Requested(std::uint64_t generation) const {
  std::lock_guard lock(state_->Mutex);
  return generation == state_->Generation && (state_->Done || state_->Pending());
}

bool KeyPreparer::WaitUntilReady(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->Mutex);
  return state_->Changed.wait_for(lock, timeout, [this] { return !state_->Pending(); });
}

std::optional<CalendarKey> KeyPreparer::Take(std::uint64_t generation) {
  std::unique_lock lock(state_->Mutex);
  if (generation != state_->Generation) return std::nullopt;
  state_->Changed.wait(lock, [this] { return !state_->Pending(); });
  std::optional<CalendarKey> key = std::move(state_->Key);
  // A moved-from optional still holds a value, so it is emptied explicitly; with Done cleared too,
  // Requested then answers false.
  state_->Key.reset();
  state_->Done = false;
  return key;
}

void KeyPreparer::RunWorker(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->Mutex);
  for (;;) {
    state->Changed.wait(lock, [&] { return state->OwnerGone || state->Waiting.has_value(); });
    if (state->OwnerGone) return;
    State::Request request = std::move(*state->Waiting);
    // Without this the moved-from request would still count as waiting and be derived again.
    state->Waiting.reset();
    state->Running = true;
    state->RunningGeneration = request.Generation;
    lock.unlock();
    std::optional<CalendarKey> key;
    try {
      key = CalendarKey::Derive(request.Password, request.Params);
    } catch (const std::exception&) {
      // Treated as a derivation without its memory: the save derives again and reports it.
    }
    request.Password = SecretBytes();
    lock.lock();
    state->Running = false;
    // If request 2 came while 1 was being derived, 1 differs from 2: the key is dropped and the
    // loop goes on to the waiting 2.
    if (request.Generation == state->Generation && !state->OwnerGone) {
      state->Key = std::move(key);
      // Set even when the derivation threw; Take then returns an empty key.
      state->Done = true;
    }
    state->Changed.notify_all();
  }
}

}  // namespace quindra
