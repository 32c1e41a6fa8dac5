/*
 * Runs coroutines in step with the engine's frames. start() puts a sequence in a reusable slot and
 * runs it up to its first wait. The wait functions record in the task what is awaited and which
 * coroutine is innermost, and tick() resumes that one once the wait is over. Nested sequences
 * share the task of the outermost one and pass control to each other directly. A slot's generation
 * tells current handles from old ones.
 */
#include "platform/sequence_runner.h"

#include <exception>
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace zg {
namespace {
// Waits end when the clock is within this of the target, so that a wait of 0.5 s ends on exactly
// the 30th frame at 60 frames per second despite rounding of the accumulated time.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight to its parent, in the same frame. After a failure
    // the parent is not resumed: the task counts as finished and release() destroys the whole
    // chain.
    if (p.parent && !p.task->failed) {
        p.task->leaf = p.parent;
        return p.parent;
    }
    p.task->finished = true;
    // Nothing is left to run, so control returns to the resume() call in the runner.
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // No exception crosses a frame: the whole sequence ends and the failure is logged.
    try {
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        log_error("timed sequence failed");
    }
    // Set before the coroutine reaches its final suspend, where FinalAwaiter reads it.
    if (task) task->failed = true;
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.parent = parent;
    child.task->leaf = handle_;
    // The child was created suspended; returning its handle starts it at once, without waiting for
    // a tick.
    return handle_;
}

namespace detail {
void begin_wait(Sequence::Handle h, WaitKind kind, float seconds) {
    SequenceTask* t = h.promise().task;
    const Time& time = t->runner->engine().time();
    t->wait = {};
    t->wait.kind = kind;
    if (kind == WaitKind::GameSeconds) t->wait.until = time.game_time + seconds;
    if (kind == WaitKind::RealSeconds) t->wait.until = time.unscaled_time + seconds;
    // ready() refuses a task until the frame count has passed this one, so even a wait of 0
    // seconds lasts until the next frame.
    t->wait_frame = time.frame_count;
    t->leaf = h;
}

void begin_condition_wait(Sequence::Handle h, WaitKind kind, bool (*test)(void*), void* object) {
    SequenceTask* t = h.promise().task;
    t->wait = {};
    t->wait.kind = kind;
    t->wait.test = test;
    t->wait.test_object = object;
    t->wait_frame = t->runner->engine().time().frame_count;
    t->leaf = h;
}
}  // namespace detail

SequenceRunner::~SequenceRunner() { stop_everything(); }

SequenceHandle SequenceRunner::start(Sequence sequence, Component* owner) {
    if (!sequence.valid()) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(tasks_.size());
        tasks_.push_back(std::make_unique<SequenceTask>());
        tasks_[index]->generation = 0;
    }
    // Tasks are held by pointer, so this reference and the one in the promise survive the growth
    // of tasks_ when the sequence starts others.
    SequenceTask& t = *tasks_[index];
    // A reused slot gets a new generation, which makes older handles to it fail in find(). Zero is
    // skipped on overflow because it marks an empty handle.
    uint32_t generation = t.generation + 1;
    if (generation == 0) generation = 1;
    t = SequenceTask{};
    t.runner = this;
    t.generation = generation;
    t.owner = owner;
    t.root = sequence.release();
    t.root.promise().task = &t;
    t.leaf = t.root;
    t.wait_frame = engine_.time().frame_count;
    if (owner) ++owner->sequence_count_;
    SequenceHandle handle{index, generation};
    order_.push_back(handle);
    // The sequence may end within this call; the returned handle then already reads as not
    // running.
    resume(t);
    if (t.finished || t.stopped) release(index);
    return handle;
}

SequenceTask* SequenceRunner::find(SequenceHandle h) const {
    if (!h || h.index >= tasks_.size()) return nullptr;
    SequenceTask* t = tasks_[h.index].get();
    // A released slot keeps its generation until it is reused, so the root must be tested as well.
    return t->generation == h.generation && t->root ? t : nullptr;
}

bool SequenceRunner::running(SequenceHandle h) const {
    SequenceTask* t = find(h);
    return t && !t->stopped && !t->finished;
}

void SequenceRunner::stop(SequenceHandle h) {
    SequenceTask* t = find(h);
    if (!t) return;
    // A running coroutine may not be destroyed, so it is only marked here; start() or tick()
    // releases it after resume() returns.
    if (t->running) {
        t->stopped = true;  // ends when it next waits
        return;
    }
    release(h.index);
}

void SequenceRunner::stop_all(Component* owner) {
    if (!owner || owner->sequence_count_ == 0) return;
    // The owner's count falls with each release, which ends the search early once its last
    // sequence is gone.
    for (uint32_t i = 0; i < tasks_.size() && owner->sequence_count_ > 0; ++i) {
        SequenceTask& t = *tasks_[i];
        if (!t.root || t.owner != owner) continue;
        if (t.running)
            t.stopped = true;
        else
            release(i);
    }
}

void SequenceRunner::stop_everything() {
    for (uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->root && !tasks_[i]->running) release(i);
}

bool SequenceRunner::ready(const SequenceTask& t, uint64_t frame) const {
    if (t.wait_frame >= frame) return false;
    const Time& time = engine_.time();
    switch (t.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return time.game_time + kTimeEpsilon >= t.wait.until;
        case WaitKind::RealSeconds: return time.unscaled_time + kTimeEpsilon >= t.wait.until;
        case WaitKind::Until:
        case WaitKind::While: return t.wait.test(t.wait.test_object);
    }
    return false;
}

void SequenceRunner::resume(SequenceTask& t) {
    t.running = true;
    t.wait = {};
    // Returns when some coroutine of the chain waits or the outermost one ends; by then leaf may
    // be a different coroutine.
    t.leaf.resume();
    t.running = false;
}

void SequenceRunner::tick() {
    const uint64_t frame = engine_.time().frame_count;
    // Sequences started during this loop are appended behind n. They have already run to their
    // first wait and get their turn in the next tick.
    const size_t n = order_.size();
    // With 100 entries, 25 stale ones stay in the list and 26 set off the sweep below.
    size_t stale = 0;
    for (size_t k = 0; k < n; ++k) {
        // Copied, because a sequence started by resume() can make order_ reallocate.
        SequenceHandle h = order_[k];
        SequenceTask* t = find(h);
        if (!t) {
            ++stale;
            continue;
        }
        if (t->stopped || t->finished) {
            release(h.index);
            continue;
        }
        if (!ready(*t, frame)) continue;
        resume(*t);
        if (t->finished || t->stopped) release(h.index);
    }
    // Drop entries of ended sequences once they are a good part of the list.
    if (stale * 4 > order_.size()) std::erase_if(order_, [this](SequenceHandle h) { return !find(h); });
}

void SequenceRunner::release(uint32_t index) {
    SequenceTask& t = *tasks_[index];
    if (!t.root) return;
    Sequence::Handle root = t.root;
    // Cleared before the frame is destroyed: if a destructor in it stops this sequence again,
    // find() no longer returns the task and nothing is destroyed twice.
    t.root = {};
    t.leaf = {};
    if (t.owner && t.owner->sequence_count_ > 0) --t.owner->sequence_count_;
    t.owner = nullptr;
    // Destroying the root frame destroys the nested sequences it is awaiting.
    root.destroy();
    // Offered for reuse last, so a sequence started while the frame is being destroyed cannot take
    // this slot.
    free_.push_back(index);
}

}  // namespace zg
