#pragma once

namespace Brenmar::Battle {

// The boss bar: hidden when a section starts; its HP over its maximum for
// the raid result. Until the bosses are built this plain form has no boss
// and reads a full gauge.
class BattleBossFlow {
public:
    virtual ~BattleBossFlow() = default;
    virtual void Setup() { }
    virtual float HpGaugeValue() const { return 1.0f; }
};

}
