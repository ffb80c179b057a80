// Another process that holds a named lock until it is killed: a child of the
// test, which reports through a pipe once the lock is its own.
#pragma once

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/named_lock.h"

namespace korvel::test {

class LockHolderProcess {
public:
    LockHolderProcess(const std::string& name, const std::string& folder)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
        child_ = fork();
        if (child_ < 0) throw std::runtime_error("fork");
        if (child_ == 0) {
            close(pipeEnds[0]);
            platform::NamedLock lock(name, folder);
            const char held = lock.Acquire(std::chrono::milliseconds(5000)) == platform::LockState::Held ? 'y' : 'n';
            if (write(pipeEnds[1], &held, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(pipeEnds[1]);
        char held = 'n';
        const bool reported = read(pipeEnds[0], &held, 1) == 1;
        close(pipeEnds[0]);
        if (!reported || held != 'y') throw std::runtime_error("the holder did not get the lock");
    }
    ~LockHolderProcess() { Kill(); }
    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    // Ends the holder without letting it release anything itself.
    void Kill()
    {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
};

}  // namespace korvel::test
