// The log: info and error lines to stderr; tests capture and read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
  public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text) { write(Level::Info, text); }
    void error(std::string_view text) { write(Level::Error, text); }

    // Keep every line in memory (tests); with `quiet` nothing goes to stderr.
    void capture(bool quiet) {
        capture_ = true;
        quiet_ = quiet;
    }
    const std::vector<Line>& lines() const { return lines_; }
    // Whether some captured line contains `text`.
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    void write(Level level, std::string_view text);
    bool capture_ = false;
    bool quiet_ = false;
    std::vector<Line> lines_;
};

}  // namespace platform
