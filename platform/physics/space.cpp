#include "platform/physics/space.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space_query.h"

namespace platform {

using space_detail::kMaxLoose;

PhysicsSpace::PhysicsSpace(Log* log, double cell_size)
    : log_(log), cell_size_(SpatialGrid(cell_size).cell_size()) {}

PhysicsSpace::~PhysicsSpace() {
    for (BodyRec& r : bodies_)
        if (r.node) {
            r.node->slot_ = -1;
            r.node->space_ = nullptr;
        }
    for (AreaRec& a : areas_)
        if (a.node) {
            a.node->slot_ = -1;
            a.node->space_ = nullptr;
        }
}

// ---- membership

void PhysicsSpace::add_body(Body* b) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else if (bodies_.size() > GridEntry::kMaxSlot) {
        if (log_) log_->error("'" + b->name() + "': too many bodies; it collides with nothing");
        return;
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
        holders_.emplace_back();
        spill_.emplace_back();
        marks_.push_back(0);
    }
    BodyRec& r = bodies_[slot];
    r.node = b;
    r.serial = ++next_serial_;
    r.placed = Placed::None;
    r.bad_position_logged = false;
    r.stamp = 0;
    r.carried = 0;
    r.still = b->still_;
    r.grid = kNoGrid;
    holders_[slot].node = b;
    holders_[slot].serial = r.serial;
    holders_[slot].size = 0;
    count_carried(b, +1);
    b->slot_ = static_cast<std::int32_t>(slot);
    tree_ = b->tree();
    refresh(slot);  // in the loose list until the next build
}

void PhysicsSpace::remove_body(Body* b) {
    if (b->slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    // Out of the grid first: nothing meets a body that is leaving.
    take_out(slot);
    leave_grid(slot);
    // The areas holding it, in the order they joined: the first few from its record, the rest
    // from its own list (kept to give its capacity back to the slot).
    HolderRec& h = holders_[slot];
    Area* first[HolderRec::kInline];
    const std::uint32_t n_first = std::min(h.size, HolderRec::kInline);
    std::copy(h.inline_, h.inline_ + n_first, first);
    std::vector<Area*> more;
    more.swap(spill_[slot]);
    h.size = 0;
    auto by_join = [&](Area* x, Area* y) {
        return areas_[x->slot_].serial < areas_[y->slot_].serial;
    };
    std::sort(first, first + n_first, by_join);
    std::sort(more.begin(), more.end(), by_join);
    auto in_join_order = [&](auto&& f) {
        std::size_t i = 0, j = 0;
        while (i < n_first || j < more.size())
            f(j == more.size() || (i < n_first && by_join(first[i], more[j])) ? first[i++]
                                                                              : more[j++]);
    };
    in_join_order([&](Area* a) { areas_[a->slot_].held.erase_slot(slot); });
    // The leave events come while the body is still whole and every handle reads it.
    in_join_order([&](Area* a) {
        if (a->space_ == this && a->slot_ >= 0) a->body_exited.emit(b);
    });
    BodyRec& r = bodies_[slot];
    count_carried(b, -1);  // those above leave after it
    r.node = nullptr;
    r.serial = 0;
    holders_[slot].node = nullptr;
    holders_[slot].serial = 0;
    more.clear();
    spill_[slot].swap(more);  // keep the capacity for the slot's next body
    b->slot_ = -1;
    free_.push_back(slot);
}

void PhysicsSpace::count_carried(const Body* b, int by) {
    for (const Node* p = b->parent(); p; p = p->parent())
        if (auto* above = dynamic_cast<const Body*>(p);
            above && above->space_ == this && above->slot_ >= 0)
            bodies_[above->slot_].carried += by;
}

void PhysicsSpace::add_area(Area* a) {
    a->slot_ = static_cast<std::int32_t>(areas_.size());
    areas_.emplace_back();
    AreaRec& rec = areas_.back();
    rec.node = a;
    const Body* p = dynamic_cast<const Body*>(a->parent());  // it leaves before its parent
    rec.parent_slot = p && p->space_ == this ? p->slot_ : -1;
    rec.serial = ++next_serial_;
    read_area_shape(rec);
    tree_ = a->tree();
}

void PhysicsSpace::read_area_shape(AreaRec& rec) {
    const Area* a = rec.node;
    const Shape& shape = a->shape();
    rec.kind = shape.kind;
    rec.half =
        shape.kind == Shape::Kind::Circle ? Vec2{shape.radius, shape.radius} : shape.half_size;
    rec.offset = shape.offset;
    rec.local = a->position();
    rec.mask = a->shape_enabled() ? a->mask() : 0;
}

void PhysicsSpace::remove_area(Area* a) {
    if (a->slot_ < 0) return;
    AreaRec& rec = areas_[a->slot_];
    for (std::size_t i = 0; i < rec.held.size(); ++i) drop_holder(rec.held[i], a);
    rec.held.clear();
    rec.node = nullptr;
    a->slot_ = -1;
    ++dead_areas_;
}

void PhysicsSpace::add_holder(std::uint32_t slot, Area* a) {
    HolderRec& h = holders_[slot];
    if (h.size < HolderRec::kInline)
        h.inline_[h.size] = a;
    else
        spill_[slot].push_back(a);
    ++h.size;
}

void PhysicsSpace::drop_holder(std::uint32_t slot, const Area* a) {
    HolderRec& h = holders_[slot];
    Area** found = nullptr;
    for (std::uint32_t i = 0; i < std::min(h.size, HolderRec::kInline); ++i)
        if (h.inline_[i] == a) found = &h.inline_[i];
    std::vector<Area*>& more = spill_[slot];
    if (!found && h.size > HolderRec::kInline)
        if (auto it = std::find(more.begin(), more.end(), a); it != more.end()) found = &*it;
    if (!found) return;
    // The last one takes its place.
    if (h.size > HolderRec::kInline) {
        *found = more.back();
        more.pop_back();
    } else {
        *found = h.inline_[h.size - 1];
    }
    --h.size;
}

void PhysicsSpace::compact_areas() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].node) {
            areas_[i].node->slot_ = static_cast<std::int32_t>(w);
            if (w != i) std::swap(areas_[w], areas_[i]);
            ++w;
        }
    areas_.resize(w);
    dead_areas_ = 0;
}

void PhysicsSpace::object_changed(CollisionObject* o) {
    if (auto* b = dynamic_cast<Body*>(o); b && b->slot_ >= 0)
        refresh(static_cast<std::uint32_t>(b->slot_));
    else if (auto* a = dynamic_cast<Area*>(o); a && a->slot_ >= 0)
        read_area_shape(areas_[a->slot_]);
}

// ---- the step

void PhysicsSpace::physics_step(double /*dt*/) {
    if (dead_areas_) compact_areas();
    if (stale_) read_all();  // before deciding on a build: it may put bodies in the short list
    if (wants_rebuild()) rebuild();
    events_.clear();
    update_areas();
    deliver_events();
}

void PhysicsSpace::node_moved(Node& n) {
    if (auto* b = dynamic_cast<Body*>(&n); b && b->space_ == this && b->slot_ >= 0) {
        const auto slot = static_cast<std::uint32_t>(b->slot_);
        reposition(slot, b->global_position() + bodies_[slot].offset);
        if (bodies_[slot].carried) stale_ = true;
        return;
    }
    if (auto* a = dynamic_cast<Area*>(&n); a && a->space_ == this && a->slot_ >= 0)
        areas_[a->slot_].local = a->position();
    // Any other node with children may carry bodies with it.
    if (!n.children().empty() && body_count() > 0) stale_ = true;
}

void PhysicsSpace::read_all() {
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        if (!r.node) continue;
        const Vec2 c = r.node->global_position() + r.offset;
        if (c != r.center) reposition(slot, c);
    }
    stale_ = false;
}

void PhysicsSpace::sync() {
    if (stale_) read_all();
    // Many bodies joined or jumped (a world starting): build now rather than have the next
    // moves read them one by one.
    if (loose_.size() > kMaxLoose + body_count() / 16) rebuild();
}

}  // namespace platform
