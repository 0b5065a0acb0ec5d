#pragma once

#include <standin/CommandResult.h>
#include <standin/Dispatcher.h>
#include <standin/Output.h>

#include <maya/MDagPath.h>
#include <maya/MFileIO.h>
#include <maya/MFnTransform.h>
#include <maya/MSelectionList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scene object of the node with that name, and its DAG path; null ones when there is none.
inline MObject objectNamed(const std::string& name) {
    MSelectionList list;
    list.add(MString(name));
    MObject object;
    list.getDependNode(0, object);
    return object;
}

inline MDagPath pathNamed(const std::string& name) {
    MSelectionList list;
    list.add(MString(name));
    MDagPath path;
    list.getDagPath(0, path);
    return path;
}

// Every test starts and ends with a new, empty scene and an empty undo queue, and keeps what the host
// writes out of the test output.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ =
            standin::Output::setSink([this](standin::Output::Channel channel, const std::string& text) {
                output_.push_back({channel, text});
            });
        MFileIO::newFile(true);
    }

    void TearDown() override {
        MFileIO::newFile(true);
        standin::Output::setSink(previousSink_);
    }

    // A new transform at the top of the scene, under that name.
    MObject transform(const char* name) {
        MFnTransform function;
        const MObject node = function.create();
        function.setName(name);
        return node;
    }

    // Runs a command line as a script line would; the result's text goes to result.
    MStatus run(const std::string& line, std::string* result = nullptr) {
        standin::CommandResult output;
        const MStatus status =
            standin::Dispatcher::instance().execute(line, standin::Dispatcher::Options(), output);
        if (result)
            *result = output.text();
        return status;
    }

    std::string resultOf(const std::string& line) {
        std::string result;
        const MStatus status = run(line, &result);
        EXPECT_TRUE(status) << line << ": " << status.errorString();
        return result;
    }

    bool wrote(standin::Output::Channel channel, const std::string& fragment) const {
        for (const auto& [written, text] : output_)
            if (written == channel && text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::pair<standin::Output::Channel, std::string>> output_;

private:
    standin::Output::Sink previousSink_;
};
