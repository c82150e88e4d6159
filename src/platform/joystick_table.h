#pragma once
// The joystick table behind the joystick functions of input.h: the joysticks found when
// input starts, polled at every input update.
#include <cstdint>

// Empties the table, then appends every joystick whose position and capabilities can be read.
void OpenJoysticks();
// Stores the axes and buttons of every joystick that can be polled; the others keep theirs.
void PollJoysticks();

// Maps a reported position within the device's range to -1.0 .. 1.0. The differences are
// taken as unsigned 32-bit numbers; an empty range reads 0.
float ScaleJoystickAxis(uint32_t position, uint32_t minimum, uint32_t maximum);
