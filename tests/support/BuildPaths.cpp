// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BuildPaths.h"

#include <filesystem>

namespace velmora::test {

std::string besideTestProgram(const std::string& relative) {
    // The running program's folder is read once from /proc/self/exe and kept for later calls;
    // relative is joined and normalised, so "../x" steps up from it.
    static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (folder / relative).lexically_normal().string();
}

}  // namespace velmora::test
