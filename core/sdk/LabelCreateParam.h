#pragma once

#include <string>

namespace kiv::mrl {

// The argument of the host's extension code 60: a label for the configuration panel.
struct LabelCreateParam {
    std::string text;
    int minimumHeight = 0;
};

} // namespace kiv::mrl
