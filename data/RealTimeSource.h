#pragma once

namespace Brenmar::Data {

// The engine's real time since start-up in seconds: it runs on while the
// game's time scale is 0. The engine registers its clock; tests step a fake.
class RealTimeSource {
public:
    virtual ~RealTimeSource() = default;
    virtual float RealtimeSinceStartup() const = 0;
};

}
