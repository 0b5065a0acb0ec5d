#pragma once

namespace kiv::mrl::addon {

// Shown when a car's take is refused because its body helper cannot give the car's length.
inline constexpr const char* bodyWithoutLength =
    "The CarBodyMesh has no usable length: its scale along its length axis is 0 or not a number.\n"
    "Nothing is recorded. Scale the body to the length of the car and record again.";

} // namespace kiv::mrl::addon
