#pragma once
// Declares every entry point of the driver with C linkage and default visibility; the rest of
// the library is hidden. Defining an entry point with another signature than the interface's
// does not compile, because a C function cannot be overloaded.
#include "graphics/video_driver_api.h"

#define STANDARD32_DECLARE_EXPORT(name, result, parameters) \
  __attribute__((visibility("default"))) result name parameters;
extern "C" {
VARDEL_DRIVER_ENTRY_POINTS(STANDARD32_DECLARE_EXPORT)
VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(STANDARD32_DECLARE_EXPORT)
}
#undef STANDARD32_DECLARE_EXPORT
