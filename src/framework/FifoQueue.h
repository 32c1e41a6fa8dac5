#pragma once
// A first-in first-out queue in one growing ring buffer: steady pushes and pops allocate nothing
// once it has reached its peak size (a std::deque frees and takes blocks as it moves).
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class FifoQueue {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    // Element i from the front.
    const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
    T& operator[](size_t i) { return items_[(head_ + i) % items_.size()]; }

    void push_back(T value) {
        if (size_ == items_.size()) grow();
        items_[(head_ + size_) % items_.size()] = std::move(value);
        ++size_;
    }
    T pop_front() {
        T value = std::move(items_[head_]);
        items_[head_] = T{};
        head_ = (head_ + 1) % items_.size();
        --size_;
        return value;
    }
    // Removes element i, keeping the order of the others.
    void erase_at(size_t i) {
        for (; i + 1 < size_; ++i) (*this)[i] = std::move((*this)[i + 1]);
        (*this)[size_ - 1] = T{};
        --size_;
    }
    void clear() {
        for (size_t i = 0; i < size_; ++i) (*this)[i] = T{};
        head_ = size_ = 0;
    }
    bool contains(const T& value) const {
        for (size_t i = 0; i < size_; ++i)
            if ((*this)[i] == value) return true;
        return false;
    }

private:
    void grow() {
        std::vector<T> bigger(items_.empty() ? 8 : items_.size() * 2);
        for (size_t i = 0; i < size_; ++i) bigger[i] = std::move((*this)[i]);
        items_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> items_;
    size_t head_ = 0;
    size_t size_ = 0;
};
