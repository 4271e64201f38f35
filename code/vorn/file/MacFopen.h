#pragma once

#include <cstdio>

// Opens `path` as fopen does. A read that fails is tried again under the
// resource folder (backslashes made '/', leading dots dropped); writes never
// fall back.
FILE* Mac_fopen(const char* path, const char* mode);
