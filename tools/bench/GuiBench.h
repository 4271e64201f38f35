#pragma once

// The GUI scene of the drawing benchmark: a 1024x768 screen of 200 widgets
// read from a GUI script, updated and drawn as a game frame would, first on
// a device that only records (the CPU cost of the toolkit alone), then on
// the OpenGL device. Prints its figures.
void runGuiBench();
