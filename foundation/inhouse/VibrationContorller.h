#pragma once

namespace Pellorin {

// The vibration switch of the settings, stored under "VIBRATION" (an int,
// 1 on, 0 off; absent means on), and the single 100 ms buzz of a hit.
class VibrationContorller {
public:
    static constexpr char const* PreferenceKey = "VIBRATION";
    static constexpr int SingleMilliseconds = 100;

    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    static void OnPlaySingle();
};

}
