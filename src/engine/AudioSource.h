#pragma once
// A sound on a scene object: one clip, played, paused and stopped through the world's
// audio device.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/AudioListener.h"
#include "engine/AudioMix.h"
#include "engine/Component.h"

namespace engine {

class AudioDevice;

/// Plays one clip through `world().audio()`. With the silent device (headless runs, tests)
/// it keeps the same state as with a sound card, a non-looping clip finishing once its
/// length of game time has passed.
///
/// A clip that cannot be loaded never plays. The first attempt writes one debug-log line
/// naming the file, this object and why: "audio: cannot load data/audio/x.wav for
/// Level/Guard: there is no such file" (or what is wrong with the file).
///
/// A spatial source is heard from the world's AudioListener: quieter with distance and
/// panned to the listener's side it is on, followed in each update while it sounds. With
/// no listener it sounds as a plain one.
///
/// Disabling the component or deactivating its object does not silence it (a spatial one
/// then keeps the loudness and side it had); `stop` does, and so does destroying it. When the world
/// is given another device, a looping clip that was sounding starts again on the new one in the
/// next update; a one-shot is dropped.
class AudioSource : public Component {
public:
    /// WAV file relative to the world's data folder ("audio/rifle.wav"). Loaded at the
    /// first play; a changed path is loaded at the next play.
    std::string clip;
    /// Repeats the clip until stopped. Read at play.
    bool loop = false;
    /// 0..1 (clamped). A change while the clip sounds applies in the next update.
    float volume = 1.0f;
    /// The player's volume it follows besides its own (the world's AudioMix).
    AudioGroup group = AudioGroup::Effects;
    /// Heard from the listener's place instead of everywhere alike. Read at play and in
    /// each update.
    bool spatial = false;
    /// Units from the listener within which a spatial source sounds at full volume, and
    /// from which on it is silent. The defaults suit a voice across a room or two.
    float minDistance = 3.0f;
    float maxDistance = 25.0f;
    /// Plays as soon as the source wakes; a source that wakes disabled plays when it
    /// starts, which is after it is first enabled.
    bool playOnAwake = false;

    /// Plays the clip from its beginning, cutting off what this source was playing.
    void play();
    /// Ends the play; `unPause` does not bring it back.
    void stop();
    /// Holds a sounding clip where it is. No effect when it is not sounding.
    void pause();
    /// Goes on from where `pause` held the clip. No effect unless paused.
    void unPause();
    /// True while the clip sounds: false when paused, stopped, finished, or when the clip
    /// could not be loaded.
    bool isPlaying() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    AudioDevice& device() const;
    bool hasVoiceOn(const AudioDevice& device) const;
    /// The device's volume and pan for this source now: `volume` clamped times its group's
    /// gain, and for a spatial one what the active listener hears of it.
    Hearing heard();
    int clipOn(AudioDevice& device);
    void reportMissing(const std::string& why);

    std::string loadedClip_;
    std::uint64_t clipDevice_ = 0;  // serial of the device clipId_ came from
    int clipId_ = 0;
    std::optional<std::string> reportedClip_;

    int voice_ = 0;
    std::uint64_t voiceDevice_ = 0;  // serial of the device voice_ came from
    bool voiceLoops_ = false;
    bool paused_ = false;
    float playedVolume_ = 1.0f;  // volume as last given to the device
    float playedPan_ = 0.0f;     // pan as last given to the device
    bool playedOnAwake_ = false;
};

}  // namespace engine
