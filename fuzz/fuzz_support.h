#pragma once
// What the fuzz targets share: a quiet development log, the input as text, and the check that
// turns a broken promise of the code under test into a crash the fuzzer keeps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"

namespace zg::fuzz {

// Bad input is logged by design; printing it thousands of times a second would be most of the
// work. Lines are still formatted, then dropped.
inline void quiet_log() {
    set_log_sink([](LogLevel, std::string_view, void*) {}, nullptr);
}

inline std::string_view text_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input made the code break what its header promises: says which rule, then stops as a
// crash, so the input is kept.
inline void require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
    std::abort();
}

}  // namespace zg::fuzz
