#pragma once

// The name of a device error code, or the code in lower-case hexadecimal.
const char* DXGetErrorString8(long code);

// Sets the current OpenGL colour from 0xAABBGGRR.
void SetWin32Color(unsigned long colour);
