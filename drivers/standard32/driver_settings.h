#pragma once
// The driver's own settings, kept in "standard32.ini" beside the library.

struct DriverSettings {
  int scale = 0;  // the window's whole scale factor; 0 chooses the largest that fits
  bool linearFilter = false;
  bool fullScreen = false;  // at the first start of a mode
};

// Reads the settings file; a missing file gives the defaults and is written with them.
DriverSettings LoadDriverSettings();
