// The front end's music: a track loops, a new one waits for the old one to fade out, the
// window's stand-still and the game's pause both hold it, and a track that cannot be loaded
// is said once and stays silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/frontend/sdl_audio.h"

using platform::Log;
using platform::SdlAudio;

namespace {

TEST(SdlMusic, ATrackLoopsTheNextWaitsForItsFadeAndEitherPauseHoldsIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    log.capture(true);
    SdlAudio audio(log, BONEWILD_ASSET_DIR);
    if (!audio.available()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    audio.play_music("Music_Home");
    EXPECT_EQ(audio.music(), "Music_Home");
    audio.play_music("Music_Home");  // the same track goes on undisturbed
    EXPECT_EQ(audio.music(), "Music_Home");
    audio.play_music("Music_Grass");
    EXPECT_EQ(audio.music(), "") << "the home track fades out first";

    audio.pause_music(true);
    EXPECT_TRUE(audio.music_held());
    audio.set_paused(true);
    audio.pause_music(false);
    EXPECT_TRUE(audio.music_held()) << "the window still stands still";
    audio.set_paused(false);
    EXPECT_FALSE(audio.music_held());
    audio.set_volumes(0.5, 1.0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SdlMusic, ATrackThatCannotBeLoadedIsSaidOnceAndStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    log.capture(true);
    SdlAudio audio(log, BONEWILD_ASSET_DIR);
    if (!audio.available()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    for (int i = 0; i < 3; ++i) {
        audio.play_music("Music_Nothing");
        audio.advance(1);
        audio.play_music("../sounds/Sound_Coin");
        audio.advance(1);
    }
    EXPECT_EQ(audio.music(), "");
    EXPECT_EQ(log.count("Music_Nothing.wav cannot be loaded"), 1u);
    EXPECT_EQ(log.count("Music '../sounds/Sound_Coin' cannot be loaded"), 1u);
}

TEST(SdlMusic, WithoutAnAudioDeviceTheMusicIsSilentToo) {
    ::setenv("SDL_AUDIODRIVER", "bonewild-no-such-driver", 1);
    Log log;
    log.capture(true);
    SdlAudio audio(log, BONEWILD_ASSET_DIR);
    audio.play_music("Music_Home");
    audio.pause_music(true);
    audio.set_volumes(0.2, 0.2);
    audio.advance(1);
    EXPECT_EQ(audio.music(), "");
    EXPECT_FALSE(audio.music_held());
    EXPECT_EQ(log.lines().size(), 1u) << "only the missing device is said";
}

}  // namespace
