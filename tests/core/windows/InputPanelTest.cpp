/*
 * Exercises the input dialog's panels against a keyboard and two virtual sticks that share one
 * name. Bindings are made by choosing list entries, by detection or straight on the property, and
 * are then checked on the property and in what the panel shows. Detection and the Advanced dialog
 * are modal, so their checks and clicks run inside a handler while the click that opened them is
 * still waiting. The handler must close its dialog for that click to return.
 */
#include "DialogReplies.h"
#include "InputDialogFixture.h"

#include "windows/InterfaceOf.h"

#include "kiv/gui/component/qt/Graph.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Graph.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/EmulatedTControl.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <QComboBox>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>

// The panels of the input dialog: their lists over the real devices (the keyboard and two virtual
// sticks of one name), detection in the modal Detect dialog, and the Advanced dialog's spinners
// and response curve.
namespace kiv::mrl::core::test {
namespace {

namespace face = gui::componentinterface;
using unidevice::Control;

const std::string stickName = "Generic Joystick / Controller";

// Both sticks are registered under the same device name, so only the number, 0 or 1, tells them
// apart.
unidevice::Device* stickDevice(int which) {
    return util::Singleton<unidevice::DeviceHandler>::instance()->getDevice(
        unidevice::SDLJoystickDevice::NAME, which);
}

Control* key(int code) {
    return unidevice::KeyboardDevice_Qt::instance()->getControlByCode(code);
}

std::vector<std::string> items(gui::Component* list) {
    std::vector<std::string> texts;
    auto* box = interfaceOf<face::ComboBox>(list);
    // A component that is no combo box gives an empty list instead of a crash.
    for (int index = 0; box && index < box->getItems(); ++index) {
        texts.push_back(box->getItem(index));
    }
    return texts;
}

std::string currentText(gui::Component* list) {
    return interfaceOf<face::ComboBox>(list)->getCurrentText();
}

// Chooses the entry as the user does, through the widget.
void choose(gui::Component* list, const std::string& text) {
    auto* box = static_cast<QComboBox*>(widgetOf(list));
    const int index = box->findText(QString::fromStdString(text));
    // findText gives -1 for an entry that is not there. The failure ends only this function, so
    // the calling test goes on with the old choice.
    ASSERT_GE(index, 0) << text;
    box->setCurrentIndex(index);
}

class InputPanelTest : public InputDialogTest {
protected:
    // Every case starts with the dialog already open; a binding made directly on a property later
    // needs updateComponents before the lists show it.
    void SetUp() override {
        InputDialogTest::SetUp();
        openDialog();
    }

    bool secondPairShown(int panelIndex) { return part(panelIndex, InputId::secondDeviceList)->isVisible(); }

    // Runs detection on the panel: the steps play the user in the Detect dialog, in order, each
    // until it answers true; the last one ends the dialog.
    using DetectStep = std::function<bool(gui::Component& detect)>;
    // The handler captures the steps and the counter by reference. That works because the click
    // below returns only when the dialog has closed, so both outlive every call of the handler.
    void detect(int panelIndex, std::vector<DetectStep> steps) {
        std::size_t next = 0;
        DialogReplies answers({Reply::handle([&](QWidget* shown) {
            auto* detectDialog = dynamic_cast<gui::Component*>(shown);
            // One poll runs as many steps as succeed in a row. A step that answers false keeps its
            // place and is run again at the next poll, while finished steps are not repeated.
            while (detectDialog && next < steps.size() && steps[next](*detectDialog)) {
                ++next;
            }
            return next == steps.size();
        })});
        click(part(panelIndex, InputId::detectButton));
        EXPECT_TRUE(answers.allGiven());
        // The panel must have let go of its dialog once the click is back.
        EXPECT_EQ(panel(panelIndex).getDetectDialog(), nullptr);
    }

    // Used between actions to wait until the dialog has reached the next stage; the label must
    // match the whole text.
    static DetectStep waitForText(int id, const std::string& text) {
        return [id, text](gui::Component& detect) { return detect.find(id)->getLabel() == text; };
    }
    // Sends the press without a release and succeeds at once, so a waitForText step has to follow
    // to see its effect.
    static DetectStep pressKey(Qt::Key code) {
        return [code](gui::Component& detect) {
            QTest::keyPress(widgetOf(&detect), code);
            return true;
        };
    }
    // Waits inside the poll until the axis value has arrived. After a timeout it answers false and
    // the move is tried again.
    static DetectStep moveStickAxis(int which, int axis, Sint16 raw) {
        return [=](gui::Component&) { return moveAxis(which, axis, raw); };
    }
    static DetectStep press(int id) {
        return [id](gui::Component& detect) {
            click(detect.find(id));
            return true;
        };
    }
    static const std::string& askToBind() {
        static const std::string text = "Please press or move the control you want to bind";
        return text;
    }
};

TEST_F(InputPanelTest, DeviceListsNameTwoSticksOfOneNameApartAndChoosingBindsAtOnce) {
    const std::vector<std::string> devices = items(part(2, InputId::firstDeviceList));
    ASSERT_GE(devices.size(), 4u);
    // Row 0 means no device. The emulator that joins two controls is a device as well, but must
    // not be offered in the list.
    EXPECT_EQ(devices[0], "[none]");
    EXPECT_EQ(std::count(devices.begin(), devices.end(), stickName), 1);
    EXPECT_EQ(std::count(devices.begin(), devices.end(), stickName + " (2)"), 1);
    EXPECT_EQ(std::count(devices.begin(), devices.end(), "TrinaryEmulator"), 0);

    choose(part(2, InputId::firstDeviceList), stickName + " (2)");
    // Five rows: "[none]", two axes and two buttons.
    EXPECT_EQ(items(part(2, InputId::firstControlList)).size(), 5u);
    EXPECT_EQ(currentText(part(2, InputId::firstControlList)), "[none]");
    EXPECT_EQ(property(2).getControl(), nullptr);
    // Row 2 is control 1, as "[none]" takes row 0.
    static_cast<QComboBox*>(widgetOf(part(2, InputId::firstControlList)))->setCurrentIndex(2);
    EXPECT_EQ(property(2).getControl(), stickDevice(1)->getControl(1));
    EXPECT_EQ(title().back(), '*');

    choose(part(2, InputId::firstDeviceList), "Keyboard");
    EXPECT_EQ(items(part(2, InputId::firstControlList)).front(), "[none]");
    EXPECT_EQ(currentText(part(2, InputId::firstControlList)), "[none]");
    // Choosing another device alone does not touch the binding; it changes only when a control is
    // chosen.
    EXPECT_EQ(property(2).getControl(), stickDevice(1)->getControl(1));
    const std::string keyboardIcon = interfaceOf<face::Label>(part(2, InputId::firstIcon))->getImagePath();
    EXPECT_NE(keyboardIcon.find("icon_inputs_keyboard.png"), std::string::npos);
    choose(part(2, InputId::firstDeviceList), "[none]");
    EXPECT_EQ(interfaceOf<face::Label>(part(2, InputId::firstIcon))->getImagePath(), "");
}

TEST_F(InputPanelTest, ClearResetsTheFirstPairAndLeavesTheFirstControlOfASplitInputBound) {
    unidevice::Property& throttle = property(2);
    // Each setting gets a value other than its default, so the check after Clear shows that all
    // four were reset to 1, 1, 0.1 and 0.
    throttle.bindControl(stickDevice(0)->getControl(0));
    throttle.multiplier = -3;
    throttle.exponent = 2;
    throttle.deadzone = 0.5;
    throttle.offset = 1;
    click(part(2, InputId::firstClearButton));
    EXPECT_EQ(throttle.getControl(), nullptr);
    EXPECT_EQ(
        (std::vector<double>{throttle.multiplier, throttle.exponent, throttle.deadzone, throttle.offset}),
        (std::vector<double>{1, 1, 0.1, 0}));
    EXPECT_EQ(currentText(part(2, InputId::firstDeviceList)), "[none]");

    auto* emulator = static_cast<unidevice::EmulatedTrinaryDevice*>(
        util::Singleton<unidevice::DeviceHandler>::instance()->getDevice(
            unidevice::EmulatedTrinaryDevice::NAME, 0));
    // Bound past the dialog, with D as the positive and A as the negative key, so the panel has to
    // be refreshed by hand before its second pair appears.
    property(1).bindControl(emulator->addControl(key(Qt::Key_D), key(Qt::Key_A)));
    dialog().updateComponents();
    EXPECT_TRUE(secondPairShown(1));
    // The pair labels match the two words in brackets in the input's name, "Steering Wheel
    // (Right/Left)".
    EXPECT_EQ(part(1, InputId::firstPair)->getLabel(), "Right");
    EXPECT_EQ(part(1, InputId::secondPair)->getLabel(), "Left");
    EXPECT_EQ(currentText(part(1, InputId::secondDeviceList)), "Keyboard");
    click(part(1, InputId::secondClearButton));
    // Clearing the second pair takes the joined control apart: D is then bound directly, without
    // the emulator.
    EXPECT_EQ(property(1).getControl(), key(Qt::Key_D));
}

TEST_F(InputPanelTest, DetectingAKeyForAButtonInputBindsItWithTheFirstPairOnly) {
    // A negative sign left from before must not survive the detection, which sets it back to 1.
    property(0).multiplier = -1;
    detect(0, {waitForText(InputId::detectInstruction, askToBind()), pressKey(Qt::Key_H),
               waitForText(InputId::detectInstruction, "Use this control?"), press(InputId::okButton)});
    EXPECT_EQ(property(0).getControl(), key(Qt::Key_H));
    EXPECT_EQ(property(0).multiplier, 1);
    EXPECT_FALSE(secondPairShown(0));
    EXPECT_EQ(part(0, InputId::firstPair)->getLabel(), "");
    EXPECT_EQ(currentText(part(0, InputId::firstDeviceList)), "Keyboard");
}

TEST_F(InputPanelTest, DetectingTwoKeysForASignedInputJoinsThemThroughTheEmulator) {
    // A signed input bound to a key needs a second one for the other direction, hence the extra
    // prompt. The first key, L, becomes the positive side and J the negative one.
    detect(1, {waitForText(InputId::detectInstruction, askToBind()), pressKey(Qt::Key_L),
               waitForText(InputId::detectInstruction, "Please press or move another control"),
               pressKey(Qt::Key_J), waitForText(InputId::detectInstruction, "Use this control?"),
               press(InputId::okButton)});
    const auto* joined = dynamic_cast<const unidevice::EmulatedTControl*>(property(1).getControl());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->getPositive(), key(Qt::Key_L));
    EXPECT_EQ(joined->getNegative(), key(Qt::Key_J));
    EXPECT_GT(property(1).multiplier, 0);
    EXPECT_TRUE(secondPairShown(1));
    EXPECT_EQ(part(1, InputId::firstPair)->getLabel(), "Right");
    EXPECT_EQ(part(1, InputId::secondPair)->getLabel(), "Left");
}

TEST_F(InputPanelTest, AnAxisSetsTheMultipliersSignByItsDirection) {
    const struct {
        Sint16 moved;
        double multiplier;
    } cases[] = {{-32768, -1}, {32767, 1}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.moved);
        // Centres the axis before each detection. Without this the second round would start from
        // -32768, where the first one left it.
        ASSERT_TRUE(moveAxis(0, 0, 0));
        detect(2, {waitForText(InputId::detectInstruction, askToBind()), moveStickAxis(0, 0, testCase.moved),
                   waitForText(InputId::detectInstruction, "Use this control?"), press(InputId::okButton)});
        EXPECT_EQ(property(2).getControl(), stickDevice(0)->getControl(0));
        // The direction of the movement sets the sign: full left gives -1 and full right gives 1,
        // so either way the detected movement counts as positive.
        EXPECT_EQ(property(2).multiplier, testCase.multiplier);
    }
}

TEST_F(InputPanelTest, RetryExcludesTheFoundAxisAndCancelKeepsTheEarlierBinding) {
    ASSERT_TRUE(moveAxis(0, 0, 0));
    ASSERT_TRUE(moveAxis(0, 1, 0));
    property(2).bindControl(key(Qt::Key_T));
    // After Retry, axis 0 is moved to its other end and must be ignored. Axis 1 at 16000, about
    // 0.49 of its range, is then the one found. Cancel drops it, and key T stays bound.
    detect(2, {waitForText(InputId::detectInstruction, askToBind()), moveStickAxis(0, 0, 32767),
               waitForText(InputId::detectInstruction, "Use this control?"), press(InputId::retryButton),
               waitForText(InputId::detectInstruction, askToBind()), moveStickAxis(0, 0, -32768),
               moveStickAxis(0, 1, 16000), waitForText(InputId::detectInstruction, "Use this control?"),
               [](gui::Component& detect) {
                   EXPECT_EQ(detect.find(InputId::detectedName)->getLabel(),
                             stickDevice(0)->getControl(1)->name);
                   return true;
               },
               press(InputId::cancelButton)});
    EXPECT_EQ(property(2).getControl(), key(Qt::Key_T));
}

TEST_F(InputPanelTest, AdvancedShowsTheSettingsRoundedAndDrawsTheResponseCurve) {
    // The graph covers at least -1 to 1 and grows with the curve. Multiplier 2 gives 2 and -2,
    // while 0.5 stays at 1 and -1. With offset 3 the curve runs from 2 to 4, so only the top
    // moves. A dead zone of 1 changes neither limit.
    const struct {
        double multiplier;
        double offset;
        double deadzone;
        float top;
        float bottom;
    } cases[] = {{2, 0, 0.1, 2, -2}, {0.5, 0, 0.1, 1, -1}, {1, 3, 0.1, 4, -1}, {1, 0, 1, 1, -1}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.multiplier);
        unidevice::Property& throttle = property(2);
        throttle.multiplier = testCase.multiplier;
        throttle.offset = testCase.offset;
        throttle.deadzone = testCase.deadzone;
        DialogReplies answers({Reply::handle([&](QWidget* shown) {
            auto* advanced = dynamic_cast<gui::Component*>(shown);
            // The picture is grabbed from the widget below, so the window has to be on screen
            // first; until then the handler asks to be called again.
            if (!advanced || !QTest::qWaitForWindowExposed(shown)) {
                return false;
            }
            auto* graph = interfaceOf<face::Graph>(advanced->find(InputId::responseGraph));
            const face::Graph::Boundary boundary = graph->getBoundary();
            EXPECT_EQ(boundary.top, testCase.top);
            EXPECT_EQ(boundary.bottom, testCase.bottom);
            const face::Graph::Curve* curve = graph->getCurve(0);
            EXPECT_EQ(graph->getCurves(), 1);
            const QImage picture = widgetOf(advanced->find(InputId::responseGraph))->grab().toImage();
            auto* drawn =
                dynamic_cast<gui::component::qt::Graph*>(widgetOf(advanced->find(InputId::responseGraph)));
            // Checks every third point and leaves out the first and the last, which lie at the
            // edges of the curve.
            for (std::size_t index = 1; index + 1 < curve->points.size(); index += 3) {
                const face::Graph::Point& point = curve->points[index];
                const double expected = unidevice::Property::respond(point.x, testCase.multiplier, 1,
                                                                     testCase.deadzone, testCase.offset);
                EXPECT_TRUE(std::isfinite(point.y));
                EXPECT_FLOAT_EQ(static_cast<float>(point.y), static_cast<float>(expected));
                // The pixel is placed from the computed response, not from the stored point, so
                // the drawing is checked independently of the curve's data.
                const QPoint pixel = drawn->getPixelCoord({point.x, expected});
                bool blue = false;
                // Allows two rows either way for rounding and line width; the clamp keeps the row
                // inside the picture when the curve touches its edge.
                for (int dy = -2; dy <= 2 && !blue; ++dy) {
                    const QColor colour =
                        picture.pixelColor(pixel.x(), std::clamp(pixel.y() + dy, 0, picture.height() - 1));
                    // The limit on red rules out white and light grey, whose blue part is high as
                    // well.
                    blue = colour.blue() > 150 && colour.red() < 150;
                }
                EXPECT_TRUE(blue) << "x " << point.x;
            }
            click(advanced->find(InputId::advancedCloseButton));
            return true;
        })});
        click(part(2, InputId::advancedButton));
        EXPECT_TRUE(answers.allGiven());
        EXPECT_EQ(panel(2).getAdvancedDialog(), nullptr);
    }
}

TEST_F(InputPanelTest, AdvancedWritesTheShownDeadZoneBackSoTheProfileCountsAsChanged) {
    // Too small for the spinner, which shows 0.01 as 0.0. Closing without an edit writes the shown
    // value back, so the dead zone becomes 0.0 and the title gets its asterisk.
    property(2).deadzone = 0.01;
    DialogReplies answers({Reply::handle([](QWidget* shown) {
        auto* advanced = dynamic_cast<gui::Component*>(shown);
        if (!advanced) {
            return false;
        }
        EXPECT_EQ(interfaceOf<face::Spinner>(advanced->find(InputId::deadzoneSpinner))->getValue(), 0.0);
        click(advanced->find(InputId::advancedCloseButton));
        return true;
    })});
    click(part(2, InputId::advancedButton));
    EXPECT_TRUE(answers.allGiven());
    EXPECT_EQ(property(2).deadzone, 0.0);
    EXPECT_EQ(title().back(), '*');
}

TEST_F(InputPanelTest, DeviceDescriptionsCountDevicesOfOneName) {
    EXPECT_EQ(getDeviceDescription(*stickDevice(0)), stickName);
    // Only the second device of a name carries a number, so the first reads as if it were alone.
    EXPECT_EQ(getDeviceDescription(*stickDevice(1)), stickName + " (2)");
}

} // namespace
} // namespace kiv::mrl::core::test
