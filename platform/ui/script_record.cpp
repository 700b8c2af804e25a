/*
 * Turns the input events a tree delivers into lines of script text, written to a stream the
 * recorder owns. The constructor writes the header as comments, then subscribes to input and adds
 * a frame hook that tracks when frames start. Each event heard becomes one timed line, and
 * `finish()` closes the script with `quit`, after which events are ignored.
 */
#include "platform/ui/script_record.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/decimal_text.h"
#include "platform/core/tree.h"

namespace platform {

ScriptRecorder::ScriptRecorder(Tree& tree, std::unique_ptr<std::ostream> out,
                               const std::string& header)
    : tree_(tree),
      out_(std::move(out)),
      next_start_(tree.time()),
      last_start_(tree.time()),
      self_(std::make_shared<ScriptRecorder*>(this)) {
    std::istringstream lines(header);
    for (std::string l; std::getline(lines, l);) line("# " + l);
    connection_ = tree_.input_heard.connect([this](const InputEvent& ev) { heard(ev); });
    // The hook cannot be removed here, so it must cope with outliving the recorder: `self_` dies
    // with the recorder, `lock()` then yields null, and the hook does nothing.
    std::weak_ptr<ScriptRecorder*> weak = self_;
    tree_.add_frame_hook([weak](double) {
        if (auto self = weak.lock()) {
            ScriptRecorder& r = **self;
            // Shift before reading the clock: the old `next_start_` is the start of the frame that
            // just ran, and the tree's present time is the start of the one to come.
            r.last_start_ = r.next_start_;
            r.next_start_ = r.tree_.time();
        }
    });
}

ScriptRecorder::~ScriptRecorder() {
    // Runs while `out_` and `tree_` are still usable, since members are destroyed only after this
    // body.
    finish();
    tree_.input_heard.disconnect(connection_);
}

std::unique_ptr<std::ostream> ScriptRecorder::create_file(const std::string& path,
                                                          std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = path + ": cannot write the record there";
        return nullptr;
    }
    return file;
}

std::string ScriptRecorder::time_text(double seconds) {
    const auto ms = static_cast<long long>(std::floor(std::max(0.0, seconds) * 1000));
    std::string text = std::to_string(ms / 1000);
    if (const long long part = ms % 1000; part != 0) {
        // Adding 1000 keeps the leading zeros: for 1050 ms, `part` is 50, 1050 gives "050",
        // trimming leaves "05", and the result is "1.05". The trimming stops in time because
        // `part` is not 0.
        std::string digits = std::to_string(1000 + part).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

// The shortest plain decimal that reads back as the same number (no exponent, no "-0").
std::string ScriptRecorder::number_text(double v) {
    // Minus zero compares equal to 0, so this also drops its sign; NaN and infinities are written
    // as 0.
    if (v == 0 || !std::isfinite(v)) v = 0;
    return shortest_fixed(v);
}

void ScriptRecorder::heard(const InputEvent& ev) {
    if (finished_) return;
    std::string text = "at " + time_text(tree_.time()) + " ";
    switch (ev.kind) {
        case InputEvent::Kind::TouchPress:
            text += "touch " + number_text(ev.screen.x) + " " + number_text(ev.screen.y);
            break;
        case InputEvent::Kind::ActionPress:
            text += "key " + std::string(action_name(ev.action));
            break;
        case InputEvent::Kind::Move:
            text += "move " + number_text(ev.move.x) + " " + number_text(ev.move.y);
            break;
    }
    line(text);
}

void ScriptRecorder::line(const std::string& text) {
    *out_ << text << '\n';
    // Flushing each line keeps what was recorded so far in the file if the program dies early.
    out_->flush();
}

bool ScriptRecorder::finish() {
    if (!finished_) {
        line("at " + time_text(last_start_) + " quit");
        finished_ = true;
    }
    // A stream's failure state sticks, so this also reports a write that failed on an earlier
    // line.
    return static_cast<bool>(*out_);
}

}  // namespace platform
