// AudioDialog: the audio settings of the app, as statics for the whole app and as the one dialog
// with the two volume sliders.
//
// The statics keep the music and effect volumes (stored in "soundVol4" as [music × 1000,
// effects × 1000]; defaults 0 and 0.6) and the tap sounds of the dialog buttons. The volumes are
// read from storage on first use, so every effect plays at the stored volume from the first tap
// on. Each stored element that is not a number falls back to its own default, and numbers are
// held to 0..1000; a stored value that is not an array of two numbers is set aside with its file
// (its bytes are kept) after its usable elements are taken.
//
// The dialog shows its window, title and labels drawn into a bitmap at 1.3 times the size of the
// artwork when it is first shown (again only on a language change or a new display scale), so a
// game that never opens it never holds its pixels, with the close button
// and the two `VolumeControl`s live above it. It fades in when it reaches the stage, fades out
// and removes itself on its close button, and sends "done" when it has left the stage.
//
// While a knob is dragged the live volume follows every frame, but the storage object is written
// only when the stored (rounded) value changes, and flushed once when the knob is let go.
#pragma once

#include <functional>
#include <memory>

#include "audio/SoundObject.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/text/Text.h"
#include "runtime/time/Tween.h"

class BackButton;
class VolumeControl;
struct AudioDialogTexts;

class AudioDialog : public Clip {
 public:
  // The editor's size of the dialog is drawn at this scale.
  static constexpr double kScale = 1.3;

  static double getMusicVolume();
  static double getSoundVolume();
  // Sets a volume (clamped to 0..1), writes both volumes to storage and flushes at once, passes the
  // music volume to the music hook and moves the slider's knob. False when they could not be
  // stored (the storage has told why on standard error); the volume applies for this run either
  // way.
  static bool setMusicVolume(double v);
  static bool setSoundVolume(double v);
  // A dragged knob's volume: applies it live (hook and knob as above) and writes the storage
  // object when the stored value changes, without flushing.
  static void followMusicVolume(double v);
  static void followSoundVolume(double v);
  // Flushes what the follow calls wrote, once; nothing when they wrote nothing. False when the
  // flush failed (the next change tries again).
  static bool commitVolumes();

  // Where the live music volume goes: the music player sets this when it is made (and clears it
  // when it goes). It is called with every new music volume, each frame of a drag included.
  static void setMusicVolumeHook(std::function<void(double)> hook);

  static SoundObject& tapSound1();        // "sound/Clicking_01.mp3": buttons drawn into bitmaps
  static SoundObject& tapSound2();        // "sound/Buttonclicklevel.mp3"
  static SoundObject& tapSound3();        // "sound/button_click.mp3": plain buttons
  static SoundObject& tapSoundContext();  // "sound/GentleClick.mp3"

  // Forgets the volumes read and the hook (tests start again from storage).
  static void resetForTests();

  // The title and the two labels in an interface language ("en" for one it does not know).
  static const AudioDialogTexts& texts(const std::string& language);

  // `controller` sends "newLanguage"; the dialog redraws its texts then. The volumes are read and
  // written back (a first start stores [0, 600]).
  explicit AudioDialog(EventDispatcher& controller);
  ~AudioDialog() override;

  // The height of the drawn window: the settings screen centres the dialog with it.
  double height2() const;
  const std::shared_ptr<VolumeControl>& musicSlider() const { return music_; }
  const std::shared_ptr<VolumeControl>& soundSlider() const { return sound_; }
  const std::shared_ptr<BackButton>& backButton() const { return back_; }
  // Puts the texts of the interface language into the fields and draws the window again.
  void language();

 private:
  static void load();
  static bool store(bool flush);
  // Sets the music or effect volume, stores it (flushing or not), and passes it to the hook and
  // the knob. False when a flush failed.
  static bool apply(bool music, double v, bool flush);
  void draw();
  void entered();
  void leave();

  std::shared_ptr<Sprite> drawing_;  // the editor's children, drawn into the bitmap
  std::shared_ptr<BitmapData> data_;
  std::shared_ptr<Bitmap> bitmap_;
  double drawnAt_ = 0;  // the display scale the bitmap was drawn for
  std::shared_ptr<BackButton> back_;
  std::shared_ptr<Sprite> sliders_;
  std::shared_ptr<VolumeControl> music_, sound_;
  std::shared_ptr<Tween> fade_;
  Subscription newLanguage_;
};

struct AudioDialogTexts {
  const char* code;
  const char16_t* title;
  const char16_t* sound;
  const char16_t* audio;
};
