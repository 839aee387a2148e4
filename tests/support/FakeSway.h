// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

// sway's command socket as a test needs it: listens at `path`, takes each command sent in
// sway's IPC form and answers it as told (or, `silent`, never), and records the commands.
class FakeSway {
public:
    enum class Answer { Done, Refused, Silent };
    FakeSway(std::string path, Answer answer);
    ~FakeSway();
    FakeSway(const FakeSway&) = delete;
    FakeSway& operator=(const FakeSway&) = delete;

    const std::string& path() const { return path_; }
    // The first command received, waiting up to `ms` for one.
    std::optional<std::string> awaitCommand(int ms);
    std::vector<std::string> commands();

private:
    void serve();
    void answerClient(int client);

    std::string path_;
    Answer answer_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable received_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

}  // namespace velmora::test
