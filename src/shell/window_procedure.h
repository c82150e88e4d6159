#pragma once
// The window procedure: SDL events become input notifications and the engine's function
// keys (F10 full screen, F11 frame-rate display, F12 capture, Alt+F4 and the close request
// end the process). Installing it makes it the message pump's event handler and close-request
// test, with input playback queueing its due events before each pump.
void InstallWindowProcedure();
