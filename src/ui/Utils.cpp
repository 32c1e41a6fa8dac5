#include "ui/Utils.h"

namespace Utils {
namespace {

constexpr int64_t kThousand = 1'000;
constexpr int64_t kMillion = 1'000'000;
constexpr int64_t kBillion = 1'000'000'000;
constexpr int64_t kFirstShortened = 5'000;
// Past this even the billions would need more than six digits, so the amount reads in full.
constexpr int64_t kLastShortened = 999'999'999'999'999;

// The unit the short text of a positive amount counts in; 1 when it reads in full.
int64_t unit_of(int64_t n) {
    if (n < kFirstShortened || n > kLastShortened) return 1;
    if (n < kMillion) return kThousand;
    if (n < kBillion) return kMillion;
    return kBillion;
}

const char* suffix_of(int64_t unit) {
    switch (unit) {
        case kThousand: return "K";
        case kMillion: return "M";
        case kBillion: return "B";
        default: return "";
    }
}

}  // namespace

std::string GetNumberAroundString(int64_t input) {
    const int64_t unit = unit_of(input);
    // std::to_string covers the whole range, INT64_MIN included (no negation anywhere).
    return std::to_string(input / unit) + suffix_of(unit);
}

std::string GetNumberAroundString(int32_t input) { return GetNumberAroundString(static_cast<int64_t>(input)); }

int64_t GetNumberAround(int64_t input) {
    const int64_t unit = unit_of(input);
    return input - input % unit;
}

}  // namespace Utils
