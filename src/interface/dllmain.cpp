// Entry point of aquaprop.dll. It returns success and does nothing else: the library's one set
// of engines is a global object (exports.cpp) that the C++ runtime constructs before this runs
// and destroys after it, at load and unload. Compiled on Windows only.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
