// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

// Each closed one gets /dev/null opened the other way round (input for writing, output for
// reading): its number is taken, and every use still fails as on a closed descriptor, so a
// command writing to a closed standard output still reports that nothing arrived.
void openClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Descriptors are handed out lowest first, so the closed one is the one opened here.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

}  // namespace velmora
