// The background music of maps: what each music name loads, its messages, and what changes
// when maps change and the engine starts again.
#include <string>
#include <vector>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

std::function<MapData()> MapWithMusic(const std::string& music) {
  return [music] {
    MapData map = MakeMap();
    map.music = music;
    return map;
  };
}

TEST_F(MapEngineTest, EachMusicNameLoadsItsKindOfFile) {
  const struct {
    const char* music;
    std::vector<std::string> calls;
    const char* playing;  // "sound", "midi" or ""
    const char* error;    // "" when the map opens
  } cases[] = {
      {"", {}, "", ""},
      {"song.ogg", {"LoadSound song.ogg streaming"}, "sound", ""},
      {"song.mid", {"LoadMidi song.mid"}, "midi", ""},
      {"song.midi", {"LoadMidi song.midi"}, "midi", ""},
      {"song.rmi", {"LoadMidi song.rmi"}, "midi", ""},
      {"SONG.MID", {"LoadSound SONG.MID streaming"}, "sound", ""},
      {"list.m3u", {"ReadPlaylist list.m3u", "LoadSound first.ogg whole"}, "sound", ""},
      {"midi.m3u", {"ReadPlaylist midi.m3u", "LoadMidi song.mid"}, "midi", ""},
      {"empty.m3u", {"ReadPlaylist empty.m3u"}, "", ""},
      {"lost.m3u", {"ReadPlaylist lost.m3u", "LoadSound gone.ogg whole"}, "", ""},
      {"LIST.M3U",
       {"LoadSound LIST.M3U streaming"},
       "",
       "Could not load background music 'LIST.M3U'"},
      {"missing.m3u", {"ReadPlaylist missing.m3u"}, "", "Could not load playlist 'missing.m3u'"},
      {"gone.ogg",
       {"LoadSound gone.ogg streaming"},
       "",
       "Could not load background music 'gone.ogg'"},
      {"gone.mid", {"LoadMidi gone.mid"}, "", "Could not load background music 'gone.mid'"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.music);
    MapEngineRig rig;
    rig.sounds.files = {"song.ogg", "song.mid", "song.midi", "song.rmi", "SONG.MID", "first.ogg"};
    rig.sounds.playlists.files["list.m3u"] = "#EXTM3U\r\nfirst.ogg\r\nsecond.ogg";
    rig.sounds.playlists.files["midi.m3u"] = "song.mid\n";
    rig.sounds.playlists.files["empty.m3u"] = "# nothing\n";
    rig.sounds.playlists.files["lost.m3u"] = "gone.ogg\n";
    rig.files.maps["test.rmp"] = MapWithMusic(test.music);
    std::string playing = "none";
    const bool opened = rig.RunUpdates([&](int) {
      const BackgroundMusic& music = rig.engine.GetMusic();
      const ISoundStream* sound = music.GetSound().get();
      const ISoundStream* midi = music.GetMidi().get();
      playing = sound ? "sound" : midi ? "midi" : "";
      if (const ISoundStream* stream = sound ? sound : midi) {
        EXPECT_TRUE(stream->IsPlaying() && stream->IsRepeating());
      }
      EXPECT_EQ(music.GetName(), test.music);
      rig.engine.Exit();
    });
    EXPECT_EQ(rig.sounds.calls, test.calls);
    if (*test.error) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(rig.engine.GetErrorText(), test.error);
      EXPECT_EQ(rig.engine.GetMusic().GetName(), "");
    } else {
      EXPECT_TRUE(opened);
      EXPECT_EQ(playing, test.playing);
    }
  }
}

// A map with the same music keeps it playing; a map without music keeps what plays but
// forgets its name, so the next map with that music starts it again.
TEST_F(MapEngineTest, ChangingMapsKeepsOrReplacesTheMusic) {
  sounds.files = {"a.ogg", "b.ogg"};
  files.maps["a.rmp"] = MapWithMusic("a.ogg");
  files.maps["a2.rmp"] = MapWithMusic("a.ogg");
  files.maps["quiet.rmp"] = MapWithMusic("");
  files.maps["b.rmp"] = MapWithMusic("b.ogg");
  const struct {
    const char* map;
    std::vector<std::string> calls;  // made by opening it
    bool sameStream;                 // the stream that played before still plays
  } steps[] = {
      {"a2.rmp", {}, true},
      {"quiet.rmp", {}, true},
      {"a.rmp", {"LoadSound a.ogg streaming"}, false},
      {"b.rmp", {"LoadSound b.ogg streaming"}, false},
  };
  ASSERT_TRUE(RunUpdates(
      [&](int n) {
        const size_t step = size_t(n) - 1;
        if (step == std::size(steps)) {
          engine.Exit();
          return;
        }
        sounds.calls.clear();
        const std::shared_ptr<IOutputStream> before = engine.GetMusic().GetSound();
        ASSERT_TRUE(engine.ChangeMap(steps[step].map));
        SCOPED_TRACE(steps[step].map);
        EXPECT_EQ(sounds.calls, steps[step].calls);
        EXPECT_EQ(engine.GetMusic().GetSound() == before, steps[step].sameStream);
        EXPECT_TRUE(engine.GetMusic().GetSound()->IsPlaying());
      },
      60, "a.rmp"));
}

// The second run of a map engine on a map with the same music starts the music again: the
// start of the engine empties the slots and forgets the name.
TEST_F(MapEngineTest, StartingTheEngineAgainStartsTheSameMusicAgain) {
  sounds.files = {"a.ogg"};
  files.maps["a.rmp"] = MapWithMusic("a.ogg");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    sounds.calls.clear();
    bool playing = false;
    ASSERT_TRUE(RunUpdates(
        [&](int) {
          const auto& sound = engine.GetMusic().GetSound();
          playing = sound && sound->IsPlaying();
          engine.Exit();
        },
        60, "a.rmp"));
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"LoadSound a.ogg streaming"});
    EXPECT_TRUE(playing);
  }
}

}  // namespace
}  // namespace map_engine_test
