/*
 * Saves and loads the state machine through the shared state tree code. Both directions use one
 * layout, which ties each stored name to a node member, so a setting added there is covered by
 * saving and loading together.
 */
#include "utility/statemachine/CStateMachineObject.h"

#include "statetools/StateSaveTree.h"

#include "sdk/CCameraPlugin.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

using Tool = CStateMachineObject;

const char* const savePrefix = "StateMachineutil::DataChunk";
const char* const legacyPrefix = "StateMachineDataChunk";

// The two 4s are the row counts for the current state and for a wanted state. Member pointers name
// no particular node, so one set of rows serves all ten states; the i in the names is literal
// text.
const StateSaveLayout<Tool::CCurrentStateNode, Tool::CWantedStateNode, 4, 4> layout{
    {{
        {"cCurrentStateNode.dMaxVel", &Tool::CCurrentStateNode::dMaxVel},
        {"cCurrentStateNode.dMaxAngVel", &Tool::CCurrentStateNode::dMaxAngVel},
        {"cCurrentStateNode.dVelRespFactor", &Tool::CCurrentStateNode::dVelRespFactor},
        {"cCurrentStateNode.dRotVelRespFactor", &Tool::CCurrentStateNode::dRotVelRespFactor},
    }},
    {{
        {"cWantedStateNode_p[ i].dMaxVel", &Tool::CWantedStateNode::dMaxVel},
        {"cWantedStateNode_p[ i].dMaxAngVel", &Tool::CWantedStateNode::dMaxAngVel},
        {"cWantedStateNode_p[ i].dVelRespFactor", &Tool::CWantedStateNode::dVelRespFactor},
        {"cWantedStateNode_p[ i].dRotVelRespFactor", &Tool::CWantedStateNode::dRotVelRespFactor},
    }},
};

} // namespace

int CStateMachineObject::onSave() {
    // The plugin's version is appended to the prefix: version 3 would give
    // "StateMachineutil::DataChunk3". Loading is handed the prefixes without a number.
    saveStateTree(*this, savePrefix + std::to_string(plugin->getVersion()), layout);
    return 0;
}

int CStateMachineObject::onLoad() {
    return loadStateTool(*this, legacyPrefix, savePrefix, layout);
}

} // namespace kiv::mrl::addon
