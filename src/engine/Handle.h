#pragma once

// Checked weak references to scene objects and components.
//
// A controller that keeps a partner which can disappear before it does (a screen that closes,
// a piece view returned to its pool) holds a Handle instead of a pointer. The handle reads
// empty (Get() == nullptr, false in a condition) once its target has been released at the
// end of the frame it was destroyed in; until then it still reads the object, so a pointer
// taken this frame stays valid for the rest of the frame. Handles are cheap to copy and never
// keep their target alive.
//
//     Handle<UIPauseController> pause = MakeHandle(screen);
//     if (auto* p = pause.Get()) { p->Close(); }

#include <memory>
#include <type_traits>

namespace zt::engine {

// The part of a scene object or a component that handles watch: a token that lives exactly as
// long as its owner.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    ~Tracked() = default;

private:
    template <typename T> friend class Handle;
    template <typename T> friend auto MakeHandle(T& target);
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

template <typename T> class Handle {
public:
    Handle() = default;

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    // A handle to a base or interface of the same target.
    template <typename U>
    requires std::is_convertible_v<T*, U*>
    operator Handle<U>() const {
        Handle<U> result;
        result.target_ = target_;
        result.token_ = token_;
        return result;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    template <typename U> friend class Handle;
    template <typename U> friend auto MakeHandle(U& target);
    T* target_ = nullptr;
    std::weak_ptr<const bool> token_;
};

// A handle to any scene object or component (or a class derived from one).
template <typename T> auto MakeHandle(T& target) {
    static_assert(std::is_base_of_v<Tracked, T>, "handles watch scene objects and components");
    Handle<T> handle;
    handle.target_ = &target;
    handle.token_ = static_cast<const Tracked&>(target).token_;
    return handle;
}

} // namespace zt::engine
