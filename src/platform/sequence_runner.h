#pragma once
// Runs the timed sequences of every component, once per frame, in the order they were started.
#include <memory>
#include <vector>

#include "platform/sequence.h"

namespace zg {

class Engine;
class Component;

struct SequenceTask {
    SequenceRunner* runner = nullptr;
    uint32_t generation = 0;
    Component* owner = nullptr;
    Sequence::Handle root;
    Sequence::Handle leaf;  // the innermost nested sequence, the one that waits
    WaitState wait;
    uint64_t wait_frame = 0;  // frame in which the current wait began
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool failed = false;
};

class SequenceRunner {
public:
    explicit SequenceRunner(Engine& engine) : engine_(engine) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Starts a sequence at once; it runs up to its first wait before this returns.
    SequenceHandle start(Sequence sequence, Component* owner);
    void stop(SequenceHandle handle);
    void stop_all(Component* owner);
    void stop_everything();
    bool running(SequenceHandle handle) const;
    // The sequence phase of a frame: resumes every sequence whose wait has ended.
    void tick();
    size_t count() const { return tasks_.size() - free_.size(); }

    Engine& engine() const { return engine_; }

private:
    friend void detail::begin_wait(Sequence::Handle, WaitKind, float);
    friend void detail::begin_condition_wait(Sequence::Handle, WaitKind, bool (*)(void*), void*);
    bool ready(const SequenceTask& t, uint64_t frame) const;
    void resume(SequenceTask& t);
    void release(uint32_t index);
    SequenceTask* find(SequenceHandle h) const;

    Engine& engine_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<uint32_t> free_;
    std::vector<SequenceHandle> order_;  // in start order; entries of ended tasks are skipped, then dropped
};

}  // namespace zg
