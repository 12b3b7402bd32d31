#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "flow/prompts.h"

namespace quindra {

// How often the window gets a pass of its event loop while it waits.
inline constexpr std::chrono::milliseconds kBusyRepaintInterval(15);

// Runs `work` (a key derivation, some hundreds of milliseconds to seconds) in a thread of its
// own while the window waits for it in its busy state, and returns its result. `work` may use
// the caller's objects by reference: it has ended when this returns.
template <typename Work>
auto RunWhileBusy(Prompts& prompts, Work&& work) {
  auto result = std::async(std::launch::async, std::forward<Work>(work));
  prompts.WaitWhileBusy(
      [&] { return result.wait_for(kBusyRepaintInterval) == std::future_status::ready; });
  return result.get();
}

}  // namespace quindra
