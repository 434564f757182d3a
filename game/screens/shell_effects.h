// The running game's Effects: sounds through the sound player, messages through the queue.
#pragma once

#include "game/core/effects.h"

struct App;

class ShellEffects : public Effects {
  public:
    explicit ShellEffects(App& app) : app_(app) {}
    void playsound(const char* name) override;
    void stopsound(const char* name) override;
    void showmessage(int number) override;
    bool messageshown(int number) const override;

  private:
    App& app_;
};
