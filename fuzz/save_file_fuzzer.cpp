// Arbitrary bytes as the save file: loading never crashes or misbehaves, and whatever was
// read is saved and read back exactly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "globals/global_data.h"
#include "globals/user_data_json.h"
#include "platform/core/log.h"
#include "platform/core/storage.h"

namespace {

// One data directory for the whole run, in memory when the machine has /dev/shm.
const std::filesystem::path& data_dir() {
    // The lambda runs on the first call only, so every input shares one directory and finds the
    // files an earlier input left there.
    static const std::filesystem::path dir = [] {
        std::string base = std::filesystem::exists("/dev/shm")
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string tmpl = base + "/bonewild-fuzz-XXXXXX";
        // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds
        // the real path.
        if (!::mkdtemp(tmpl.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(data_dir()); });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

// Aborts instead of returning, because the fuzzing engine records an input as failing when the
// process dies on it.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "save file fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    platform::Log log;
    log.capture(true);  // quiet
    platform::Storage storage(data_dir(), log);
    std::filesystem::remove(storage.path_of(bonewild::GlobalData::kCorruptFileName));
    check(storage.write_atomic(bonewild::GlobalData::kFileName, text), "could not write the input");

    bonewild::GlobalData first(storage, log);
    first.load();
    // Read before the log is cleared below. The test that follows works both ways: with the
    // message the file must be gone, without it the file must still be there.
    const bool was_corrupt = log.contains("Corrupted data");
    check(was_corrupt == !storage.exists(bonewild::GlobalData::kFileName),
          "an unreadable file was not moved aside");
    check(first.save(), "save failed");
    const std::string saved = *storage.read(bonewild::GlobalData::kFileName);

    bonewild::GlobalData second(storage, log);
    // Both loads write to one log, so the first load's lines must go, or a corrupt input would
    // fail the empty-log test.
    log.clear();
    second.load();
    check(log.lines().empty(), "a saved file did not read back cleanly");
    check(second.userData == first.userData, "the record changed through save and load");
    // Compares the text byte for byte too, which equal records alone would not prove.
    check(bonewild::encode_user_data(second.userData) == saved, "saving again gave other text");
    return 0;
}
