// Effects that record what the simulation asks for: every sound and every queued message.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/effects.h"

struct Configuration;

class RecordingEffects : public Effects {
  public:
    // Follows the configuration's tips and sounds switches as the game does.
    explicit RecordingEffects(const Configuration& config) : config_(config) {}

    void playsound(const char* name) override;
    void stopsound(const char* name) override;
    // As the game's queue: tips only while tips are on, at most ten messages on screen, each
    // queued one marked shown and announced by the sound "aparemesaj".
    void showmessage(int number) override;
    bool messageshown(int number) const override;

    // The frame handler's ageing of the queue: a message leaves after 5000 ms.
    void agemessages(int elapsed);
    void clear();

    std::vector<std::string> sounds; // every sound played, in order
    std::vector<int> messages;       // every message queued, in order

  private:
    static constexpr int kQueueSize = 10;
    static constexpr int kMarks = 100;
    const Configuration& config_;
    std::array<int, kQueueSize> ages_{};
    int queued_ = 0;
    std::array<bool, kMarks + 1> shown_{};
};
