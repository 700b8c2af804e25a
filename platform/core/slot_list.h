// A list of registered nodes that tolerates removal while it is being walked.
#pragma once

#include <vector>

namespace platform {

template <class T>
class SlotList {
  public:
    // Adds `item`; `slot` receives its index and is kept up to date.
    void add(T* item, int& slot) {
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void remove(int& slot) {
        if (slot < 0) return;
        items_[slot] = nullptr;
        slots_[slot] = nullptr;
        slot = -1;
        dirty_ = true;
    }
    // Calls f(T&) for every item present when the walk begins and still present when reached.
    template <class F>
    void for_each(F&& f) {
        ++depth_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (items_[i]) f(*items_[i]);
        --depth_;
        compact();
    }
    std::size_t size() const { return items_.size(); }

  private:
    void compact() {
        if (!dirty_ || depth_ > 0) return;
        std::size_t w = 0;
        for (std::size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r]) continue;
            items_[w] = items_[r];
            slots_[w] = slots_[r];
            *slots_[w] = static_cast<int>(w);
            ++w;
        }
        items_.resize(w);
        slots_.resize(w);
        dirty_ = false;
    }
    std::vector<T*> items_;
    std::vector<int*> slots_;
    bool dirty_ = false;
    int depth_ = 0;
};

}  // namespace platform
