#pragma once

// The process's resident set in kilobytes, from /proc/self/statm; 0 where it cannot be read.

#include <cstdio>
#include <unistd.h>

namespace bench {

inline long ResidentKilobytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}
