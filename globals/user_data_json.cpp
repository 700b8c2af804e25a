#include "globals/user_data_json.h"

#include <cmath>

#include "platform/core/decimal_text.h"
#include "platform/core/log.h"

// How a save file is read:
// - The whole file must be one JSON object (whitespace may follow it); anything else (an
//   array, a number, empty or broken text, other bytes after the object, nesting deeper than
//   kMaxSaveDepth) makes the whole file unreadable.
// - A known key whose value has the wrong kind (a text where a number belongs, an array for
//   `equip_item`) keeps its default, with one log line naming the key.
// - Whole numbers may be written as 10 or 10.0; a fraction is rounded to the nearest whole
//   number, and anything beyond the 64-bit range is held at its end (1e400 too, which the
//   JSON reader would otherwise refuse).
// - An `items` entry that is not an object with a text `name` and numbers `hp` and `max_hp`,
//   and a `skulls` entry that is not a text, are dropped, with one log line per list.
// - Values are not checked beyond that: a level of 150 stays 150.

namespace bonewild {
namespace {

using nlohmann::json;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `t` is a number in JSON's grammar.
bool is_json_number(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// For a number outside the range of a double: whether it is too large (not too small).
// The decimal exponent of its first significant digit decides.
bool beyond_largest(std::string_view t) {
    std::size_t i = 0;
    if (t[i] == '-') ++i;
    long long magnitude = 0;
    bool significant = false;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        significant = significant || t[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && is_digit(t[i]); ++i) {
            if (significant) continue;
            if (t[i] == '0')
                --magnitude;
            else
                significant = true;
        }
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        for (; i < t.size() && is_digit(t[i]); ++i)
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000000000LL);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

// Copies the text, replacing numbers too large for a double by the largest double of their
// sign, and refuses nesting deeper than the limit. The scan follows JSON's strings, so that
// nothing inside a text is touched; broken text is left for the JSON reader to refuse.
bool prepare(std::string_view in, std::string& out, std::string& why) {
    out.clear();
    out.reserve(in.size());
    int depth = 0;
    std::size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < in.size() && in[j] != '"') j += in[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, in.size());
            out.append(in.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '-' || is_digit(c)) {
            std::size_t j = i;
            while (j < in.size() && (is_digit(in[j]) || in[j] == '-' || in[j] == '+' ||
                                     in[j] == '.' || in[j] == 'e' || in[j] == 'E'))
                ++j;
            const std::string_view token = in.substr(i, j - i);
            const auto r = platform::read_decimal(token);
            if (is_json_number(token) && r && r->out_of_range && beyond_largest(token))
                out.append(token[0] == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308");
            else
                out.append(token);
            i = j;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > kMaxSaveDepth) {
                why = "is nested deeper than " + std::to_string(kMaxSaveDepth) + " levels";
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        out.push_back(c);
        ++i;
    }
    return true;
}

// A JSON number as a whole number: rounded, and held at the ends of the 64-bit range.
// Reals are tested before converting, since converting one out of range is undefined.
std::optional<std::int64_t> whole_number(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isnan(d)) return std::nullopt;
        if (d >= 9223372036854775808.0) return kMax;  // 2^63
        if (d < -9223372036854775808.0) return kMin;
        return static_cast<std::int64_t>(std::llround(d));
    }
    return std::nullopt;
}

std::optional<ItemRecord> item_record(const json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto name = v.find("name");
    const auto hp = v.find("hp");
    const auto max_hp = v.find("max_hp");
    if (name == v.end() || hp == v.end() || max_hp == v.end() || !name->is_string())
        return std::nullopt;
    const auto h = whole_number(*hp);
    const auto m = whole_number(*max_hp);
    if (!h || !m) return std::nullopt;
    return ItemRecord{name->get<std::string>(), *h, *m};
}

std::int64_t* whole_field(UserData& d, const std::string& key) {
    if (key == "age") return &d.age;
    if (key == "lv") return &d.lv;
    if (key == "hp") return &d.hp;
    if (key == "max_hp") return &d.max_hp;
    if (key == "xp") return &d.xp;
    if (key == "bone_point") return &d.bone_point;
    return nullptr;
}

std::string* text_field(UserData& d, const std::string& key) {
    if (key == "equip_skull") return &d.equip_skull;
    if (key == "equip_item") return &d.equip_item;
    return nullptr;
}

void keep_default(platform::Log& log, const std::string& key, const char* wanted) {
    log.error("Save file: '" + key + "' is not " + wanted + "; keeping its default");
}

void dropped(platform::Log& log, const char* key, std::size_t n, const char* wanted) {
    if (n > 0)
        log.error("Save file: dropped " + std::to_string(n) + " entries of '" + key +
                  "' that are not " + wanted);
}

}  // namespace

std::optional<UserData> decode_user_data(std::string_view text, platform::Log& log,
                                         std::string& why) {
    // The JSON reader takes a NUL byte for the end of the text and would drop what follows
    // unseen. No JSON text holds one (inside a string it must be escaped).
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        why = "is not one JSON value: a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    std::string prepared;
    if (!prepare(text, prepared, why)) return std::nullopt;
    json doc = json::parse(prepared, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = text.empty() ? "is empty" : "is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = std::string("holds ") + doc.type_name() + ", not an object";
        return std::nullopt;
    }

    UserData d;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        json& value = it.value();
        if (key == "isReviewed") {
            if (value.is_boolean())
                d.isReviewed = value.get<bool>();
            else
                keep_default(log, key, "true or false");
        } else if (std::int64_t* n = whole_field(d, key)) {
            if (auto v = whole_number(value))
                *n = *v;
            else
                keep_default(log, key, "a number");
        } else if (std::string* s = text_field(d, key)) {
            if (value.is_string())
                *s = value.get<std::string>();
            else
                keep_default(log, key, "a text");
        } else if (key == "skulls") {
            if (!value.is_array()) {
                keep_default(log, key, "a list");
                continue;
            }
            std::size_t bad = 0;
            for (const auto& e : value) {
                if (e.is_string())
                    d.skulls.push_back(e.get<std::string>());
                else
                    ++bad;
            }
            dropped(log, "skulls", bad, "texts");
        } else if (key == "items") {
            if (!value.is_array()) {
                keep_default(log, key, "a list");
                continue;
            }
            std::size_t bad = 0;
            for (const auto& e : value) {
                if (auto item = item_record(e))
                    d.items.push_back(std::move(*item));
                else
                    ++bad;
            }
            dropped(log, "items", bad, "weapon records with a text name and numbers hp and max_hp");
        } else {
            d.extra[key] = std::move(value);
        }
    }
    return d;
}

std::string encode_user_data(const UserData& d) {
    json j = d.extra.is_object() ? d.extra : json::object();
    j["isReviewed"] = d.isReviewed;
    j["age"] = d.age;
    j["lv"] = d.lv;
    j["hp"] = d.hp;
    j["max_hp"] = d.max_hp;
    j["xp"] = d.xp;
    j["bone_point"] = d.bone_point;
    j["skulls"] = d.skulls;
    json items = json::array();
    for (const auto& it : d.items)
        items.push_back({{"name", it.name}, {"hp", it.hp}, {"max_hp", it.max_hp}});
    j["items"] = std::move(items);
    j["equip_skull"] = d.equip_skull;
    j["equip_item"] = d.equip_item;
    // Texts the game made itself could hold broken UTF-8; replace it rather than throw.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace bonewild
