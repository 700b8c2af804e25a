// Layout files: the elements of a screen or popup (names, kinds, positions, sizes, pictures,
// fixed texts) as JSON beside the behaviour class that drives them. The files are read and
// checked once at start-up; a screen then builds its elements from the checked layout, which
// cannot fail. Every problem names the file and the line or the element.
//
// A file holds one object: the fields of the behaviour node itself (its "size", "color" ...)
// and its "children", each an object with a "name", a "kind" and that kind's fields:
//
//   {"size": [640, 360], "color": "#203040", "children": [
//     {"name": "Title", "kind": "label", "rect": [0, 20, 640, 40], "text": "OPTION_TITLE"},
//     {"name": "ConfirmBg", "kind": "control", "rect": [0, 0, 640, 360], "visible": false},
//     {"name": "ConfirmPopup", "kind": "popup", "background": "../ConfirmBg", ...}]}
//
// Kinds: node, control, label, picture, button, progress, popup, timer, and those a game
// registers (an element of such a kind takes the control fields). Any element may name
// another layout with "layout": its elements are built inside it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/canvas.h"
#include "platform/ui/control.h"

namespace platform {

class Log;
class Popup;

// One element as its file gives it, checked and typed; unset fields keep the element's own
// defaults.
struct LayoutElement {
    std::string name;
    std::string kind;
    std::optional<Vec2> position, size;
    std::optional<bool> visible, touch, flip_h, one_shot, autostart, wrap;
    std::optional<PauseMode> pause;
    std::optional<Tint> color, modulate, self_modulate, text_color, fill_color;
    std::optional<std::string> text, picture, background, layout;
    std::optional<double> number, font_size, max, value, wait, slice;
    std::optional<TextAlign> align;
    std::vector<LayoutElement> children;
};

struct Layout {
    std::string name;  // "Option", "worlds/World_Home": the file's path without ".json"
    std::string file;  // where it was read, for messages
    LayoutElement root;
};

class LayoutLibrary {
  public:
    using Factory = std::function<std::unique_ptr<Node>(const std::string& name)>;
    // Why a kind's factory made nothing for an element's name, for the problem it causes.
    using Refusal = std::function<std::string(const std::string& name)>;

    explicit LayoutLibrary(Log& log) : log_(log) {}

    // A kind of the game's own (a behaviour class used inside layouts). Register before
    // loading. A factory may make nothing for some names; `why`, when given, explains it in
    // the problem that the element then is.
    void register_kind(const std::string& kind, Factory make, Refusal why = {});

    // Reads and checks one layout; a problem is logged and kept, and the layout is not added.
    bool load_text(const std::string& name, std::string_view text, const std::string& file);
    bool load_file(const std::string& name, const std::filesystem::path& path);
    // Every "*.json" below `dir`, named by its path relative to `dir` without ".json".
    bool load_dir(const std::filesystem::path& dir);
    // Builds every layout once on a scratch node: popup backgrounds and nested layouts must
    // resolve. Then every name in `required` must have a layout ("missing file" otherwise).
    // Layouts in `built_by_caller` are left to the caller, which builds them at once itself
    // (a screen built once at start-up): one build instead of two.
    bool check(const std::vector<std::string>& required,
               const std::vector<std::string>& built_by_caller = {});

    // Layouts not loaded yet are read from `dir` when first asked for (find, has, build) and
    // checked as they are read; a screen's layout is then read when the screen is first built.
    void read_on_demand(std::filesystem::path dir) { folder_ = std::move(dir); }

    bool has(std::string_view name) const { return find(name) != nullptr; }
    const Layout* find(std::string_view name) const;
    // Builds the layout's elements as children of `into` (outside the running tree) and
    // applies its root fields to `into`. An unknown name is logged and returns false.
    bool build(std::string_view name, Node& into) const;

    // Every problem found so far, each naming its file; start-up stops when there is one.
    const std::vector<std::string>& problems() const { return problems_; }
    void add_problem(std::string text);

  private:
    struct PendingBackground {
        Popup* popup;
        std::string path;
        const LayoutElement* element;
    };
    // One build: its problems, the elements made so far, and whether it had to stop.
    struct BuildRun {
        std::vector<std::string> errors;
        std::size_t elements = 0;
        bool stopped = false;
    };
    bool build_into(const Layout& layout, Node& into, const std::string& prefix, int depth,
                    BuildRun& run) const;
    bool build_children(const LayoutElement& element, Node& into, const std::string& prefix,
                        int depth, std::vector<PendingBackground>& backgrounds,
                        BuildRun& run) const;
    std::unique_ptr<Node> make(const LayoutElement& e) const;
    bool read_text(const std::string& name, std::string_view text, const std::string& file) const;
    bool read_file(const std::string& name, const std::filesystem::path& path) const;
    void note_problem(std::string text) const;
    const Layout* on_demand(std::string_view name) const;

    Log& log_;
    struct Kind {
        Factory make;
        Refusal why;
    };
    std::map<std::string, Kind, std::less<>> kinds_;
    // Read on demand through const look-ups: what has been read, and what was tried.
    mutable std::map<std::string, Layout, std::less<>> layouts_;
    mutable std::set<std::string, std::less<>> tried_;
    mutable std::vector<std::string> problems_;
    std::filesystem::path folder_;
};

// Parses a layout's text into `out`; on failure returns the problem ("line 3, column 9: ..."
// or "element A/B: ..."), without the file name. `custom_kinds` are accepted as kinds.
std::optional<std::string> parse_layout(std::string_view text,
                                        const std::vector<std::string>& custom_kinds,
                                        LayoutElement& out);

}  // namespace platform
