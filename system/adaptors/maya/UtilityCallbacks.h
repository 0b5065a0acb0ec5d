#pragma once

#include <maya/MObject.h>
#include <maya/MString.h>

namespace kiv::mrl::adaptor::maya {

// The host callbacks of the adaptor. Each makes sure the utility manager exists, then acts.
void MayaBeforeNewCallback(void* clientData);
void MayaAfterNewCallback(void* clientData);
void MayaBeforeOpenCallback(void* clientData);
void MayaBeforeSaveCallback(void* clientData);
void MayaAfterSaveCallback(void* clientData);
// After a scene is opened, imported or referenced.
void MayaAfterLoadCallback(void* clientData);
void MayaAfterUnloadReferenceCallback(void* clientData);
void MayaNodeRemovedCallback(MObject& node, void* clientData);
void MayaNodeAddedCallback(MObject& node, void* clientData);
// The host starts (true) or stops playing back.
void MayaPlaybackCallback(bool playing, void* clientData);
void MayaCommandCallback(const MString& command, void* clientData);
void MayaTimeChangedCallback(void* clientData);
// The host is about to undo or redo its newest entry, whoever's it is: not while a take runs.
void MayaBeforeUndoCheck(bool* retCode, void* clientData);

} // namespace kiv::mrl::adaptor::maya
