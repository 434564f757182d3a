// The music player `mediap`: one song file at a time, an end notification on the main loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

constexpr int kFadeOutMs = 300;

class MusicPlayer {
  public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens a song file (OGG, WAV...); throws std::runtime_error naming the file and the problem.
    void open(const std::string& path);
    // Plays the open song from its start; at its end the event pump reports MusicEnded.
    // Throws std::runtime_error when nothing is open or the output refuses.
    void play();
    void stop();
    // Closes the song; one that is sounding first fades out over kFadeOutMs (the call waits).
    void close();
    bool isopen() const;
    bool playing() const;
    int32_t plays() const;       // successful plays since the program started
    uint32_t generation() const; // of the latest play; an end event carries it
    // True when a MusicEnded event of that generation says the song now open played to its end
    // (not stopped, not replaced).
    bool completed(uint32_t generation) const;

  private:
    std::unique_ptr<struct MusicData> data_;
};

// The event type the end-of-song notification is posted with (registered on first use).
uint32_t musicendedeventtype();
