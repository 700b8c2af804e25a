// Translation of text keys: a CSV table of key -> text per language.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

class Translation {
  public:
    explicit Translation(Log& log) : log_(log) {}

    // A table whose first row is "key,<lang>,<lang>..."; quoted fields may hold commas,
    // doubled quotes and line breaks. Returns false (and logs) when the text is malformed.
    bool load_csv(std::string_view csv, std::string_view source = "translations");
    bool load_file(const std::string& path);

    // "es_ES.UTF-8" -> "es"; "C", "POSIX" and empty -> "en".
    static std::string language_from_locale(std::string_view locale);
    void set_language(std::string lang) { lang_ = std::move(lang); }
    const std::string& language() const { return lang_; }
    // The languages of the loaded table, in its column order.
    const std::vector<std::string>& languages() const { return columns_; }

    // The text in the current language, else English, else the key itself. A key missing from
    // the table is logged once.
    std::string tr(std::string_view key) const;
    bool has_key(std::string_view key) const { return table_.count(std::string(key)) > 0; }
    std::vector<std::string> keys() const;

  private:
    Log& log_;
    std::string lang_ = "en";
    std::vector<std::string> columns_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> table_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
