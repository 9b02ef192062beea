#pragma once

// The audio stand-in's types, for headers that only name them.
namespace platform::audio {

class AudioClip;
class AudioClock;
class AudioRecorder;
class AudioSource;
struct AudioEvent;
struct PlayingSound;

}
