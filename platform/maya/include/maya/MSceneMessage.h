#pragma once

#include <maya/MMessage.h>

// Scene file messages. This host sends new, open, import and save; the reference messages can be
// registered but never come, as it has no file references.
class MSceneMessage : public MMessage {
public:
    enum Message {
        kSceneUpdate = 0,
        kBeforeNew = 1,
        kAfterNew = 2,
        kBeforeImport = 3,
        kAfterImport = 4,
        kBeforeOpen = 5,
        kAfterOpen = 6,
        kBeforeSave = 12,
        kAfterSave = 13,
        kBeforeReference = 14,
        kAfterReference = 15,
        kBeforeImportReference = 18,
        kAfterImportReference = 19,
        kBeforeUnloadReference = 22,
        kAfterUnloadReference = 23
    };

    static MCallbackId addCallback(Message message, MBasicFunction function, void* clientData = nullptr,
                                   MStatus* status = nullptr);
};
