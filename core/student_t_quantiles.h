#pragma once

#include <array>
#include <cstddef>

namespace quindra {

// Quantiles of Student's t distribution for 1 to 60 degrees of freedom, so that no window
// needs the maths library's incomplete beta at run time. Index: degrees of freedom - 1.
// The 0.90 quantile bounds a central 80 % interval, the 0.95 quantile a central 90 % one.
// Ten degrees of freedom a row.
// clang-format off
inline constexpr std::array<double, 60> kStudentT90 = {
    3.0777, 1.8856, 1.6377, 1.5332, 1.4759, 1.4398, 1.4149, 1.3968, 1.3830, 1.3722,
    1.3634, 1.3562, 1.3502, 1.3450, 1.3406, 1.3368, 1.3334, 1.3304, 1.3277, 1.3253,
    1.3232, 1.3212, 1.3195, 1.3178, 1.3163, 1.3150, 1.3137, 1.3125, 1.3114, 1.3104,
    1.3095, 1.3086, 1.3077, 1.3070, 1.3062, 1.3055, 1.3049, 1.3042, 1.3036, 1.3031,
    1.3025, 1.3020, 1.3016, 1.3011, 1.3006, 1.3002, 1.2998, 1.2994, 1.2991, 1.2987,
    1.2984, 1.2980, 1.2977, 1.2974, 1.2971, 1.2969, 1.2966, 1.2963, 1.2961, 1.2958,
};
inline constexpr std::array<double, 60> kStudentT95 = {
    6.3138, 2.9200, 2.3534, 2.1318, 2.0150, 1.9432, 1.8946, 1.8595, 1.8331, 1.8125,
    1.7959, 1.7823, 1.7709, 1.7613, 1.7531, 1.7459, 1.7396, 1.7341, 1.7291, 1.7247,
    1.7207, 1.7171, 1.7139, 1.7109, 1.7081, 1.7056, 1.7033, 1.7011, 1.6991, 1.6973,
    1.6955, 1.6939, 1.6924, 1.6909, 1.6896, 1.6883, 1.6871, 1.6860, 1.6849, 1.6839,
    1.6829, 1.6820, 1.6811, 1.6802, 1.6794, 1.6787, 1.6779, 1.6772, 1.6766, 1.6759,
    1.6753, 1.6747, 1.6741, 1.6736, 1.6730, 1.6725, 1.6720, 1.6716, 1.6711, 1.6706,
};
// clang-format on

// Beyond the table the quantiles change by less than 0.003; the last row is kept, a bit wide.
inline double StudentTQuantile(const std::array<double, 60>& table, std::size_t degrees) {
  if (degrees < 1) degrees = 1;
  if (degrees > table.size()) degrees = table.size();
  return table[degrees - 1];
}

}  // namespace quindra
