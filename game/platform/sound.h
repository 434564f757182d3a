// Sound effects (`dxsound1` with its wave list `DXWaveList1`): waves of a ".dxg" list played by
// name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class SoundPlayer {
  public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the sound output once; throws std::runtime_error with the reason.
    void init();
    bool initialised() const;
    // Replaces the waves with those of a ".dxg" list; throws std::runtime_error naming the file and
    // the problem, leaving the previous waves in place.
    void loadfromfile(const std::string& path);
    int count() const;
    bool empty() const { return count() == 0; }
    int find(std::string_view name) const; // case-insensitive; -1 when absent

    // Starts one more copy of the wave; copies already sounding go on. False when the name is
    // unknown or the output is not open.
    bool play(std::string_view name);
    // Stops every sounding copy of the wave.
    void stop(std::string_view name);
    // Copies of the wave sounding now.
    int playing(std::string_view name) const;
    // Copies of the wave started since the list was loaded.
    int started(std::string_view name) const;

  private:
    std::unique_ptr<struct SoundData> data_;
};
