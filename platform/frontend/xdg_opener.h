// Opens a web address with the desktop's opener, `xdg-open`, started with an argument vector
// (never through a shell, so nothing in the address is ever run as a command).
#pragma once

#include <string>
#include <vector>

#include "platform/core/opener.h"

namespace platform {

class Log;

class XdgOpener : public UrlOpener {
  public:
    explicit XdgOpener(Log& log, std::string program = "xdg-open")
        : log_(log), program_(std::move(program)) {}
    ~XdgOpener() override;

    // Starts the opener and returns at once; a failure to start is logged.
    void open(const std::string& url) override;

    // Whether an address may be handed to the opener: http(s) or a store scheme, no spaces or
    // control characters, and never something the opener could take as one of its options.
    static bool acceptable(const std::string& url);

  private:
    void reap();

    Log& log_;
    std::string program_;
    std::vector<int> children_;
};

}  // namespace platform
