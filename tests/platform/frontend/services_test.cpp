// The front end's services: the store opener and the sound output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/frontend/sdl_audio.h"
#include "platform/frontend/xdg_opener.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

namespace {

// Waits for a file that a child process writes (the child's own pace, not a timing test).
bool wait_for(const std::filesystem::path& p) {
    // Polls for up to 500 x 10 ms, about 5 s, and returns false if the file never appears.
    for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A shell creates the file of a redirection before the command fills it, so the file can exist
    // while still empty. The extra 20 ms leave time for the text to land.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(p);
}

// A mono 16-bit WAV of `seconds` of silence.
void write_wav(const std::filesystem::path& p, double seconds) {
    // Two bytes a sample: 5 seconds give 110250 samples and 220500 bytes.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds),
                        bytes = samples * 2;
    std::ofstream f(p, std::ios::binary);
    // The numbers go out in the machine's own byte order, which is what WAV wants on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    f << "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a frame,
    // 16 bits a sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(bytes);
    std::string zeros(bytes, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace

TEST(XdgOpener, HandsTheAddressOverAsOneArgumentWithNoShell) {
    TempDir dir;
    const auto fake = dir.path() / "fake-open";
    // The script writes its argument count, a bar and its first argument to "got" in its own
    // folder, so a split address would show as a count other than 1.
    dir.write("fake-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\n");
    ::chmod(fake.c_str(), 0755);
    Log log;
    log.capture(true);
    XdgOpener opener(log, fake.string());
    // ${IFS} stands for a space in a shell, so the address holds none itself and still passes the
    // check that refuses spaces.
    const std::string url =
        "https://play.example/store?id=a&x=$(touch${IFS}pwned);touch${IFS}pwned2";
    opener.open(url);
    ASSERT_TRUE(wait_for(dir.path() / "got")) << log.lines().size();
    EXPECT_EQ(dir.read("got"), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_TRUE(log.contains("Opening https://play.example/store"));
}

TEST(XdgOpener, RefusesWhatIsNotAWebOrStoreAddressAndReportsAMissingOpener) {
    // A leading dash could be read as an option by the opener program, so such text must never
    // reach it.
    for (const char* bad :
         {"", "-h", "--help", "file:///etc/passwd", "https://a b", "https://a\nb", "javascript:x"})
        EXPECT_FALSE(XdgOpener::acceptable(bad)) << bad;
    for (const char* good : {"https://play.google.com/store/apps/details?id=x",
                             "http://example.com", "market://details?id=x"})
        EXPECT_TRUE(XdgOpener::acceptable(good)) << good;

    Log log;
    log.capture(true);
    // This program exists, so the refusal can only come from the address.
    XdgOpener refused(log, "/bin/true");
    refused.open("-h");
    EXPECT_TRUE(log.contains("Not opening '-h'"));
    // Here the address is acceptable, so the call gets as far as starting the program, and the
    // failure is in the log once open returns.
    XdgOpener missing(log, "bonewild-no-such-opener");
    missing.open("https://example.com");
    EXPECT_TRUE(log.contains("Cannot start bonewild-no-such-opener"));
}

TEST(SdlAudio, WithoutAnAudioDeviceSaysSoOnceAndStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "bonewild-no-such-driver", 1);
    Log log;
    log.capture(true);
    {
        // The folder does not exist either, yet without a device that adds no line of its own.
        SdlAudio audio(log, "/nonexistent");
        EXPECT_FALSE(audio.available());
        audio.play("Sound_Click_1");
        audio.play("Sound_Click_1");
        EXPECT_FALSE(audio.is_playing("Sound_Click_1"));
        audio.stop("Sound_Click_1");
        audio.set_paused(true);
    }
    EXPECT_EQ(log.count("runs silent"), 1u);
    // Counted after the block, so a line logged by the destructor would fail this too.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdlAudio, GivesEachSoundItsOwnChannelAndLogsAMissingFileOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    // Five seconds outlast the checks below, so a sound that is not playing was stopped and did
    // not just run out.
    write_wav(dir.path() / "sounds" / "Sound_Click_1.wav", 5);
    write_wav(dir.path() / "sounds" / "Sound_Coin.wav", 5);
    Log log;
    log.capture(true);
    SdlAudio audio(log, dir.path());
    if (!audio.available()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    audio.play("Sound_Click_1");
    audio.play("Sound_Coin");
    EXPECT_TRUE(audio.is_playing("Sound_Click_1"));
    EXPECT_TRUE(audio.is_playing("Sound_Coin"));
    audio.play("Sound_Click_1");  // starts again on its own channel; the coin plays on
    EXPECT_TRUE(audio.is_playing("Sound_Coin"));
    audio.stop("Sound_Click_1");
    EXPECT_FALSE(audio.is_playing("Sound_Click_1"));
    EXPECT_TRUE(audio.is_playing("Sound_Coin"));

    // Asked for twice, but the count below allows a single line.
    audio.play("Sound_Nothing");
    audio.play("Sound_Nothing");
    audio.play("../secret");
    // A pipe in a sound's place would never end its read: it is a missing sound.
    ASSERT_EQ(::mkfifo((dir.path() / "sounds" / "Sound_Pipe.wav").c_str(), 0600), 0);
    // Opening a pipe that has no writer blocks, so the file's type has to be checked before it is
    // opened.
    audio.play("Sound_Pipe");
    EXPECT_TRUE(log.contains("Sound_Pipe.wav cannot be loaded: is not a regular file"));
    EXPECT_EQ(log.count("Sound_Nothing.wav cannot be loaded"), 1u);
    EXPECT_TRUE(log.contains("Sound '../secret' cannot be loaded"));
    EXPECT_FALSE(audio.is_playing("Sound_Nothing"));
}
