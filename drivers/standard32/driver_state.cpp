/*
 * Defines the display and back buffer that the entry points share.
 */
#include "driver_state.h"

CDisplay display;
CScreenBuffer screenBuffer;
