// Starting and ending the platform's subsystems, the clock, message boxes and screenshots.
#pragma once

#include <cstdint>
#include <string>

class Surface;

class PlatformSystem {
  public:
    // headless: no window system and no sound device (dummy drivers), for tests and tools.
    explicit PlatformSystem(bool headless);
    ~PlatformSystem();
    PlatformSystem(const PlatformSystem&) = delete;
    PlatformSystem& operator=(const PlatformSystem&) = delete;

    bool headless() const { return headless_; }

  private:
    bool headless_;
};

// Milliseconds since the platform started.
uint64_t platformticks();
// Sleeps for about ms milliseconds.
void platformdelay(uint32_t ms);
// Sleeps until an event is waiting or about ms milliseconds have passed.
void platformwaitevent(uint32_t ms);
// The directory of the program file with its trailing separator; "./" when unknown.
std::string executabledir();
// Writes the text to standard error and, when a window system is there, shows it in an error
// box with one "Cancel" button.
void showerrorbox(const std::string& caption, const std::string& text);
// Saves the surface as "quillnestNNN.png" (first free number) in dir; returns the file's path.
// Throws std::runtime_error naming the file and the problem.
std::string savescreenshot(const Surface& surface, const std::string& dir);
