// Render through a recording video driver: the tiles of each layer with their images, the
// reflective pass, masks and scaled layers, the colour mask, renderers and the render script,
// and layers and tiles appended while the map runs.
#include <string>
#include <vector>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

// "tile@x,y" for every blit of a render (with "~" for a transparent image, "*" for a mask, "T"
// for a transformed blit), "rect" for a rectangle and the renderers' and render script's
// names where they ran.
class RenderTest : public MapEngineTest {
protected:
  std::vector<std::string> RenderOnce(const std::function<void()>& arrange = [] {}) {
    std::vector<std::string> drawn;
    for (const char* text : {"renderer 0", "renderer 1", "render"}) {
      scripts.On(text, [this, text](ScriptRun&) {
        marks.push_back({devices.calls.size(), text});
        return true;
      });
    }
    EXPECT_TRUE(RunUpdates([&](int) {
      arrange();
      devices.calls.clear();
      marks.clear();
      EXPECT_TRUE(engine.Render());
      drawn = Describe();
      engine.Exit();
    }));
    return drawn;
  }

  std::vector<std::string> Describe() const {
    std::vector<std::string> drawn;
    size_t mark = 0;
    for (size_t i = 0; i <= devices.calls.size(); ++i) {
      while (mark < marks.size() && marks[mark].first == i) drawn.push_back(marks[mark++].second);
      if (i == devices.calls.size()) break;
      const DrawCall& call = devices.calls[i];
      if (call.what == "rectangle") {
        drawn.push_back("rect");
        continue;
      }
      std::string text = std::to_string(call.tile);
      if (call.transparent) text += "~";
      if (call.what == "blitMask" || call.what == "transformMask") text += "*";
      if (call.what[0] == 't') text += "T";
      drawn.push_back(text + "@" + std::to_string(call.x) + "," + std::to_string(call.y));
    }
    return drawn;
  }

  std::vector<std::pair<size_t, std::string>> marks;
};

// The 4 x 3 layer of 4-pixel tiles fills the 16 x 12 screen; cell (x, y) holds (x + y) % 4.
const std::vector<std::string> kLayer0 = {"0@0,0", "1@4,0",  "2@8,0", "3@12,0", "1@0,4", "2@4,4",
                                          "3@8,4", "0@12,4", "2@0,8", "3@4,8",  "0@8,8", "1@12,8"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> Marked(const std::vector<std::string>& tiles, const char* mark) {
  std::vector<std::string> marked;
  for (const std::string& tile : tiles) {
    const size_t at = tile.find('@');
    marked.push_back(tile.substr(0, at) + mark + tile.substr(at));
  }
  return marked;
}

TEST_F(RenderTest, EveryCellOnTheScreenIsBlittedWithItsTilesImage) {
  EXPECT_EQ(RenderOnce(), kLayer0);
}

TEST_F(RenderTest, LayersMasksAndScalesPickTheDriversBlits) {
  const RGBA red = MakeRGBA(255, 0, 0, 255);
  const struct {
    const char* what;
    std::function<void(CMapEngine&)> arrange;
    std::vector<std::string> drawn;
  } cases[] = {
      {"a reflective layer draws its transparent images first",
       [](CMapEngine& e) { e.GetMap().layers[0].SetReflective(true); },
       Concat({Marked(kLayer0, "~"), kLayer0})},
      {"a masked layer blends with its mask",
       [red](CMapEngine& e) { e.GetRunState().GetLayerState(0).mask = red; }, Marked(kLayer0, "*")},
      {"a mask of alpha 0 draws nothing",
       [](CMapEngine& e) { e.GetRunState().GetLayerState(0).mask = MakeRGBA(9, 9, 9, 0); },
       {}},
      {"an invisible layer draws nothing",
       [](CMapEngine& e) { e.GetMap().layers[0].SetVisible(false); },
       {}},
      {"a scaled layer draws transformed, as many cells as the screen holds and two more",
       [](CMapEngine& e) {
         e.GetRunState().GetLayerState(0).scaleFactorX = 2.0;
         e.GetRunState().GetLayerState(0).scaleFactorY = 2.0;
       },
       {"0T@0,0", "1T@8,0", "2T@16,0", "3T@24,0", "1T@0,8", "2T@8,8", "3T@16,8", "0T@24,8",
        "2T@0,16", "3T@8,16", "0T@16,16", "1T@24,16"}},
      {"the colour mask goes over the layers, then the render script",
       [](CMapEngine& e) {
         e.SetColorMask(MakeRGBA(0, 0, 0, 128), 0);
         e.SetRenderScript("render");
       },
       Concat({kLayer0, {"rect", "render"}})},
      {"each renderer runs after its layer",
       [](CMapEngine& e) {
         e.GetMap().layers.push_back(e.GetMap().layers[0]);
         e.GetMap().layers[1].Resize(1, 1);
         e.SetLayerRenderer(0, "renderer 0");
         e.SetLayerRenderer(1, "renderer 1");
       },
       Concat({kLayer0, {"renderer 0", "0@0,0", "renderer 1"}})},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(RenderOnce([&] { test.arrange(engine); }), test.drawn);
    engine.SetRenderScript("");
  }
}

TEST_F(RenderTest, TilesAndLayersAppendedWhileTheMapRunsAreDrawn) {
  const int imagesBefore = 2 * 4;
  EXPECT_FALSE(engine.AppendTiles(1)) << "only while the engine runs";
  EXPECT_FALSE(engine.AppendLayer(1, 1, 0));
  const std::vector<std::string> drawn = RenderOnce([&] {
    EXPECT_EQ(devices.liveImages, imagesBefore);
    EXPECT_TRUE(engine.AppendTiles(2));
    EXPECT_EQ(engine.GetMap().tileset.GetNumTiles(), 6);
    for (const auto& size : {std::pair{0, 1}, {1, 0}, {4096, 1}, {1, 4096}}) {
      EXPECT_FALSE(engine.AppendLayer(size.first, size.second, 0));
    }
    EXPECT_FALSE(engine.AppendLayer(1, 1, -1));
    EXPECT_FALSE(engine.AppendLayer(1, 1, 6));
    EXPECT_TRUE(engine.AppendLayer(2, 1, 5));
    EXPECT_TRUE(engine.AppendLayer(4095, 1, 0));
    EXPECT_EQ(engine.GetMap().layers.size(), 3u);
    EXPECT_TRUE(engine.SetLayerRenderer(1, "renderer 1")) << "the new layer has a renderer slot";
  });
  EXPECT_EQ(devices.liveImages, 2 * 6);
  // The appended tiles are opaque black: their images show no tile colour (-1). Of the wide
  // layer, the columns on the screen and two more are drawn.
  EXPECT_EQ(drawn, Concat({kLayer0,
                           {"-1@0,0", "-1@4,0", "renderer 1"},
                           {"0@0,0", "0@4,0", "0@8,0", "0@12,0", "0@16,0", "0@20,0"}}));
}

// A renderer changes what is drawn after it: it shrinks the next layer, appends tiles and a
// layer, and gives tile 0 the picture of tile 3. The layers after it are drawn from the map
// as the renderer left it, the new tiles with images of their new pixels.
TEST_F(RenderTest, ARendererMayChangeTheLayersAndTilesDrawnAfterIt) {
  files.maps["test.rmp"] = [] { return MakeMap(2, 4, 3, 4); };
  scripts.On("changer", [this](ScriptRun&) {
    marks.push_back({devices.calls.size(), "changer"});
    MapData& map = engine.GetMap();
    EXPECT_TRUE(engine.AppendTiles(2));
    Tile& appended = map.tileset.GetTile(4);
    std::fill(appended.GetPixels(), appended.GetPixels() + 16, TileColor(4));
    EXPECT_FALSE(engine.GetTileImages().Remake(map.tileset, 4)) << "it has no images yet";
    Tile& first = map.tileset.GetTile(0);
    std::fill(first.GetPixels(), first.GetPixels() + 16, TileColor(3));
    EXPECT_TRUE(engine.GetTileImages().Remake(map.tileset, 0));
    map.layers[1].Resize(2, 1);
    map.layers[1].SetTile(0, 0, 4);
    map.layers[1].SetTile(1, 0, 0);
    EXPECT_TRUE(engine.AppendLayer(1, 1, 5));
    return true;
  });
  const std::vector<std::string> drawn =
      RenderOnce([&] { EXPECT_TRUE(engine.SetLayerRenderer(0, "changer")); });
  EXPECT_EQ(drawn, Concat({kLayer0, {"changer", "4@0,0", "3@4,0", "-1@0,0"}}));
  EXPECT_EQ(devices.liveImages, 2 * 6);
}

// A tile whose every alpha is 0 would change no pixel: the engine does not blit it, not even
// masked, until it is given pixels that show.
TEST_F(RenderTest, TilesThatShowNothingAreNotBlitted) {
  // Gives tile 1 its colour with alpha 0, in all its pixels or all but the first (alpha 1).
  const auto clear = [this](bool firstShows = false) {
    MapData& map = engine.GetMap();
    RGBA* pixels = map.tileset.GetTile(1).GetPixels();
    RGBA color = TileColor(1);
    color.alpha = 0;
    std::fill(pixels, pixels + 16, color);
    if (firstShows) pixels[0].alpha = 1;
    EXPECT_TRUE(engine.GetTileImages().Remake(map.tileset, 1));
  };
  const std::vector<std::string> without = {"0@0,0", "2@8,0", "3@12,0", "2@4,4", "3@8,4",
                                            "0@12,4", "2@0,8", "3@4,8",  "0@8,8"};
  EXPECT_EQ(RenderOnce([&] { clear(); }), without);
  EXPECT_EQ(RenderOnce([&] {
              clear();
              engine.GetRunState().GetLayerState(0).mask = MakeRGBA(255, 0, 0, 128);
            }),
            Marked(without, "*"));
  EXPECT_EQ(RenderOnce([&] { clear(true); }), kLayer0);
}

TEST_F(RenderTest, AnimatedTilesShowTheirNextTileAfterTheirDelay) {
  files.maps["test.rmp"] = [] {
    MapData map = MakeMap(1, 1, 1, 2);
    map.tileset.GetTile(0).SetAnimated(true);
    map.tileset.GetTile(0).SetNextTile(1);
    map.tileset.GetTile(0).SetDelay(1);
    map.tileset.GetTile(1).SetNextTile(0);
    return map;
  };
  std::vector<std::string> shown;
  ASSERT_TRUE(RunUpdates([&](int n) {
    devices.calls.clear();
    marks.clear();
    EXPECT_TRUE(engine.Render());
    shown.push_back(Describe().at(0));
    if (n == 5) engine.Exit();
  }));
  // Tile 0 shows for its delay + 1 updates, then tile 1 for its delay (0) + 1, and again.
  EXPECT_EQ(shown, (std::vector<std::string>{"0@0,0", "1@0,0", "0@0,0", "0@0,0", "1@0,0"}));
}

TEST_F(RenderTest, ASmallMapIsDrawnFromTheTopLeftCornerWhereverTheCameraIs) {
  files.maps["test.rmp"] = [] { return MakeMap(1, 2, 1, 4); };
  const std::vector<std::string> drawn = RenderOnce([&] {
    engine.GetCamera().x = 100;
    engine.GetCamera().y = -40;
  });
  EXPECT_EQ(drawn, (std::vector<std::string>{"0@0,0", "1@4,0"}));
}

}  // namespace
}  // namespace map_engine_test
