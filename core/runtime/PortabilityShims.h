#pragma once

#include <cstdint>
#include <string>

// Free functions named after the desktop-platform calls the core's code was written against, each
// a thin wrapper of one POSIX call or of the steady clock.

// Milliseconds of the steady clock since the first call in the process (which gives 0); wraps
// after 2^32 ms, so callers subtract and compare ticks in unsigned 32-bit arithmetic.
std::uint32_t GetTickCount();
// No window is ever reported minimised.
bool IsIconic(void* window);
// Creates one folder with permissions 0755; 0, or -1 on failure. The attributes are ignored.
int CreateDirectory(std::string path, void* attributes);
// Writes the working folder into buffer and gives buffer; null when it does not fit or fails.
char* GetCurrentDirectory(int size, char* buffer);
// 0, or -1 on failure.
int SetCurrentDirectory(const char* path);
// Opens a shared library with all its symbols bound at once; null on failure.
void* LoadLibrary(const char* path);
// Closes a shared library opened with LoadLibrary; 0 on success.
int FreeLibrary(void* handle);
// The address of a symbol of an opened library; null when it has none.
void* GetProcAddress(void* handle, const std::string& symbol);
