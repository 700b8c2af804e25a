// Numbers as the interface shows them, for scripted dumps: a label's whole number and a bar's
// value.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Label;
}

namespace bonewild {

// The whole number a label's text ends with ("Lv. 7" is 7, "123" is 123); the text itself when
// it ends with none.
nlohmann::json shown_number(const platform::Label& label);
// A bar's value as a whole number when it is one, else as it is.
nlohmann::json bar_number(double v);

}  // namespace bonewild
