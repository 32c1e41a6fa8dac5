// The free lists behind sequence frames (sequence.h). Sequences run on the main thread only, so
// the lists need no lock. Blocks are kept for the life of the process: a frame size class holds
// at most as many blocks as were ever live at once.
#include <array>
#include <cstddef>
#include <new>

#include "platform/sequence.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A frame used after its sequence ended still trips the sanitizer while its block waits here.
#define ZG_FRAME_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZG_FRAME_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZG_FRAME_POISON(p, n) ((void)(p), (void)(n))
#define ZG_FRAME_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zg::detail {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames go to the heap each time

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& free_lists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t size_class(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* sequence_frame_allocate(std::size_t size) {
    const std::size_t c = size_class(size);
    if (c >= kClasses) return ::operator new(size);
    FreeBlock*& head = free_lists()[c];
    if (FreeBlock* b = head) {
        ZG_FRAME_UNPOISON(b, (c + 1) * kGranule);
        head = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

void sequence_frame_release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = size_class(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* b = static_cast<FreeBlock*>(frame);
    b->next = free_lists()[c];
    free_lists()[c] = b;
    // The link stays readable; the rest of the block is off limits until handed out again.
    ZG_FRAME_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), (c + 1) * kGranule - sizeof(FreeBlock));
}

}  // namespace zg::detail
