#pragma once
// The image services of a run: the system images and the game's image files. The Image and
// Surface bindings reach them through the run context; CGameEngine implements them.
#include <memory>
#include <string>

#include "graphics/video_image.h"

class CSurface;

class IImageServices {
public:
  virtual ~IImageServices() = default;
  // The system arrows, owned by the engine for the whole run.
  virtual VideoImage GetSystemArrow() = 0;
  virtual VideoImage GetSystemUpArrow() = 0;
  virtual VideoImage GetSystemDownArrow() = 0;
  // An image file of the game's images folder, owned by the caller; null when it fails.
  virtual VideoImage LoadImage(const std::string& name) = 0;
  virtual void DestroyImage(VideoImage image) = 0;
  virtual std::unique_ptr<CSurface> LoadSurface(const std::string& name) = 0;
  // Writes `surface` to an image file of the game's images folder (PNG or JPEG by the name's
  // extension), making the images folder in the game's working folder when it is missing;
  // false when the name leads out of the game or the file cannot be written.
  virtual bool SaveSurface(const CSurface& surface, const std::string& name) = 0;
};
