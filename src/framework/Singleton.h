#pragma once
// A plain object that exists once for the program's life, made on first use.
#include "framework/EventClass.h"

template <class T>
class Singleton : public EventClass<T> {
public:
    static T& Instance() {
        // Never destroyed: it outlives every scene object that may still talk to it at exit.
        if (!instance) instance = new T();
        return *instance;
    }
    virtual void Init() {}

protected:
    Singleton() = default;

private:
    static inline T* instance = nullptr;
};
