/*
 * Writes the tool's settings to the save tree and reads them back. One constant layout names the
 * eight numbers of the current camera and the eight of a state, and both directions use it, so the
 * names saved and the names looked up cannot drift apart.
 */
#include "multistatecam/CMultiStateCamObject.h"

#include "statetools/StateSaveTree.h"

#include "sdk/CCameraPlugin.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

using Members = CMultiStateCamObject::CameraFollowMembers;

const char* const savePrefix = "MultiStateCamDataChunk";

// Pointers to members, not addresses, let the second list serve whichever state node is at hand.
// The lists run in different orders: lens numbers first for the current camera, transform numbers
// first for the states.
const StateSaveLayout<Members, Members, 8, 8> layout{
    {{
        {"cCurrentStateNode.dMaxFov", &Members::dMaxFov},
        {"cCurrentStateNode.dMaxTargetDist", &Members::dMaxTargetDist},
        {"cCurrentStateNode.dFovRespFactor", &Members::dFovRespFactor},
        {"cCurrentStateNode.dTDistRespFactor", &Members::dTDistRespFactor},
        {"cCurrentStateNode.dMaxVel", &Members::dMaxVel},
        {"cCurrentStateNode.dMaxAngVel", &Members::dMaxAngVel},
        {"cCurrentStateNode.dVelRespFactor", &Members::dVelRespFactor},
        {"cCurrentStateNode.dRotVelRespFactor", &Members::dRotVelRespFactor},
    }},
    {{
        {"cWantedStateNode_p[ i].dMaxVel", &Members::dMaxVel},
        {"cWantedStateNode_p[ i].dMaxAngVel", &Members::dMaxAngVel},
        {"cWantedStateNode_p[ i].dVelRespFactor", &Members::dVelRespFactor},
        {"cWantedStateNode_p[ i].dRotVelRespFactor", &Members::dRotVelRespFactor},
        {"cWantedStateNode_p[ i].dMaxFov", &Members::dMaxFov},
        {"cWantedStateNode_p[ i].dMaxTargetDist", &Members::dMaxTargetDist},
        {"cWantedStateNode_p[ i].dFovRespFactor", &Members::dFovRespFactor},
        {"cWantedStateNode_p[ i].dTDistRespFactor", &Members::dTDistRespFactor},
    }},
};

} // namespace

int CMultiStateCamObject::onSave() {
    // At version 3 the tag would be MultiStateCamDataChunk3; loading passes the prefix without a
    // number.
    saveStateTree(*this, savePrefix + std::to_string(plugin->getVersion()), layout);
    return 0;
}

// Only the one tag names a version; a root without it keeps every setting.
int CMultiStateCamObject::onLoad() {
    return loadStateTool(*this, "", savePrefix, layout);
}

} // namespace kiv::mrl::addon
