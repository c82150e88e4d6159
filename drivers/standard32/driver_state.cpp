#include "driver_state.h"

CDisplay& Display() {
  static CDisplay display;
  return display;
}

CScreenBuffer& Screen() {
  static CScreenBuffer screen;
  return screen;
}
