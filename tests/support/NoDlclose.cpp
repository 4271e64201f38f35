// Mesa unloads its driver at exit and LeakSanitizer then reports what the
// driver had allocated as leaks it cannot name. Keeping shared objects
// loaded until the process ends gives clean reports.
extern "C" int dlclose(void*) { return 0; }
