#pragma once
#include <cstddef>
#include <vector>

namespace moor {

// Intrusive reference count. Factories hand objects to the autorelease pool;
// whoever keeps one (a parent, the director) retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 1;
};

// Objects released at the end of the current frame.
class AutoreleasePool {
public:
    static void add(Ref* r);
    static void drain();
    static size_t pending();
};

}  // namespace moor
