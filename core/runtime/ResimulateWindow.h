#pragma once

#include "runtime/RecordManager.h"
#include "runtime/TimerManager.h"

#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"

#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

// The progress window of a re-simulation: a bar, the frames done and the time left, a Stop button
// and an option to follow the work in the host's viewport. Its timer 1 runs the re-simulation's
// slices once a second. The window object lives as long as its record manager; its component
// exists while a re-simulation runs.
class RecordManager::ResimulateWindow : public util::DynamicObject,
                                        public util::MessageNode,
                                        public TimerManager {
public:
    static constexpr int sliceTimer = 1;

    explicit ResimulateWindow(RecordManager& manager);
    ResimulateWindow(const ResimulateWindow&) = delete;
    ResimulateWindow& operator=(const ResimulateWindow&) = delete;
    ~ResimulateWindow() override;

    // Shows the window for a re-simulation starting at firstFrame and starts the slices.
    void open(int firstFrame);
    // Stops the slices and takes the window down. The component goes once the event being
    // delivered is done, since a click of its own Stop button may be what closes it.
    void close();
    // Rewrites the window's texts from the re-simulation's progress.
    void updateDialog();
    // The Stop button and the viewport option.
    void onMessage(const util::Message& message, bool broadcast) override;

    // Null while closed.
    gui::Component* getDialog() const { return dialog; }
    bool getViewportOption() const { return viewportOption; }

protected:
    // One slice of the re-simulation.
    void onTimerEvent(int id, unsigned int timestamp) override;

private:
    void build();
    void setUpViewportOption();
    void bringUp();
    void setElementLabel(int id, const std::string& text);
    void listenToElements();
    void stopListeningToElements();
    void destroyRetired();

    RecordManager& manager;
    gui::Component* dialog = nullptr;
    float lastShownFrame = 0;
    unsigned int lastFrameTime = 0;
    unsigned int lastDialogRefresh = 0;
    bool viewportOption = false;
    // Components taken down and waiting for the end of the event being delivered.
    std::vector<gui::Component*> retired;
};

} // namespace kiv::mrl::core
