// Recording the simulation's sounds and messages, with the game's message-queue rules.
#include "recordingeffects.h"

#include "shared/settings.h"

namespace {
constexpr int kLastTip = 7;
constexpr int kMessageLifetime = 5000; // ms
} // namespace

void RecordingEffects::playsound(const char* name) {
    if (config_.soundsenabled) sounds.emplace_back(name);
}

void RecordingEffects::stopsound(const char*) {}

void RecordingEffects::showmessage(int number) {
    // Numbers up to 7 count as tips. While tips are off they are dropped whole: no slot, no mark,
    // no sound.
    if (number <= kLastTip && !config_.showtips) return;
    if (queued_ >= kQueueSize) return;
    ages_[queued_++] = 0;
    // The mark outlives the message: ageing frees the slot, and only clear() unsets the mark.
    if (number >= 0 && number <= kMarks) shown_[number] = true;
    messages.push_back(number);
    playsound("aparemesaj");
}

bool RecordingEffects::messageshown(int number) const {
    return number >= 0 && number <= kMarks && shown_[number];
}

void RecordingEffects::agemessages(int elapsed) {
    int k = 0;
    while (k < queued_) {
        ages_[k] += elapsed;
        // A message aged exactly 5000 ms stays; at 5001 it leaves.
        if (ages_[k] > kMessageLifetime) {
            // Later ages move down one place, and k stays put because the next message now sits
            // there.
            for (int j = k; j + 1 < queued_; ++j)
                ages_[j] = ages_[j + 1];
            --queued_;
        } else {
            ++k;
        }
    }
}

void RecordingEffects::clear() {
    sounds.clear();
    messages.clear();
    queued_ = 0;
    shown_.fill(false);
}
