#pragma once

#include <string>

namespace kiv::mrl::adaptor::maya {

// How the adaptor names itself and its host. The plug-in is delivered once per host version; the
// deliveries differ only in these strings.
struct AdaptorIdentity {
    std::string name;
    std::string fileName;
    std::string hostName;
    std::string hostVersion;
};

// The identity of the delivery built for the host of that year, such as 2020.
AdaptorIdentity identityForHost(int hostYear);

// The year of the host this delivery is built for. Each delivery defines it once, next to its entry
// points; the adaptor's library leaves it open.
int builtHostYear();

} // namespace kiv::mrl::adaptor::maya
