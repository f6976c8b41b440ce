// MP3Player: the background music. It plays the two songs of the app's "music/" folder in an
// endless playlist (song 1, song 2, song 2, then song 1 again) on the audio engine's music stream,
// at the music volume. The songs load once, when the player is made. setIngame() starts the
// playlist from its first entry; from then on each song's end starts the next, for as long as the
// player lives. A song that cannot be loaded or played is skipped; when a whole round of the
// playlist fails the music falls silent and the app carries on.
#pragma once

#include <array>
#include <memory>

#include "runtime/media/Sound.h"

namespace media {
class SoundChannel;
}

class MP3Player {
 public:
  static constexpr const char* MP3_URL1 = "music/song1.mp3";
  static constexpr const char* MP3_URL2 = "music/song2.mp3";
  static constexpr int kEntries = 3;

  // Takes the music volume of the moment and loads both songs (a song that does not load is
  // skipped when its turn comes).
  MP3Player();
  MP3Player(const MP3Player&) = delete;
  MP3Player& operator=(const MP3Player&) = delete;
  ~MP3Player();  // stops the song

  // Starts the playlist at the beginning of song 1, at the current music volume. Called again, it
  // stops the song playing and starts over, so one song plays.
  void setIngame();

  // The music volume (0..1); it reaches the song playing at once. The audio dialog sets it on
  // every change of the music volume.
  void setVol(double v);
  double vol() const { return volume_; }

  bool playing() const { return playing_; }
  // The playlist entry playing or last tried (0, 1, 2).
  int index() const { return index_; }

 private:
  // Plays the entry at `index`, or the first after it that plays; silent after a whole round of
  // failures.
  void playFrom(int index);
  void next();

  std::array<media::Sound, 2> songs_;
  double volume_;
  int index_ = 0;
  double startMs_ = 0;
  bool playing_ = false;
  std::shared_ptr<media::SoundChannel> channel_;
};
