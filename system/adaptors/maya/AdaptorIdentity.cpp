/*
 * Builds all four identity strings from the year alone, so 2020 gives "Maya 2020 Adaptor" and
 * "tovrin_maya2020".
 */
#include "adaptors/maya/AdaptorIdentity.h"

namespace kiv::mrl::adaptor::maya {

AdaptorIdentity identityForHost(int hostYear) {
    const std::string year = std::to_string(hostYear);
    return {"Maya " + year + " Adaptor", "tovrin_maya" + year, "Maya", year};
}

} // namespace kiv::mrl::adaptor::maya
