#include "scenes/worlds/world_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/physics/shape.h"
#include "platform/ui/layout.h"
#include "scenes/kit/blueprints.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/worlds/world_names.h"

namespace bonewild {
namespace {

using platform::LayoutElement;
using platform::Shape;
using platform::Vec2;

// The hero walks on a grid of points this far apart in the check of its ways; the ways the
// layouts leave open are far wider.
constexpr double kStep = 4;
// A world larger than this many grid points is walked on a coarser grid.
constexpr double kMaxPoints = 1 << 20;

std::string num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string point(Vec2 p) {
    return "(" + num(p.x) + ", " + num(p.y) + ")";
}

// One "thing" element of the layout, where it stands in the world.
struct Placed {
    const LayoutElement* element;
    std::string path;  // "Things/Nature_Tree_3"
    Vec2 pos;
    const Blueprint* bp;  // null: its name holds no type (the trial build says so)
    bool in_things;       // directly in the world's Things
};

void collect(const LayoutElement& e, const std::string& path, Vec2 origin,
             const LayoutElement* things, const BlueprintBook& book, std::vector<Placed>& out) {
    for (const auto& child : e.children) {
        const std::string at = path.empty() ? child.name : path + "/" + child.name;
        const Vec2 pos = origin + child.position.value_or(Vec2{});
        if (child.kind == "thing")
            out.push_back({&child, at, pos, book.match(child.name), &e == things});
        collect(child, at, pos, things, book, out);
    }
}

const LayoutElement* top(const LayoutElement& root, std::string_view name) {
    for (const auto& c : root.children)
        if (c.name == name) return &c;
    return nullptr;
}

bool overlap(const Shape& a, Vec2 at_a, const Shape& b, Vec2 at_b) {
    const auto box = platform::geometry::minkowski(a, b);
    return platform::geometry::signed_distance((at_a + a.offset) - (at_b + b.offset), box) < 0;
}

bool is_body(const Blueprint& bp) {
    return bp.root == RootKind::Moving || bp.root == RootKind::Static;
}

// What the game takes a name holding a family's word for.
std::string taken_for(std::string_view word) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"Mob", "a creature"},      {"King", "a king"},
        {"Player", "the hero"},     {"Nature", "a tree"},
        {"Building", "a building"}, {"Object", "an object"},
        {"Fence", "a fence"},       {"Zone", "the back-home zone"},
        {"Drop", "a pickup"},       {"Effect", "an effect"},
        {"Missile", "a missile"}};
    for (const auto& [w, what] : kNames)
        if (w == word) return std::string(what);
    return "a " + std::string(word);
}

// The words that mark a family in a name: every family of the blueprints, and the missiles'.
std::set<std::string, std::less<>> family_words(const BlueprintBook& book) {
    std::set<std::string, std::less<>> words{"Missile"};
    for (const auto& [type, bp] : book.all()) words.insert(bp.family);
    return words;
}

// Something the hero must be able to walk to: its own shape `hero_part` (its body, or its
// reach for a king) must come to overlap `shape` at `pos`.
struct Goal {
    std::string what;
    Shape hero_part;
    Shape shape;
    Vec2 pos;
};

// The points of the bounds the hero can stand on, and which of them it can walk to from its
// start, four ways between neighbours.
class WalkGrid {
  public:
    // A grid of at most about kMaxPoints points over the bounds, none closer than kStep.
    WalkGrid(Vec2 lo, Vec2 hi) : lo_(lo) {
        const Vec2 size = hi - lo;
        step_ = std::max(kStep, std::sqrt(size.x / kMaxPoints * size.y));
        if (!std::isfinite(step_)) step_ = std::max(size.x, size.y);  // the bounds of a giant
        nx_ = count(size.x);
        ny_ = count(size.y);
        state_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), kFree);
    }

    // Marks the points where the hero's body would overlap a solid body.
    void block(const Shape& hero, const Shape& solid, Vec2 at) {
        const auto box = platform::geometry::minkowski(hero, solid);
        const Vec2 centre = at + solid.offset - hero.offset;
        const Vec2 reach{box.half.x + box.radius, box.half.y + box.radius};
        for_points_near(centre, reach, [&](int i, int j) {
            if (platform::geometry::signed_distance(at_point(i, j) - centre, box) < 0)
                state_[index(i, j)] = kBlocked;
        });
    }

    // Walks from the free points next to `start`.
    void walk_from(Vec2 start) {
        std::vector<int> todo;  // indices of points reached, each once
        for_points_near(start, {step_, step_}, [&](int i, int j) { reach(index(i, j), todo); });
        for (std::size_t next = 0; next < todo.size(); ++next) {
            const int at = todo[next], i = at % nx_, j = at / nx_;
            if (i > 0) reach(at - 1, todo);
            if (i + 1 < nx_) reach(at + 1, todo);
            if (j > 0) reach(at - nx_, todo);
            if (j + 1 < ny_) reach(at + nx_, todo);
        }
    }

    bool reaches(const Goal& g) const {
        const auto box = platform::geometry::minkowski(g.hero_part, g.shape);
        const Vec2 centre = g.pos + g.shape.offset - g.hero_part.offset;
        const Vec2 reach{box.half.x + box.radius, box.half.y + box.radius};
        bool found = false;
        for_points_near(centre, reach, [&](int i, int j) {
            if (state_[index(i, j)] == kReached &&
                platform::geometry::signed_distance(at_point(i, j) - centre, box) < 0)
                found = true;
        });
        return found;
    }

  private:
    enum State : unsigned char { kFree, kBlocked, kReached };

    // Points along a side of this length, at least one, however large or odd the bounds.
    int count(double length) const {
        const double n = std::floor(length / step_) + 1;
        return n >= 1 && n <= kMaxPoints ? static_cast<int>(n) : 1;
    }
    Vec2 at_point(int i, int j) const { return {lo_.x + i * step_, lo_.y + j * step_}; }
    int index(int i, int j) const { return j * nx_ + i; }
    void reach(int at, std::vector<int>& todo) {
        if (state_[at] != kFree) return;
        state_[at] = kReached;
        todo.push_back(at);
    }

    template <class F>
    void for_points_near(Vec2 centre, Vec2 reach, F&& f) const {
        // Clamped before the conversion: a thing far away is no number an int can hold.
        const auto first = [&](double v, double lo, int n) {
            const double k = std::ceil((v - lo) / step_);
            return k > 0 ? static_cast<int>(std::min<double>(k, n)) : 0;
        };
        const auto last = [&](double v, double lo, int n) {
            const double k = std::floor((v - lo) / step_);
            return k < n - 1 ? static_cast<int>(std::max<double>(k, -1)) : n - 1;
        };
        const int i0 = first(centre.x - reach.x, lo_.x, nx_),
                  i1 = last(centre.x + reach.x, lo_.x, nx_);
        const int j0 = first(centre.y - reach.y, lo_.y, ny_),
                  j1 = last(centre.y + reach.y, lo_.y, ny_);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) f(i, j);
    }

    Vec2 lo_;
    double step_;
    int nx_ = 0, ny_ = 0;
    std::vector<State> state_;
};

class WorldCheck {
  public:
    WorldCheck(platform::LayoutLibrary& layouts, const platform::Layout& layout,
               std::string_view world, const BlueprintBook& book)
        : layouts_(layouts), layout_(layout), world_(world), book_(book) {}

    void run() {
        const LayoutElement& root = layout_.root;
        things_ = top(root, "Things");
        collect(root, "", root.position.value_or(Vec2{}), things_, book_, placed_);
        hero_print_ = book_.find("Player");
        solids_ = solids();
        check_names();
        check_input();
        if (things_) {
            check_hero();
            check_zone();
            check_house();
        }
        if (!check_bounds()) return;
        check_ground();
        if (check_start()) check_ways();
    }

  private:
    void problem(const std::string& text) {
        layouts_.add_problem("Layout " + layout_.file + ": " + text);
    }
    void problem_at(const Placed& p, const std::string& text) {
        problem("element " + p.path + ": " + text);
    }

    bool home() const { return world_ == kHomeWorld; }

    void check_names() {
        const auto words = family_words(book_);
        for (const Placed& p : placed_) {
            if (!p.bp) continue;
            if (!p.in_things)
                problem_at(p,
                           "a thing stands directly in Things, where the world and the things "
                           "find one another");
            for (const auto& w : words)
                if (w != p.bp->family && p.element->name.find(w) != std::string::npos)
                    problem_at(p, "this " + p.bp->type + "'s name holds \"" + w +
                                      "\": the game tells things apart by the words in their "
                                      "names and would take it for " +
                                      taken_for(w) + " too");
        }
    }

    // The touch catcher lies over the whole world and under the HUD: before it in tree order,
    // so that the HUD's controls hear a touch first.
    void check_input() {
        const auto& children = layout_.root.children;
        auto named = [&children](std::string_view name) {
            return std::find_if(children.begin(), children.end(),
                                [name](const LayoutElement& e) { return e.name == name; });
        };
        const auto input = named("InputHelper"), hud = named("HUD");
        if (input == children.end() || input->kind != "input_helper")
            problem(
                "no touch catcher: the world needs an element \"InputHelper\" of the kind "
                "\"input_helper\", through which the hero hears where to walk");
        else if (hud != children.end() && hud < input)
            problem("InputHelper comes after HUD: it would hear the touches meant for the HUD");
    }

    void check_hero() {
        int heroes = 0;
        for (const Placed& p : placed_) {
            if (!p.bp || p.bp->type != "Player") continue;
            ++heroes;
            if (p.element->name != "Player") problem_at(p, "the hero is named exactly \"Player\"");
        }
        if (heroes == 0)
            problem("Things holds no hero: a thing named exactly \"Player\" is needed");
        else if (heroes > 1)
            problem(std::to_string(heroes) + " heroes: a world has one, Things/Player");
    }

    void check_zone() {
        bool found = false;
        for (const Placed& p : placed_) {
            if (!p.bp || p.bp->type != "Zone_BackHome") continue;
            if (home())
                problem_at(p, std::string(kHomeWorld) +
                                  " has no back-home zone: its house's gate leads home");
            else if (p.element->name != "Zone_BackHome")
                problem_at(p,
                           "the back-home zone is named exactly \"Zone_BackHome\" (the one "
                           "the world listens to)");
            else if (p.in_things)
                found = true;
        }
        if (!home() && !found)
            problem("Things has no Zone_BackHome: every world but " + std::string(kHomeWorld) +
                    " needs its back-home zone");
    }

    void check_house() {
        bool found = false;
        for (const Placed& p : placed_) {
            if (!p.bp || p.bp->type != "Building_HomeHouse") continue;
            found = true;
            if (!home()) problem_at(p, "the home house stands only in " + std::string(kHomeWorld));
        }
        if (home() && !found)
            problem(std::string(kHomeWorld) +
                    " needs its house, a Building_HomeHouse, whose gate leads to the home screen");
    }

    bool check_bounds() {
        const LayoutElement* min = top(layout_.root, "MinPos");
        const LayoutElement* max = top(layout_.root, "MaxPos");
        if (!min || !max) return false;  // the world's screen names what is missing
        lo_ = min->position.value_or(Vec2{});
        hi_ = max->position.value_or(Vec2{});
        if (lo_.x < hi_.x && lo_.y < hi_.y) return true;
        problem("the bounds MinPos " + point(lo_) + " and MaxPos " + point(hi_) +
                " span no rectangle: MinPos's x and y must both be below MaxPos's");
        return false;
    }

    // The view shows the ground's rectangle at most: a bound beyond it lets the hero walk off
    // the picture.
    void check_ground() {
        const LayoutElement* g = top(layout_.root, "Ground");
        if (!g || g->kind != "ground") return;
        const Vec2 at = g->position.value_or(Vec2{}), size = g->size.value_or(Vec2{});
        if (at.x <= lo_.x && at.y <= lo_.y && at.x + size.x >= hi_.x && at.y + size.y >= hi_.y)
            return;
        problem("the Ground " + point(at) + " of size " + point(size) +
                " must cover the bounds MinPos " + point(lo_) + " to MaxPos " + point(hi_));
    }

    bool check_start() {
        const LayoutElement* s = top(layout_.root, "StartPos");
        if (!s) return false;
        start_ = s->position.value_or(Vec2{});
        if (start_.x < lo_.x || start_.y < lo_.y || start_.x > hi_.x || start_.y > hi_.y) {
            problem("StartPos " + point(start_) + " lies outside the bounds MinPos " + point(lo_) +
                    " to MaxPos " + point(hi_));
            return false;
        }
        if (!hero_print_) return false;
        bool clear = true;
        for (const Placed* p : solids_)
            if (overlap(hero_print_->shape, start_, p->bp->shape, p->pos)) {
                problem("StartPos " + point(start_) +
                        ": the hero would start inside the solid body of " + p->path);
                clear = false;
            }
        return clear;
    }

    // The bodies the hero stops at, the hero itself aside.
    std::vector<const Placed*> solids() const {
        std::vector<const Placed*> out;
        if (!hero_print_) return out;
        for (const Placed& p : placed_)
            if (p.bp && p.bp != hero_print_ && is_body(*p.bp) && (p.bp->layer & hero_print_->mask))
                out.push_back(&p);
        return out;
    }

    // The zone, the house's gate and any king placed in the world must lie within the hero's
    // walk from its start.
    void check_ways() {
        std::vector<Goal> goals;
        const Shape& body = hero_print_->shape;
        std::optional<Shape> reach;
        for (const auto& a : hero_print_->areas)
            if (a.name == "AttackArea") reach = a.shape;
        for (const Placed& p : placed_) {
            if (!p.bp || !p.in_things) continue;
            if (p.bp->type == "Zone_BackHome") goals.push_back({p.path, body, p.bp->shape, p.pos});
            for (const auto& a : p.bp->areas)
                if (a.name == "GateArea")
                    goals.push_back({"the gate of " + p.path, body, a.shape, p.pos});
            if (p.bp->family == "King" && reach && is_body(*p.bp))
                goals.push_back({p.path, *reach, p.bp->shape, p.pos});
        }
        if (goals.empty()) return;
        WalkGrid grid(lo_, hi_);
        for (const Placed* p : solids_) grid.block(body, p->bp->shape, p->pos);
        grid.walk_from(start_);
        for (const Goal& g : goals)
            if (!grid.reaches(g))
                problem(g.what + " is out of the hero's reach: no way leads there from StartPos " +
                        point(start_) + " within the bounds and around the solid things");
    }

    platform::LayoutLibrary& layouts_;
    const platform::Layout& layout_;
    std::string_view world_;
    const BlueprintBook& book_;
    const LayoutElement* things_ = nullptr;
    const Blueprint* hero_print_ = nullptr;
    std::vector<Placed> placed_;
    std::vector<const Placed*> solids_;
    Vec2 lo_, hi_, start_;
};

}  // namespace

void check_world_layout(platform::LayoutLibrary& layouts, std::string_view world,
                        const ThingFactory& factory) {
    const platform::Layout* layout = layouts.find(world_layout(world));
    if (!layout) return;
    WorldCheck(layouts, *layout, world, factory.blueprints()).run();
}

std::string unknown_thing_reason(const BlueprintBook& book, std::string_view name) {
    std::string scenery;
    for (const auto& [type, bp] : book.all()) {
        const auto family = family_of(type);
        if (family == "Mob" || family == "King" || family == "Drop" || family == "Effect") continue;
        scenery += (scenery.empty() ? "" : ", ") + type;
    }
    return "\"" + std::string(name) +
           "\" holds no type name; a thing's name holds its type, as Nature_Tree_3 holds "
           "Nature_Tree (the types: " +
           scenery + ", and the creatures, kings, pickups and effects of blueprints/things.json)";
}

}  // namespace bonewild
