// Finds the elements a behaviour class drives, by path, in the elements its layout built, and
// names every one that is missing or of the wrong kind, so that a layout that no longer fits
// its code is reported at start-up instead of crashing later.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/timer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress_bar.h"

namespace platform {

template <class T>
constexpr const char* element_kind_name() {
    if constexpr (std::is_same_v<T, Popup>)
        return "popup";
    else if constexpr (std::is_same_v<T, Button>)
        return "button";
    else if constexpr (std::is_same_v<T, Label>)
        return "label";
    else if constexpr (std::is_same_v<T, Picture>)
        return "picture";
    else if constexpr (std::is_same_v<T, ProgressBar>)
        return "progress bar";
    else if constexpr (std::is_same_v<T, Timer>)
        return "timer";
    else if constexpr (std::is_same_v<T, Control>)
        return "control";
    else
        return "element";
}

class UiBinder {
  public:
    explicit UiBinder(Node& root) : root_(root) {}

    // The element at `path` below the root, or null (and noted) when there is none of kind T.
    template <class T>
    T* get(std::string_view path) {
        T* found = root_.find_as<T>(path);
        if (!found)
            missing_.push_back(std::string(element_kind_name<T>()) + " " + std::string(path));
        return found;
    }

    // Takes what a binder of a part below the root found missing, its paths under `prefix`.
    void merge(const UiBinder& inner, std::string_view prefix) {
        for (const auto& m : inner.missing_) {
            const auto space = m.find(' ');
            missing_.push_back(m.substr(0, space + 1) + std::string(prefix) + m.substr(space + 1));
        }
    }

    bool ok() const { return missing_.empty(); }
    // "no popup ConfirmPopup, no label ConfirmPopup/Desc".
    std::string problem() const {
        std::string out;
        for (const auto& m : missing_) out += (out.empty() ? "no " : ", no ") + m;
        return out;
    }

  private:
    Node& root_;
    std::vector<std::string> missing_;
};

}  // namespace platform
