#pragma once

#include <functional>

namespace quindra {

// Called now and then while a long source is read; false cancels the import.
using KeepGoingFn = std::function<bool()>;

// Thrown by a reader when KeepGoingFn said to stop.
struct ImportCancelled {};

}  // namespace quindra
