// Arbitrary bytes as one layout file: reading and checking never crash, leak or misbehave; a
// refused file leaves one problem naming it, and a file that passes the check builds again
// cleanly, on its own and nested in another layout, with every element where its file puts it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/ui/control.h"
#include "platform/ui/layout.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "layout fuzzer: %s\n", what);
    std::abort();
}

// Every element of the file stands at its path below `root`, as its kind (the elements a
// nested layout adds stand beside them).
void check_elements(const platform::LayoutElement& e, const platform::Node& root,
                    const std::string& prefix) {
    for (const auto& child : e.children) {
        const std::string path = prefix.empty() ? child.name : prefix + "/" + child.name;
        const platform::Node* node = root.find(path);
        check(node != nullptr, "an element of the file is missing from the build");
        const bool control = dynamic_cast<const platform::Control*>(node) != nullptr;
        const bool wants_control = child.kind != "node" && child.kind != "timer";
        check(control == wants_control, "an element was built as the wrong kind");
        check_elements(child, root, path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    platform::Log log;
    log.capture(true);  // quiet
    platform::LayoutLibrary lib(log);
    // A game kind, a layout the input may nest ("parts/Bar") and one that nests the input.
    lib.register_kind("gadget", [](const std::string& name) {
        return std::make_unique<platform::Control>(name);
    });
    check(lib.load_text("parts/Bar",
                        R"({"size": [640, 40], "children": [
                             {"name": "Lv", "kind": "label", "rect": [0, 0, 60, 20]},
                             {"name": "Hp", "kind": "progress", "rect": [60, 0, 80, 6]}]})",
                        "parts/Bar.json"),
          "the fixed layout did not load");
    check(lib.load_text("Host",
                        R"({"children": [{"name": "Inner", "kind": "control", "layout": "Fuzz"}]})",
                        "Host.json"),
          "the host layout did not load");

    if (!lib.load_text("Fuzz", text, "Fuzz.json")) {
        check(lib.problems().size() == 1, "a refused file did not leave exactly one problem");
        check(lib.problems()[0].rfind("Layout Fuzz.json: ", 0) == 0,
              "a problem does not name its file");
        check(!lib.has("Fuzz"), "a refused file was kept");
        return 0;
    }
    const bool checked = lib.check({"Fuzz", "Host"});
    check(checked == lib.problems().empty(), "the check's answer and its problems disagree");
    for (const auto& p : lib.problems())
        check(p.rfind("Layout Fuzz.json: ", 0) == 0 || p.rfind("Layout Host.json: ", 0) == 0,
              "a problem names no file or the wrong one");
    if (!checked) return 0;

    // Checked: building cannot fail, and logs nothing.
    log.clear();
    platform::Control screen("Fuzz");
    check(lib.build("Fuzz", screen), "a checked layout did not build");
    check_elements(lib.find("Fuzz")->root, screen, "");
    platform::Control host("Host");
    check(lib.build("Host", host), "a checked layout did not build inside another");
    check(log.lines().empty(), "building a checked layout logged something");
    return 0;
}
