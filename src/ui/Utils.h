#pragma once
// The short number format every amount of the game is shown in (coins, gems, hit points, damage,
// rewards): plain digits up to 4,999, then whole thousands "K", millions "M" and billions "B",
// never with decimals or separators. GetNumberAround cuts an amount to what that text names, so a
// price or reward computed from it reads exactly as shown.
//
// A namespace rather than a class, so the interface helpers of the framework can add their own
// members to Utils without the two files knowing of each other.
#include <cstdint>
#include <string>

namespace Utils {

std::string GetNumberAroundString(int64_t input);
std::string GetNumberAroundString(int32_t input);
int64_t GetNumberAround(int64_t input);

}  // namespace Utils
