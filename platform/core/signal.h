// Typed events. A connection made on behalf of a node is cut when that node is freed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"

namespace platform {

class Node;
std::weak_ptr<Anchor> anchor_of(Node* node);

template <class... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    // Connects a handler that lives as long as `receiver`; returns an id for disconnect().
    std::uint64_t connect(Node* receiver, Slot slot) {
        return add(receiver ? anchor_of(receiver) : std::weak_ptr<Anchor>{}, receiver != nullptr,
                   std::move(slot));
    }
    // Connects a handler with no receiver node; it stays until disconnected.
    std::uint64_t connect(Slot slot) { return add({}, false, std::move(slot)); }

    void disconnect(std::uint64_t id) {
        for (auto& c : conns_)
            if (c.id == id) c.slot = nullptr;
        cut_ = true;
        compact();
    }
    void disconnect_all() {
        for (auto& c : conns_) c.slot = nullptr;
        cut_ = true;
        compact();
    }

    // Calls every live handler in connection order. Handlers connected during the emit are
    // not called by it; handlers cut during the emit are not called after the cut.
    void emit(Args... args) {
        ++depth_;
        const std::size_t n = conns_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!conns_[i].slot) continue;
            if (conns_[i].bound) {
                auto a = conns_[i].receiver.lock();
                if (!a || !a->node) {
                    conns_[i].slot = nullptr;
                    cut_ = true;
                    continue;
                }
            }
            Slot s = conns_[i].slot;  // the handler may disconnect itself
            s(args...);
        }
        --depth_;
        compact();
    }

    std::size_t connection_count() const {
        std::size_t k = 0;
        for (const auto& c : conns_)
            if (c.slot && (!c.bound || !c.receiver.expired())) ++k;
        return k;
    }

  private:
    struct Conn {
        std::uint64_t id;
        std::weak_ptr<Anchor> receiver;
        bool bound;
        Slot slot;
    };
    std::uint64_t add(std::weak_ptr<Anchor> r, bool bound, Slot slot) {
        conns_.push_back(Conn{++next_id_, std::move(r), bound, std::move(slot)});
        return next_id_;
    }
    // Drops the cut connections, once no emit is running; an emit that cut none has nothing
    // to drop (a receiver freed since is found, and cut, by the next emit).
    void compact() {
        if (depth_ != 0 || !cut_) return;
        std::erase_if(conns_,
                      [](const Conn& c) { return !c.slot || (c.bound && c.receiver.expired()); });
        cut_ = false;
    }

    std::vector<Conn> conns_;
    std::uint64_t next_id_ = 0;
    int depth_ = 0;
    bool cut_ = false;  // some connection was cut since the last compact
};

}  // namespace platform
