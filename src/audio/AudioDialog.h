// AudioDialog: the audio settings of the app. This class keeps, for the whole app, the music and
// effect volumes (stored in "soundVol4" as [music × 1000, effects × 1000]; defaults 0 and 0.6)
// and the tap sounds of the dialog buttons. The volumes are read from storage on first use, so
// every effect plays at the stored volume from the first tap on; a stored value that is not such a
// pair is set aside with its file and the defaults apply.
#pragma once

#include <memory>

#include "audio/SoundObject.h"

class AudioDialog {
 public:
  static double getMusicVolume();
  static double getSoundVolume();
  // Sets a volume (clamped to 0..1) and writes both volumes to storage at once. False when they
  // could not be stored (the storage has told why on standard error); the volume applies for this
  // run either way.
  static bool setMusicVolume(double v);
  static bool setSoundVolume(double v);

  static SoundObject& tapSound1();        // "sound/Clicking_01.mp3": buttons drawn into bitmaps
  static SoundObject& tapSound2();        // "sound/Buttonclicklevel.mp3"
  static SoundObject& tapSound3();        // "sound/button_click.mp3": plain buttons
  static SoundObject& tapSoundContext();  // "sound/GentleClick.mp3"

  // Forgets the volumes read (tests start again from storage).
  static void resetForTests();

 private:
  static void load();
  static bool store();
};
