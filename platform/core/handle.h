// Handles: references between nodes that read empty once the other node is freed.
#pragma once

#include <memory>
#include <vector>

namespace platform {

class Node;

// Shared by a node and every handle to it; the node clears it when it is freed.
struct Anchor {
    Node* node = nullptr;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* node);  // defined in node.h, needs Node's anchor

    T* get() const {
        auto a = anchor_.lock();
        return a && a->node ? static_cast<T*>(a->node) : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { anchor_.reset(); }

    // Same target (both empty counts as equal).
    bool operator==(const Handle& o) const { return get() == o.get(); }

    template <class U>
    Handle<U> as() const {
        Handle<U> h;
        h.anchor_ = anchor_;
        return h;
    }

  private:
    template <class U>
    friend class Handle;
    std::weak_ptr<Anchor> anchor_;
};

// An ordered list of handles, as kept for target lists and prey lists.
// Iteration skips entries whose node has been freed.
template <class T>
class HandleList {
  public:
    void append(T* node) { items_.push_back(Handle<T>(node)); }
    void append(const Handle<T>& h) { items_.push_back(h); }

    // Removes the first entry that holds exactly this node; returns whether one was removed.
    // By identity, never by name: two nodes may share a name.
    bool remove_first(const T* node) {
        if (!node) return false;
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->get() == node) {
                items_.erase(it);
                return true;
            }
        }
        return false;
    }

    // First live entry, or null when none.
    T* first() {
        prune();
        return items_.empty() ? nullptr : items_.front().get();
    }

    bool contains(const T* node) const {
        for (const auto& h : items_)
            if (h.get() == node) return true;
        return false;
    }

    // Number of live entries.
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& h : items_)
            if (h.get()) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }
    void clear() { items_.clear(); }

    // Calls f(T&) for each live entry in order.
    template <class F>
    void for_each(F&& f) {
        prune();
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* n = items_[i].get()) f(*n);
    }

    // Drops entries whose node is gone.
    void prune() {
        std::erase_if(items_, [](const Handle<T>& h) { return h.empty(); });
    }

  private:
    std::vector<Handle<T>> items_;
};

}  // namespace platform
