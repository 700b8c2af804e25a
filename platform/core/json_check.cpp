/*
 * Turns JSON text into a document and takes numbers out of it, with every problem handed back as a
 * return value. Parsing streams the library's events through a checking layer that passes them on
 * to the library's own document builder. A check that fails records its text and returns false,
 * which stops the parse, and that text becomes the result. The number readers work on values
 * already parsed and test the type before they convert.
 */
#include "platform/core/json_check.h"

#include <cmath>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/whole_file.h"

namespace platform {
namespace {

using nlohmann::json;

// One pass over the text that builds the document and checks it on the way: syntax errors
// with their line and column, duplicate keys (the library would keep the last one silently),
// and nesting too deep for the recursive walks that follow. No exception leaves it.
class CheckingSax {
  public:
    // Both `text` and `out` are only referred to, so they must outlive this object. The false
    // tells the builder not to throw.
    CheckingSax(std::string_view text, int max_depth, json& out)
        : text_(text), max_depth_(max_depth), dom_(out, false) {}
    std::string problem;

    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        // One set of keys for each open object, the innermost at the back. The same key may
        // therefore return at another level: {"a":{"a":1}} passes, {"a":1,"a":2} does not.
        keys_.emplace_back();
        return deeper() && dom_.start_object(n);
    }
    bool key(string_t& k) {
        if (!keys_.back().insert(k).second) {
            problem = "the key \"" + k + "\" appears twice in one object";
            return false;
        }
        return dom_.key(k);
    }
    bool end_object() {
        keys_.pop_back();
        --depth_;
        return dom_.end_object();
    }
    // Arrays count towards the depth but have no keys, so they leave the key sets alone.
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    // The library hands the exception over as an object without throwing it; its message is kept
    // and its prefixes are cut off.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drop "[json.exception.parse_error.101] " and "parse error at line 3, column 9: ".
        if (auto close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        if (what.rfind("parse error", 0) == 0)
            if (auto colon = what.find(": "); colon != std::string::npos)
                what = what.substr(colon + 2);
        // Our own line and column: the library leaves them out of some messages.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < position && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        problem =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

  private:
    bool deeper() {
        // Counted before the comparison: a limit of 2 accepts [[1]] and refuses [[[1]]].
        if (++depth_ > max_depth_) {
            problem = "nested more than " + std::to_string(max_depth_) + " deep";
            return false;
        }
        return true;
    }
    std::string_view text_;
    int max_depth_;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<std::set<std::string>> keys_;
    int depth_ = 0;
};

}  // namespace

std::optional<std::string> parse_json(std::string_view text, json& out, int max_depth) {
    // Built apart from `out`, which becomes null on failure, so a caller never sees half a
    // document.
    json doc;
    CheckingSax sax(text, max_depth, doc);
    if (!json::sax_parse(text, &sax) || doc.is_discarded()) {
        out = json();
        return sax.problem.empty() ? std::string("not valid JSON") : sax.problem;
    }
    out = std::move(doc);
    return std::nullopt;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::string problem;
    return read_regular_file(path, problem);
}

// A plain value has depth zero and each array or object uses up one level, even an empty one. The
// recursion stops once the limit is spent, so a very deep document cannot exhaust the stack here.
bool json_depth_within(const json& doc, int max_depth) {
    if (!doc.is_structured()) return true;
    if (max_depth <= 0) return false;
    for (const auto& child : doc)
        if (!json_depth_within(child, max_depth - 1)) return false;
    return true;
}

bool finite_number(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

std::optional<Vec2> read_pair(const json& v) {
    // The type and size come first, because the indexing after them relies on both.
    if (!v.is_array() || v.size() != 2 || !finite_number(v[0]) || !finite_number(v[1]))
        return std::nullopt;
    return Vec2{v[0].get<double>(), v[1].get<double>()};
}

std::optional<long long> read_whole(const json& v, long long lo, long long hi) {
    long long n = 0;
    // Tested before the signed case, since is_number_integer is also true for unsigned values. A
    // negative `hi` is refused before the cast, which would turn -1 into the largest unsigned
    // number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (hi < 0 || u > static_cast<unsigned long long>(hi)) return std::nullopt;
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else if (v.is_number_float()) {
        // 16.0 equals its floor and becomes 16; 16.5 does not and is refused.
        const double d = v.get<double>();
        // Within the range of long long before the conversion, which is undefined beyond it.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.0e18 || d > 9.0e18)
            return std::nullopt;
        n = static_cast<long long>(d);
    } else {
        return std::nullopt;
    }
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

}  // namespace platform
