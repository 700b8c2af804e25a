/*
 * Builds a table of texts by key and language from CSV and looks texts up in it. The whole source
 * is parsed and its header checked before the table is touched, so a malformed one changes
 * nothing. Loads add up: a later one adds keys and replaces texts, while the list of languages
 * becomes that of the last load.
 */
#include "platform/core/translation.h"

#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace platform {
namespace {

// Splits CSV text into rows of fields. Returns false on an unterminated quote.
bool parse_csv(std::string_view text, std::vector<std::vector<std::string>>& rows,
               std::size_t& bad_line) {
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    std::size_t line = 1;
    // Tells a blank line, which gives no row, from one holding just a pair of quotes, which gives
    // a row with one empty field.
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one: "a ""b""" reads as a "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
            ++line;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) {
        bad_line = line;
        return false;
    }
    // The last row may lack a line end; "a," still gives two fields, the second empty.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

bool Translation::load_csv(std::string_view csv, std::string_view source) {
    std::vector<std::vector<std::string>> rows;
    std::size_t bad_line = 0;
    if (!parse_csv(csv, rows, bad_line)) {
        log_.error(std::string(source) + ": unterminated quote from line " +
                   std::to_string(bad_line));
        return false;
    }
    if (rows.empty() || rows[0].empty() || rows[0][0] != "key") {
        log_.error(std::string(source) + ": the first row must start with 'key'");
        return false;
    }
    columns_.assign(rows[0].begin() + 1, rows[0].end());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty() || row[0].empty()) continue;
        // The entry is made even when no text follows, so the key counts as known and tr returns
        // it without logging.
        auto& texts = table_[row[0]];
        // Empty cells are left out so that tr falls back to English for them; cells beyond the
        // header's columns are ignored.
        for (std::size_t c = 1; c < row.size() && c - 1 < columns_.size(); ++c)
            if (!row[c].empty()) texts[columns_[c - 1]] = row[c];
    }
    return true;
}

bool Translation::load_file(const std::string& path) {
    std::string why;
    const auto text = read_regular_file(path, why);
    if (!text) {
        log_.error("Cannot open the translation table " + path + ": it " + why);
        return false;
    }
    return load_csv(*text, path);
}

std::string Translation::language_from_locale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return "en";
    std::size_t end = locale.find_first_of("_.@-");
    // Without a separator end is npos and the whole name stays: "pt-BR" gives "pt", "DE" gives
    // "de", and "_ES" leaves nothing, which becomes "en".
    std::string lang(locale.substr(0, end));
    for (auto& ch : lang) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lang.empty() ? "en" : lang;
}

std::string Translation::tr(std::string_view key) const {
    auto it = table_.find(key);
    if (it == table_.end()) {
        if (reported_.insert(std::string(key)).second)
            log_.error("Missing translation key " + std::string(key));
        return std::string(key);
    }
    // The language must match a column name exactly, as the header's names are stored unchanged.
    if (auto t = it->second.find(lang_); t != it->second.end()) return t->second;
    if (auto t = it->second.find("en"); t != it->second.end()) return t->second;
    return std::string(key);
}

std::vector<std::string> Translation::keys() const {
    std::vector<std::string> out;
    // The map is sorted, so the keys come out in byte order, not in the order of the source.
    for (const auto& [k, _] : table_) out.push_back(k);
    return out;
}

}  // namespace platform
