#pragma once
// The system resources named by "system.ini": shared by every game of the process.
#include "graphics/image_codec.h"

struct SystemResources {
  // FIXME: the system font and window style, once fonts and window styles exist.
  DecodedImage arrow;
  DecodedImage upArrow;
  DecodedImage downArrow;
  // The interpreter's heap cap, `ScriptHeapMegabytes` of "system.ini".
  int scriptHeapMegabytes = 1024;
};

// Reads "system.ini" in the current directory (the system folder) and loads what it names.
// Every failure ends the process through FatalError.
void LoadSystemResources(SystemResources& resources);
