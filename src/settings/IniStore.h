// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/IniDocument.h"

namespace velmora {

// A write that could not reach the settings file; what() is the text the user sees.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& fileName) : std::runtime_error("Unable to write to " + fileName) {}
};

// An INI file opened by its full path: read once when opened; changes are made in memory and
// written together by save(), so one exit writes the file once. The file is replaced in one
// rename and keeps its permissions, so a failed write leaves it as it was. A missing file, and
// a dangling link, read as empty and the first save creates it. A file that is there but could
// not be read (unreadable, not a regular file, past 1 MiB) also reads as empty, but save()
// never replaces it: its keys, which nobody has seen, would be lost.
class IniStore {
public:
    explicit IniStore(std::string fileName);

    // True when the file is there but could not be read.
    bool unreadable() const { return unreadable_; }

    std::string readString(std::string_view section, std::string_view key, const std::string& fallback) const;
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool readBoolean(std::string_view section, std::string_view key, bool fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBoolean(std::string_view section, std::string_view key, bool value);

    // Writes the changes made since the last save, unless the file was unreadable. Raises
    // SettingsWriteError when the file cannot be written; the changes stay in memory, so later
    // reads see them and the next save tries again.
    void save();

private:
    std::string fileName_;
    bool unreadable_ = false;
    IniDocument document_;
    bool pending_ = false;  // the file lacks a change made in memory
};

}  // namespace velmora
