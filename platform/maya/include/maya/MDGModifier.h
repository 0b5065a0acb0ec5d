#pragma once

#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <standin/Connection.h>

#include <functional>
#include <memory>
#include <vector>

// Queued scene changes. doIt carries out those not yet done, undoIt takes back all done ones newest
// first; both may be repeated.
class MDGModifier {
public:
    MDGModifier();
    virtual ~MDGModifier();
    MDGModifier(const MDGModifier&) = delete;
    MDGModifier& operator=(const MDGModifier&) = delete;

    // A dependency (non-DAG) node; it joins the scene at doIt.
    MObject createNode(const MString& typeName, MStatus* status = nullptr);
    // Deletes the node with everything below it.
    MStatus deleteNode(const MObject& node);
    MStatus renameNode(const MObject& node, const MString& newName);
    MStatus connect(const MPlug& source, const MPlug& destination);
    MStatus connect(const MObject& sourceNode, const MObject& sourceAttribute, const MObject& destinationNode,
                    const MObject& destinationAttribute);
    MStatus disconnect(const MPlug& source, const MPlug& destination);
    // A command line run at doIt; undoIt undoes it through its command objects.
    MStatus commandToExecute(const MString& command);

    MStatus doIt();
    MStatus undoIt();

    // Queues a change made of its do and undo steps.
    void addOperation(std::function<MStatus()> doStep, std::function<MStatus()> undoStep);
    // Queues a change that is already done.
    void addDoneOperation(std::function<MStatus()> doStep, std::function<MStatus()> undoStep);

protected:
    // Prepares a node of the type under the parent (none for a null parent) and queues putting it into
    // the scene; undoing takes it out with everything added below it. Only DAG types are taken when
    // `dag` is true, only the others when it is false.
    MObject addCreation(const MString& typeName, const std::shared_ptr<standin::Node>& parent, bool dag,
                        MStatus* status);

private:
    struct Operation {
        std::function<MStatus()> doStep;
        std::function<MStatus()> undoStep;
        bool done;
        // The plugs a connection change joins or parts; none for the other changes.
        standin::Connection link;
    };

    // Queues joining or parting the plugs. Its steps find the plugs in their operation by its
    // place, so that they need no room of their own.
    void addLinkOperation(const MPlug& source, const MPlug& destination, bool connecting);
    void queue(Operation&& operation);

    std::vector<Operation> operations_;
};
