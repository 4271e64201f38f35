#pragma once

// The GUI scene of the drawing benchmark: a 1024x768 screen of 200 widgets
// read from a GUI script, updated and drawn as a game frame would, first on
// a device that only records (the CPU cost of the toolkit alone), then on
// the OpenGL device. Prints its figures.
void runGuiBench();

// Editing and list figures on the same recording device: a paste of
// pasteChars characters through control with v into an edit box (with a
// MaxLength above it) and into a memo, rows rows added to a list box
// unsorted and sorted, and a static text of one 2 000 000-letter word laid
// out and drawn once, with the glyphs it sends. Prints its figures.
void runGuiEditBench(int pasteChars, int rows);
