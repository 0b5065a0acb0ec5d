#pragma once

#include "kiv/unidevice/SDLJoystickDevice.h"

#include <dirent.h>

#include <fstream>
#include <string>

namespace kiv::unidevice::test {

// The number of joystick reader threads the process runs now, read from the kernel's task list;
// threads of the test's own runtime are not counted.
inline int readerThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string name;
        std::getline(std::ifstream(std::string("/proc/self/task/") + entry->d_name + "/comm"), name);
        if (name == SDLJoystickDevice::readerThreadName)
            ++count;
    }
    closedir(tasks);
    return count;
}

} // namespace kiv::unidevice::test
