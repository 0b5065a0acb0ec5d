#pragma once

namespace kiv::mrl {

// The codes of CExtendable::execute, grouped by the object that answers them. The argument each
// code takes is given beside it; any other code does nothing and answers 0.
struct ExtensionCode {
    // Tool descriptor. Aliases: a std::vector<std::string>* that receives the tool's older names.
    static constexpr int Aliases = 16;
    // Tool descriptor, asked with isSupported only: the tool is hidden from the palette and menus.
    static constexpr int HiddenTool = 51;

    // Tool object. ComputeControl: a kiv::unidevice::Control* the tool published, whose value it writes.
    static constexpr int ComputeControl = 40;
    // Tool object: the instance's subtree is placed in the tool tree; no argument.
    static constexpr int AfterCreate = 42;
    // Tool object: a kiv::util::xml::Element* to fill with the tool's custom data.
    static constexpr int GetCustomData = 44;
    // Tool object: a kiv::util::xml::Element* holding the tool's custom data.
    static constexpr int SetCustomData = 45;
    // Tool object: selects the tool's node "object" or "anchor"; no argument.
    static constexpr int SelectObjectNode = 49;
    static constexpr int SelectAnchorNode = 50;
    // Tool object, asked with isSupported only: the tree label drops the tool-type suffix.
    static constexpr int NoTypeSuffix = 61;

    // Host: a ShapeAcquireParam*; answers the node's CSnapshot_Shape*, null for no curve.
    static constexpr int AcquireShape = 38;
    // Host: the CSnapshot_Shape* to hand back.
    static constexpr int ReleaseShape = 39;
    // Host: a ControlCreateParam*; answers the new kiv::unidevice::Control*.
    static constexpr int PublishControl = 41;
    // Host: deletes the instance with its scene nodes.
    static constexpr int DeleteInstance = 43;
    // Host: a std::string* set to the parent instance's name, unchanged at the top level.
    static constexpr int ParentName = 55;
    // Host: a kiv::util::xml::Element* that receives the instance's "masternode" element.
    static constexpr int MasterNode = 56;
    // Host: destroys the instance object.
    static constexpr int DestroyInstance = 58;
    // Host: a LabelCreateParam* for a label in the configuration panel.
    static constexpr int AddLabel = 60;

    // Scene node: begin and end a group selection; 1, or 0 when none is running or one already is.
    static constexpr int BeginGroupSelection = 10;
    static constexpr int EndGroupSelection = 11;
    // Scene node: leave the node, or its lens values, out of the recorded animation.
    static constexpr int SkipAnimation = 17;
    static constexpr int SkipLensAnimation = 18;
    // Scene node: leave the node out of the recorded animation until a take writes it; from its first
    // write on, that take records it, and its keys before then stay.
    static constexpr int RecordWhenWritten = 19;
    // Scene node: a kiv::mrl::core::CoreNode*; whether both stand for the same scene object.
    static constexpr int SameSceneObject = 31;
    // Scene node: a std::string* with the new name of the scene object, as one undo step.
    static constexpr int RenameSceneObject = 32;
    // Scene node: a CNode*; clones the node and answers the new CNode*.
    static constexpr int CloneNode = 37;
};

} // namespace kiv::mrl
