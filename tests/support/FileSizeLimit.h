// Runs a piece of a test with the files this process writes limited in size, so that a write
// fails partway whoever the test runs as (root ignores permissions, not this limit).
#pragma once

#ifndef _WIN32

#include <csignal>

#include <sys/resource.h>

template <class Action> void WithFilesLimitedTo(rlim_t bytes, Action action)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the test
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    action();
    setrlimit(RLIMIT_FSIZE, &saved);
}

#endif
