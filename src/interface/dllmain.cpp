// Entry point of aquaprop.dll. It returns success and does nothing else. The library's one set
// of engines is a global object (exports.cpp): it exists before this runs at load, and the C++
// runtime destroys it after the detach call at unload. Compiled on Windows only.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
