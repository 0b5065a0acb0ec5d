#pragma once

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/Vector3.h"

#include <sstream>
#include <string>

namespace kiv::mrl {
class CNode;
}

namespace kiv::mrl::core::plugins {

// A developer's tool object that checks a host adaptor's transforms: around every frame of a take
// it logs the positions the host reports for its nodes "object1" and "object2" at nearby times,
// then moves each node by a fixed displacement, object1 from where it was one step earlier and
// object2 from where it is. The log can be saved to a text file. It has no descriptor, so only a
// test that brings its own creates it.
struct AdaptorComparison {
    class Code : public CCamera, public CInterface::Callback {
    public:
        explicit Code(CreateParam* param);

        // The button "save log file".
        int init() override;
        // object1 at (3, 3, 3) and object2 at (3, 3, 0).
        int onCreate() override;
        void onStart(double t) override;
        void onFrame(double t) override;
        void onEnd(double t) override;
        // "save log file" writes the whole log to a file the user chooses.
        void onEvent(const std::string& label) override;

        // Everything logged so far; nothing clears it.
        std::string getLogText() const { return log.str(); }

        util::Vector3<double> displacement;
        CNode* object1 = nullptr;
        CNode* object2 = nullptr;

    private:
        void logReadings(double t);
        void logReadings(CNode* node, const char* nodeName, double t, double step);
        void moveNode(CNode* node, const char* nodeName, double t, double previousTime);

        std::ostringstream log;
    };
};

} // namespace kiv::mrl::core::plugins
