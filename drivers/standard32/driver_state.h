#pragma once
// The one display and back buffer of the loaded driver.
#include "display.h"
#include "screen_buffer.h"

extern CDisplay display;
extern CScreenBuffer screenBuffer;

inline CDisplay& Display() { return display; }
inline CScreenBuffer& Screen() { return screenBuffer; }

// Calls draw(canvas) with the back buffer when the clipping rectangle leaves anything to
// draw on: the rasteriser is never handed an empty clipping rectangle.
template <typename Draw>
void DrawOnScreen(Draw&& draw) {
  const Canvas& canvas = Screen().GetCanvas();
  if (canvas.left <= canvas.right && canvas.top <= canvas.bottom) draw(canvas);
}
