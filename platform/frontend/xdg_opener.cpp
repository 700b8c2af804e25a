/*
 * Hands an accepted address to a child process and keeps its pid, so that later calls and the
 * destructor can collect it once it has exited.
 */
#include "platform/frontend/xdg_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

XdgOpener::~XdgOpener() {
    reap();
}

bool XdgOpener::acceptable(const std::string& url) {
    static constexpr const char* kSchemes[] = {"https://", "http://", "market://"};
    const bool scheme = std::any_of(std::begin(kSchemes), std::end(kSchemes),
                                    [&](const char* s) { return url.rfind(s, 0) == 0; });
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return scheme && clean && url.size() < 2048;
}

void XdgOpener::reap() {
    // The opener hands the address on and exits; collect those that have, so none lingers.
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // 0 means the child still runs and its pid stays; an exited child or an error drops it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

void XdgOpener::open(const std::string& url) {
    reap();
    if (!acceptable(url)) {
        log_.error("Not opening '" + url + "': not a web or store address");
        return;
    }
    std::string prog = program_, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_.error("Cannot start " + program_ + " to open " + url + ": " + std::strerror(err));
        return;
    }
    children_.push_back(static_cast<int>(pid));
    log_.info("Opening " + url);
}

}  // namespace platform
