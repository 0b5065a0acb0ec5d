#pragma once

#include <dirent.h>

namespace kiv::unidevice::test {

// The number of threads the process runs now, read from the kernel's task list.
inline int threadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

} // namespace kiv::unidevice::test
