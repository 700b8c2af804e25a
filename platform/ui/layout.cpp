/*
 * Reads layouts written as JSON and builds trees of nodes from them. Reading checks the text
 * against a table of fields and turns it into plain `LayoutElement` data, which the library keeps
 * by name; building walks that data, makes a node for each element, pulls in nested layouts by
 * name and links popups to their backgrounds last. A layout that was not loaded beforehand is
 * looked for in the library's folder when it is first asked for. Custom kinds have to be
 * registered before a layout that uses them is read, because an unknown kind refuses the whole
 * layout.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/json_check.h"
#include "platform/core/log.h"
#include "platform/core/timer.h"
#include "platform/core/whole_file.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress_bar.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kMaxLayoutNesting = 16;              // layouts inside layouts
constexpr std::size_t kMaxLayoutElements = 10000;  // elements made by one build

// One bit for each kind, so that a field's rule can hold a set of kinds. `kRoot` stands for the
// outermost object of a layout, which has no kind of its own, and `kCustom` for every registered
// kind alike.
enum KindBit : unsigned {
    kNode = 1u << 0,
    kControl = 1u << 1,
    kLabel = 1u << 2,
    kPicture = 1u << 3,
    kButton = 1u << 4,
    kProgress = 1u << 5,
    kPopup = 1u << 6,
    kTimer = 1u << 7,
    kCustom = 1u << 8,
    kRoot = 1u << 9,
};
constexpr unsigned kControls =
    kControl | kLabel | kPicture | kButton | kProgress | kPopup | kCustom | kRoot;
constexpr unsigned kAll = kControls | kNode | kTimer;
// Everything but a timer: a timer takes no position, visibility, children or nested layout.
constexpr unsigned kPlaced = kAll & ~kTimer;

struct FieldRule {
    const char* name;
    unsigned kinds;
};
// The fields a layout may use and the kinds that may carry them. A new field needs a row here, a
// branch in `ElementReader::field` that reads it and a line in `apply` that hands it to the node.
// With the row alone, `field` falls through to its last line and refuses the field as unknown.
constexpr FieldRule kFields[] = {
    {"name", kAll & ~kRoot},
    {"kind", kAll & ~kRoot},
    {"position", kPlaced},
    {"size", kControls},
    {"rect", kControls},
    {"visible", kPlaced},
    {"pause", kAll},
    {"children", kPlaced},
    {"layout", kPlaced & ~kRoot},
    {"color", kControls},
    {"modulate", kControls},
    {"self_modulate", kControls},
    {"touch", kControls},
    {"text", kLabel | kButton},
    {"number", kLabel},
    {"font_size", kLabel | kButton},
    {"align", kLabel},
    {"wrap", kLabel},
    {"text_color", kLabel | kButton},
    {"picture", kPicture | kButton},
    {"slice", kPicture | kButton},
    {"flip_h", kPicture},
    {"max", kProgress},
    {"value", kProgress},
    {"fill_color", kProgress},
    {"background", kPopup},
    {"wait", kTimer},
    {"one_shot", kTimer},
    {"autostart", kTimer},
};

// Returns 0 for an unknown kind. Built-in names are looked up first, as `make` does too, so a
// custom kind registered under a built-in name is not used.
unsigned kind_bit(const std::string& kind, const std::vector<std::string>& custom) {
    static const std::map<std::string, unsigned, std::less<>> builtin = {
        {"node", kNode},     {"control", kControl},   {"label", kLabel}, {"picture", kPicture},
        {"button", kButton}, {"progress", kProgress}, {"popup", kPopup}, {"timer", kTimer}};
    if (auto it = builtin.find(kind); it != builtin.end()) return it->second;
    if (std::find(custom.begin(), custom.end(), kind) != custom.end()) return kCustom;
    return 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb", "#rrggbbaa", or 3 or 4 numbers from 0 to 1.
std::optional<Tint> read_tint(const json& v) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        double ch[4] = {1, 1, 1, 1};
        // Each round reads the two digits after `i`, so "#ff8000" gives 255/255, 128/255 and 0/255
        // at i = 0, 2 and 4. The fourth channel keeps its 1, which makes a colour without alpha
        // opaque.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hex_digit(s[i + 1]), lo = i + 2 < s.size() ? hex_digit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i / 2] = (hi * 16 + lo) / 255.0;
        }
        return Tint{ch[0], ch[1], ch[2], ch[3]};
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
    double ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!finite_number(v[i])) return std::nullopt;
        double x = v[i].get<double>();
        if (x < 0 || x > 1) return std::nullopt;
        ch[i] = x;
    }
    return Tint{ch[0], ch[1], ch[2], ch[3]};
}

// Names are joined with '/' into paths for messages and for finding a popup's background, so a
// slash or a dot name would make such a path ambiguous.
bool valid_name(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos;
}

// Reads one layout by recursion: `read` checks an object and passes its fields to `field`, which
// calls `read` again for children. It stops at the first problem, so one message comes out of a
// bad layout. It keeps a reference to the list of custom kinds, which must outlive it.
class ElementReader {
  public:
    explicit ElementReader(const std::vector<std::string>& custom) : custom_(custom) {}

    // Fills `out` from `obj`; on failure returns the problem.
    std::optional<std::string> read(const json& obj, const std::string& path, bool is_root,
                                    LayoutElement& out, int depth) {
        const std::string where = is_root ? "the root" : "element " + path;
        if (!obj.is_object()) return where + ": must be an object";
        // Each level of children costs two nested calls, so the limit also bounds the stack.
        if (depth > kMaxJsonDepth) return where + ": nested too deep";
        unsigned bit = kRoot;
        // The name and kind are read before the other fields, whatever their order in the object:
        // the kind decides which fields are allowed, and the name goes into the messages. The root
        // needs neither, and the table refuses both there.
        if (!is_root) {
            auto name = obj.find("name");
            if (name == obj.end() || !name->is_string() || !valid_name(name->get<std::string>()))
                return where + ": \"name\" must be a text without '/'";
            out.name = name->get<std::string>();
            auto kind = obj.find("kind");
            if (kind == obj.end() || !kind->is_string()) return where + ": \"kind\" must be a text";
            out.kind = kind->get<std::string>();
            bit = kind_bit(out.kind, custom_);
            if (!bit) return where + ": unknown kind \"" + out.kind + "\"";
        }
        for (const auto& [key, v] : obj.items()) {
            const FieldRule* rule = nullptr;
            for (const auto& f : kFields)
                if (key == f.name) rule = &f;
            if (!rule) return where + ": unknown field \"" + key + "\"";
            if (!(rule->kinds & bit))
                return where + ": field \"" + key + "\" does not belong to a " +
                       (is_root ? "layout root" : out.kind);
            // A child's problem already names the child's full path, so it is returned as it is;
            // otherwise every ancestor would put its own path in front. `exchange` empties
            // `nested_` again as the message is taken out.
            if (auto p = field(key, v, path, out, depth))
                return nested_ ? *std::exchange(nested_, std::nullopt) : where + ": " + *p;
        }
        // A "rect" fills both position and size, so together with either of them the field read
        // last would silently win.
        if (obj.contains("rect") && (obj.contains("position") || obj.contains("size")))
            return where + ": give either \"rect\" or \"position\" and \"size\"";
        if (out.text && out.number) return where + ": give either \"text\" or \"number\"";
        return std::nullopt;
    }

  private:
    std::optional<std::string> field(const std::string& key, const json& v, const std::string& path,
                                     LayoutElement& out, int depth) {
        auto text = [&](std::optional<std::string>& dst) -> std::optional<std::string> {
            if (!v.is_string()) return "\"" + key + "\" must be a text";
            dst = v.get<std::string>();
            return std::nullopt;
        };
        auto flag = [&](std::optional<bool>& dst) -> std::optional<std::string> {
            if (!v.is_boolean()) return "\"" + key + "\" must be true or false";
            dst = v.get<bool>();
            return std::nullopt;
        };
        auto number = [&](std::optional<double>& dst,
                          bool non_negative) -> std::optional<std::string> {
            if (!finite_number(v) || (non_negative && v.get<double>() < 0))
                return "\"" + key + "\" must be a" + (non_negative ? " non-negative" : "") +
                       " number";
            dst = v.get<double>();
            return std::nullopt;
        };
        auto tint = [&](std::optional<Tint>& dst) -> std::optional<std::string> {
            dst = read_tint(v);
            if (!dst)
                return "\"" + key +
                       "\" must be \"#rrggbb\", \"#rrggbbaa\" or 3 or 4 numbers from 0 to 1";
            return std::nullopt;
        };
        if (key == "name" || key == "kind") return std::nullopt;
        if (key == "position" || key == "size") {
            auto p = read_pair(v);
            if (!p) return "\"" + key + "\" must be 2 numbers";
            if (key == "size" && (p->x < 0 || p->y < 0)) return "\"size\" must not be negative";
            (key == "position" ? out.position : out.size) = p;
            return std::nullopt;
        }
        if (key == "rect") {
            // The size of the array is tested before its items are read by index below.
            if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), finite_number))
                return std::string("\"rect\" must be 4 numbers: x, y, width, height");
            if (v[2].get<double>() < 0 || v[3].get<double>() < 0)
                return std::string("\"rect\" must not have a negative size");
            out.position = Vec2{v[0].get<double>(), v[1].get<double>()};
            out.size = Vec2{v[2].get<double>(), v[3].get<double>()};
            return std::nullopt;
        }
        if (key == "visible") return flag(out.visible);
        if (key == "touch") return flag(out.touch);
        if (key == "flip_h") return flag(out.flip_h);
        if (key == "wrap") return flag(out.wrap);
        if (key == "one_shot") return flag(out.one_shot);
        if (key == "autostart") return flag(out.autostart);
        if (key == "pause") {
            // A value that is not a text compares unequal to all three words, so it gets the same
            // message without a type check of its own.
            if (v == "inherit")
                out.pause = PauseMode::Inherit;
            else if (v == "stop")
                out.pause = PauseMode::Stop;
            else if (v == "process")
                out.pause = PauseMode::Process;
            else
                return std::string("\"pause\" must be \"inherit\", \"stop\" or \"process\"");
            return std::nullopt;
        }
        if (key == "align") {
            if (v == "left")
                out.align = TextAlign::Left;
            else if (v == "center")
                out.align = TextAlign::Center;
            else if (v == "right")
                out.align = TextAlign::Right;
            else
                return std::string("\"align\" must be \"left\", \"center\" or \"right\"");
            return std::nullopt;
        }
        if (key == "color") return tint(out.color);
        if (key == "modulate") return tint(out.modulate);
        if (key == "self_modulate") return tint(out.self_modulate);
        if (key == "text_color") return tint(out.text_color);
        if (key == "fill_color") return tint(out.fill_color);
        if (key == "text") return text(out.text);
        if (key == "picture") return text(out.picture);
        if (key == "background") return text(out.background);
        if (key == "layout") return text(out.layout);
        if (key == "number") return number(out.number, false);
        if (key == "font_size") return number(out.font_size, true);
        if (key == "slice") return number(out.slice, false);
        if (key == "max") return number(out.max, true);
        if (key == "value") return number(out.value, false);
        if (key == "wait") {
            if (auto p = number(out.wait, true)) return p;
            // `number` has already refused negative values and filled `out.wait`, so only zero is
            // left to refuse here.
            if (*out.wait <= 0) return std::string("\"wait\" must be above 0");
            return std::nullopt;
        }
        if (key == "children") {
            if (!v.is_array()) return std::string("\"children\" must be a list of elements");
            std::set<std::string> names;
            for (const auto& c : v) {
                LayoutElement child;
                std::string child_path = path.empty() ? "" : path + "/";
                // The path is needed before the child has been read, so a child without a usable
                // name goes by its place, counted from 1: the third child of "Menu" becomes
                // "Menu/#3".
                if (c.is_object() && c.contains("name") && c["name"].is_string())
                    child_path += c["name"].get<std::string>();
                else
                    child_path += "#" + std::to_string(out.children.size() + 1);
                if (auto p = read(c, child_path, false, child, depth + 1)) {
                    nested_ = std::move(p);
                    return nested_;
                }
                // Two siblings with one name could not be told apart by a path. `build_children`
                // relies on this check and compares names only with children that were there
                // before.
                if (!names.insert(child.name).second)
                    return "two children are named \"" + child.name + "\"";
                out.children.push_back(std::move(child));
            }
            return std::nullopt;
        }
        return "unknown field \"" + key + "\"";
    }

    const std::vector<std::string>& custom_;
    std::optional<std::string> nested_;  // a child's own problem, passed up unchanged
};

}  // namespace

// Text that is not valid JSON leaves `out` untouched. A problem found later leaves it partly
// filled, so use it only when nothing is returned.
std::optional<std::string> parse_layout(std::string_view text,
                                        const std::vector<std::string>& custom_kinds,
                                        LayoutElement& out) {
    json doc;
    if (auto problem = parse_json(text, doc)) return problem;
    out = LayoutElement{};
    return ElementReader(custom_kinds).read(doc, "", true, out, 0);
}

// Registering a kind again replaces its factory. `why` may be empty; it is asked for a reason only
// when the factory returns null.
void LayoutLibrary::register_kind(const std::string& kind, Factory make, Refusal why) {
    kinds_[kind] = Kind{std::move(make), std::move(why)};
}

void LayoutLibrary::add_problem(std::string text) {
    note_problem(std::move(text));
}

// Works on a const library because `find` and `build` are const and may still read a layout from
// the folder, and a problem met there has to be kept as well.
void LayoutLibrary::note_problem(std::string text) const {
    log_.error(text);
    problems_.push_back(std::move(text));
}

bool LayoutLibrary::load_text(const std::string& name, std::string_view text,
                              const std::string& file) {
    return read_text(name, text, file);
}

// The text is parsed into a layout of its own and stored only when it is good, so a bad text
// leaves an earlier layout of that name in place.
bool LayoutLibrary::read_text(const std::string& name, std::string_view text,
                              const std::string& file) const {
    std::vector<std::string> custom;
    for (const auto& [k, _] : kinds_) custom.push_back(k);
    Layout layout{name, file, {}};
    if (auto problem = parse_layout(text, custom, layout.root)) {
        note_problem("Layout " + file + ": " + *problem);
        return false;
    }
    layouts_[name] = std::move(layout);
    return true;
}

bool LayoutLibrary::load_file(const std::string& name, const std::filesystem::path& path) {
    return read_file(name, path);
}

bool LayoutLibrary::read_file(const std::string& name, const std::filesystem::path& path) const {
    std::string why;
    const auto text = read_regular_file(path, why);
    if (!text) {
        note_problem("Layout " + path.string() + ": cannot open the file: it " + why);
        return false;
    }
    return read_text(name, *text, path.string());
}

namespace {
// A layout's name as files and code give it ("Option", "huds/TopHUD"): plain parts only, so
// that a name read on demand never leaves the folder.
bool plain_layout_name(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    // The loop also runs with `start` at the very end, so that "huds/" is refused for its empty
    // last part. After a last part without a slash, `start` is one past the end and the loop
    // stops.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char ch : part)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-'))
                return false;
        start = slash + 1;
    }
    return true;
}
}  // namespace

// Returns null without recording a problem when no folder is set, the name is not plain or the
// file does not exist; the caller reports the missing name. A file that exists but cannot be read
// or parsed is recorded by `read_file`.
const Layout* LayoutLibrary::on_demand(std::string_view name) const {
    if (folder_.empty() || !plain_layout_name(name)) return nullptr;
    const std::string key(name);
    // The name is marked before the file is looked for, so a missing file is not tried again
    // either, even if it appears later. Loading it by `load_file` or `load_text` still works,
    // since `find` looks among the loaded layouts first.
    if (!tried_.insert(key).second) return nullptr;  // read and refused once already
    const std::filesystem::path file = folder_ / (key + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    if (!read_file(key, file)) return nullptr;
    auto it = layouts_.find(name);
    return it == layouts_.end() ? nullptr : &it->second;
}

bool LayoutLibrary::load_dir(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        add_problem("Layouts: the folder " + dir.string() + " does not exist");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path());
    // Nothing has been loaded at this point, so a walk that ends in an error leaves the layouts as
    // they were.
    if (ec) {
        add_problem("Layouts: cannot read the folder " + dir.string() + ": " + ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same messages, every run
    bool ok = true;
    for (const auto& f : files) {
        // The name is the path below the folder without its extension, with forward slashes on
        // every platform: "huds/TopHUD.json" becomes "huds/TopHUD", the form a "layout" field
        // uses.
        std::string name =
            std::filesystem::relative(f, dir, ec).replace_extension().generic_string();
        // The load stands before `ok &&` so that the files after a bad one are still read and
        // their problems reported too.
        ok = load_file(name, f) && ok;
    }
    return ok;
}

// Builds each loaded layout once for trial, which shows what reading alone cannot: nested layouts
// that are not there, names that clash, backgrounds that lead nowhere and factories that return
// null. The factories of custom kinds really run here. A fault in a nested layout can be reported
// several times, once for itself and once for each layout that contains it.
bool LayoutLibrary::check(const std::vector<std::string>& required,
                          const std::vector<std::string>& built_by_caller) {
    bool ok = true;
    for (const auto& [name, layout] : layouts_) {
        if (std::find(built_by_caller.begin(), built_by_caller.end(), name) !=
            built_by_caller.end())
            continue;
        // A fresh node for each layout, since children left from the one before would count as
        // names already taken.
        Node scratch("scratch");
        BuildRun run;
        build_into(layout, scratch, "", 0, run);
        for (auto& e : run.errors) {
            add_problem("Layout " + layout.file + ": " + e);
            ok = false;
        }
    }
    for (const auto& name : required)
        if (!has(name)) {
            add_problem("Layout " + name + ".json: missing (no such file among the layouts)");
            ok = false;
        }
    return ok;
}

// A loaded layout wins over a file in the folder, so the disk is touched only for names not known
// yet.
const Layout* LayoutLibrary::find(std::string_view name) const {
    auto it = layouts_.find(name);
    return it == layouts_.end() ? on_demand(name) : &it->second;
}

// A false result does not undo anything: the elements made before or beside the faulty ones stay
// in `into`. Errors go to the log under the file of the layout asked for, even when they arose in
// one nested in it.
bool LayoutLibrary::build(std::string_view name, Node& into) const {
    const Layout* layout = find(name);
    if (!layout) {
        log_.error("No layout named " + std::string(name));
        return false;
    }
    BuildRun run;
    bool ok = build_into(*layout, into, "", 0, run);
    for (const auto& e : run.errors) log_.error("Layout " + layout->file + ": " + e);
    return ok && run.errors.empty();
}

namespace {

// Hands over only the fields the layout gave, so the rest keep the node's own defaults. The casts
// go by the node's real type, which matters for a root: its fields are applied to whatever node
// the caller passed, and a size or colour is silently dropped when that node is no `Control`.
void apply(const LayoutElement& e, Node& n) {
    if (e.position) n.set_position(*e.position);
    if (e.visible) n.set_visible(*e.visible);
    if (e.pause) n.set_pause_mode(*e.pause);
    if (auto* c = dynamic_cast<Control*>(&n)) {
        if (e.size) c->set_size(*e.size);
        if (e.color) c->set_color(*e.color);
        if (e.modulate) c->set_modulate(*e.modulate);
        if (e.self_modulate) c->set_self_modulate(*e.self_modulate);
        if (e.touch) c->set_takes_touches(*e.touch);
    }
    if (auto* l = dynamic_cast<Label*>(&n)) {
        if (e.text) l->set_text(*e.text);
        if (e.number) l->set_number(*e.number);
        if (e.font_size) l->set_font_size(*e.font_size);
        if (e.align) l->set_align(*e.align);
        if (e.wrap) l->set_wrap(*e.wrap);
        if (e.text_color) l->set_text_color(*e.text_color);
    }
    if (auto* b = dynamic_cast<Button*>(&n)) {
        if (e.text) b->set_text(*e.text);
        if (e.picture) b->set_picture(*e.picture);
        if (e.slice) b->set_slice(*e.slice);
        if (e.font_size) b->set_font_size(*e.font_size);
        if (e.text_color) b->set_text_color(*e.text_color);
    }
    if (auto* p = dynamic_cast<Picture*>(&n)) {
        if (e.picture) p->set_picture(*e.picture);
        if (e.slice) p->set_slice(*e.slice);
        if (e.flip_h) p->set_flip_h(*e.flip_h);
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(&n)) {
        if (e.max) bar->set_max_value(*e.max);
        if (e.value) bar->set_value(*e.value);
        if (e.fill_color) bar->set_fill_color(*e.fill_color);
    }
    if (auto* t = dynamic_cast<Timer*>(&n)) {
        if (e.wait) t->set_wait_time(*e.wait);
        if (e.one_shot) t->set_one_shot(*e.one_shot);
        if (e.autostart) t->set_autostart(*e.autostart);
    }
}

}  // namespace

// Returns null for a kind with no factory or whose factory made nothing; `build_children` turns
// that into an error.
std::unique_ptr<Node> LayoutLibrary::make(const LayoutElement& e) const {
    const std::string& k = e.kind;
    if (k == "node") return std::make_unique<Node>(e.name);
    if (k == "control") return std::make_unique<Control>(e.name);
    if (k == "label") return std::make_unique<Label>(e.name);
    if (k == "picture") return std::make_unique<Picture>(e.name);
    if (k == "button") return std::make_unique<Button>(e.name);
    if (k == "progress") return std::make_unique<ProgressBar>(e.name);
    if (k == "popup") return std::make_unique<Popup>(e.name);
    if (k == "timer") return std::make_unique<Timer>(e.name, 1.0, true, false);
    if (auto it = kinds_.find(k); it != kinds_.end() && it->second.make) {
        auto n = it->second.make(e.name);
        // A factory may ignore the name it is given, but the search for clashing names and for
        // backgrounds goes by the node's name, so it is set again here.
        if (n) n->set_name(e.name);
        return n;
    }
    return nullptr;
}

// Builds one layout into a node that exists already: the root's fields, then the children, then
// the popup backgrounds. `prefix` is the path of that node, used only in messages, and `run` is
// shared by all the layouts of one build, so its limits hold for the whole.
bool LayoutLibrary::build_into(const Layout& layout, Node& into, const std::string& prefix,
                               int depth, BuildRun& run) const {
    // The layout asked for has depth 0, so layouts at depths 0 to 16 are built and the call at 17
    // stops. `stopped` then makes the calls above return without going on.
    if (depth > kMaxLayoutNesting) {
        // A layout that contains itself: one message, and no copies of it beyond this one.
        run.errors.push_back("layouts nested more than " + std::to_string(kMaxLayoutNesting) +
                             " deep (does a layout contain itself?)");
        run.stopped = true;
        return false;
    }
    apply(layout.root, into);
    std::vector<PendingBackground> backgrounds;
    bool ok = build_children(layout.root, into, prefix, depth, backgrounds, run);
    // A stopped build lacks elements, so looking for backgrounds now would only add misleading
    // errors.
    if (run.stopped) return false;
    // Backgrounds are resolved once every element of the layout exists, wherever it stands.
    for (const auto& [popup, path, element] : backgrounds) {
        // The path is looked up from the popup itself, not from the layout's root. A popup named
        // as its own background is refused along with paths that find nothing or no `Control`.
        auto* bg = dynamic_cast<Control*>(popup->find(*element->background));
        if (!bg || bg == popup) {
            run.errors.push_back("element " + path + ": the background \"" + *element->background +
                                 "\" is no other element of the layout");
            ok = false;
            continue;
        }
        popup->set_background(bg);
    }
    return ok;
}

// Goes on after a faulty element, skipping it with its children, so that one build collects as
// many errors as it can; only `run.stopped` ends it early. Popups with a background are put in the
// list for `build_into`, because the element they name may come later in the file.
bool LayoutLibrary::build_children(const LayoutElement& element, Node& into,
                                   const std::string& prefix, int depth,
                                   std::vector<PendingBackground>& backgrounds,
                                   BuildRun& run) const {
    bool ok = true;
    // The file's siblings have names of their own (checked when it was read): only the
    // children that were there before, from a layout nested in this element, can clash.
    const std::size_t before = into.child_count();
    auto taken = [&](const std::string& name) {
        for (std::size_t i = 0; i < before; ++i)
            if (into.child(i)->name() == name) return true;
        return false;
    };
    for (const auto& e : element.children) {
        if (run.stopped) return false;
        const std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
        // Layouts nested in layouts multiply: a few lines of text could otherwise ask for
        // millions of elements.
        if (++run.elements > kMaxLayoutElements) {
            run.errors.push_back("more than " + std::to_string(kMaxLayoutElements) +
                                 " elements in one build (layouts nested in layouts too often?)");
            run.stopped = true;
            return false;
        }
        // Siblings in one file have names of their own; an element's own child and one from
        // the layout nested in it may not, and a search would only ever find the first.
        if (taken(e.name)) {
            run.errors.push_back("element " + path + ": the name is taken there already" +
                                 (element.layout
                                      ? " by an element of the layout \"" + *element.layout + "\""
                                      : std::string()));
            ok = false;
            continue;
        }
        std::unique_ptr<Node> node = make(e);
        if (!node) {
            auto kind = kinds_.find(e.kind);
            const std::string why = kind != kinds_.end() && kind->second.why
                                        ? ": " + kind->second.why(e.name)
                                        : std::string();
            run.errors.push_back("element " + path + ": the kind \"" + e.kind + "\" made nothing" +
                                 why);
            ok = false;
            continue;
        }
        // The parent owns the node from here on, and `raw` is used to fill it.
        Node* raw = into.add_child(std::move(node));
        if (e.layout) {
            // The nested layout is built before the element's own children, so its elements come
            // first among them. Its popups find their backgrounds before those own children exist
            // and so cannot name one of them.
            const Layout* inner = find(*e.layout);
            if (!inner) {
                run.errors.push_back("element " + path + ": no layout named \"" + *e.layout + "\"");
                ok = false;
            } else if (!build_into(*inner, *raw, path, depth + 1, run)) {
                ok = false;
            }
        }
        apply(e, *raw);  // after the inner layout's root fields: the outer placement wins
        // The call stands before `&& ok` so that the children are built even after an earlier
        // error.
        ok = build_children(e, *raw, path, depth, backgrounds, run) && ok;
        if (e.background) {
            // The entry points into the layout's data, so that layout must not be replaced until
            // `build_into` has gone through the list.
            if (auto* popup = dynamic_cast<Popup*>(raw)) backgrounds.push_back({popup, path, &e});
        }
    }
    return ok;
}

}  // namespace platform
