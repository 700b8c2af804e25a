// Opening a web address in the system's browser or app store.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// Only records the addresses (headless runs, tests).
class RecordingOpener : public UrlOpener {
  public:
    void open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace platform
