/*
 * Forwards to POSIX and the steady clock, checking arguments first where a null would change what
 * a call means, and folding the results of mkdir and chdir into 0 or -1.
 */
#include "runtime/PortabilityShims.h"

#include <chrono>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

std::uint32_t GetTickCount() {
    using Clock = std::chrono::steady_clock;
    // Fixed during the first call and before the clock is read again below, so the difference is
    // never negative.
    static const Clock::time_point origin = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin);
    return static_cast<std::uint32_t>(elapsed.count());
}

bool IsIconic(void*) {
    return false;
}

int CreateDirectory(std::string path, void*) {
    // Parent folders are not made, and a folder that already exists counts as a failure.
    return mkdir(path.c_str(), 0755) == 0 ? 0 : -1;
}

char* GetCurrentDirectory(int size, char* buffer) {
    if (size <= 0 || !buffer) {
        return nullptr;
    }
    return getcwd(buffer, static_cast<std::size_t>(size));
}

int SetCurrentDirectory(const char* path) {
    return chdir(path) == 0 ? 0 : -1;
}

// A null path would open the program itself.
void* LoadLibrary(const char* path) {
    return path ? dlopen(path, RTLD_NOW) : nullptr;
}

int FreeLibrary(void* handle) {
    return dlclose(handle);
}

// A null handle would search every loaded library.
void* GetProcAddress(void* handle, const std::string& symbol) {
    return handle ? dlsym(handle, symbol.c_str()) : nullptr;
}
