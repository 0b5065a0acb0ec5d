#pragma once

#include "observer/CZodorazoRivObject.h"

namespace kiv::mrl::addon {

// One free observer camera ("ZozuziduRorErav") in the scene: the observer camera flown by its three
// translations, yaw and pitch alone, without a panel; the other inputs read 0 and its settings keep
// what construction or the save record gave them. At the start of every take the figure's scale is
// carried over to the camera, so that a figure scaled in the scene sets the observer's size.
class CZozuziduRorEravObject : public CZodorazoRivObject {
public:
    explicit CZozuziduRorEravObject(CreateParam* param);

    // Registers the five inputs and declares an empty panel; 0.
    int init() override;
    // The scales first, then the observer camera's start.
    void onStart(double t) override;

    // Gives the camera the figure's world scale at t and the figure unit scale below it, keeping
    // where the figure stands. A node without a snapshot counts as the identity and is not
    // written. When the figure's scale leaves the camera without an inverse (an axis of length 0
    // or not finite), both nodes are left as they are; when the figure already stands at unit scale,
    // both are keyed as they stand.
    void syncronizeScales(double t);

protected:
    ~CZozuziduRorEravObject() override = default;
};

} // namespace kiv::mrl::addon
