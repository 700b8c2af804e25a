// The store's address opens in a new tab of the browser.
#pragma once

#include "platform/core/opener.h"

namespace platform {

class Log;

class WebOpener : public UrlOpener {
  public:
    explicit WebOpener(Log& log) : log_(log) {}
    void open(const std::string& url) override;

  private:
    Log& log_;
};

}  // namespace platform
