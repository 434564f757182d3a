// Turns the platform's window, keyboard, mouse and controller events into the game's input events.
#pragma once

#include <memory>

#include "game/platform/input_events.h"

class Display;

class EventPump {
  public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // The next event, false when none is waiting. Mouse positions are mapped through display
    // when there is one.
    bool poll(InputEvent& event, const Display* display);
    // Game controllers plugged in (also those present at start).
    int controllers() const;

  private:
    std::unique_ptr<struct EventPumpData> data_;
};
