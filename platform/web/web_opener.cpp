#include "platform/web/web_opener.h"

#include <emscripten.h>

#include "platform/core/log.h"

// clang-format off
EM_JS(int, bw_open_tab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") !== null ? 1 : 0;
});
// clang-format on

namespace platform {

void WebOpener::open(const std::string& url) {
    // Only web addresses: the page must not be sent to a script or a file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log_.error("Not opening '" + url + "': not a web address");
        return;
    }
    log_.info("Opening " + url + " in a new tab");
    // A browser that blocks new tabs opens none; "noopener" also gives no handle back.
    bw_open_tab(url.c_str());
}

}  // namespace platform
