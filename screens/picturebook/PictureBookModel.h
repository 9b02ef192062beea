#pragma once

namespace Brenmar::Menu {

// What the enemy detail screen reads from the root of an enemy's model: the
// scale and the offsets it is shown at outside the battle. The battle's enemy
// controller carries these values (its template reader is installed with the
// battle scene at start-up).
class PictureBookModel {
public:
    virtual ~PictureBookModel() = default;

    virtual float PictureBookDisplayScale() const = 0;
    virtual float PictureBookDisplayX() const = 0;
    virtual float PictureBookDisplayY() const = 0;
};

}
