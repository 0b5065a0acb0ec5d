#include "sdk/ToolTable.h"

#include "2wheelerext/CMotorcycleCamPlugin.h"
#include "4wheelerfree/CCarCamFreePlugin.h"
#include "4zezevozozoended/CCarCamPlugin.h"
#include "airplaneextended/CAeroCamPlugin.h"
#include "airplanefree/CAeroCamFreePlugin.h"
#include "crawler/CCrawlerPlugin.h"
#include "crawlertracks/CrawlerTracksPlugin.h"
#include "dizodadoz/CDizodaDozPlugin.h"
#include "dodozazu/CDodoZAzuPlugin.h"
#include "helicopter/CHeliCamPlugin.h"
#include "humanizercam/CHumanizerCamPlugin.h"
#include "missile/CMissilePlugin.h"
#include "motionfiltercam/CMotionFilterCamPlugin.h"
#include "multistatecam/CMultiStateCamPlugin.h"
#include "razuzedorovider/CRazuzeDorovIderPlugin.h"
#include "spherecam/CSphereCamPlugin.h"
#include "splinespeedcontroller/CCameraRailPlugin.h"
#include "steadycam/CSteadyCamPlugin.h"
#include "trailer/CTrailerPlugin.h"
#include "utility/1dpositioner/C1DPositionerPlugin.h"
#include "utility/1drotator/C1DRotatorPlugin.h"
#include "utility/angleruler/CAngleRulerPlugin.h"
#include "utility/angularplay/CAngularPlayPlugin.h"
#include "utility/cogwheels/CRotToRotPlugin.h"
#include "utility/dezuzovodiva/C1DScalerPlugin.h"
#include "utility/distanceruler/CDistanceRulerPlugin.h"
#include "utility/extrawheel/CExtraWheelPlugin.h"
#include "utility/gyro/CGyroCamPlugin.h"
#include "utility/raycaster/CRayCasterPlugin.h"
#include "utility/rectangularplay/CRectangularPlayPlugin.h"
#include "utility/scaleruler/CScaleRulerPlugin.h"
#include "utility/sinusoid/CSinusoidPlugin.h"
#include "utility/sphericalplay/CSphericalPlayPlugin.h"
#include "utility/statemachine/CStateMachinePlugin.h"
#include "utility/suspension/CSuspensionPlugin.h"
#include "utility/viduvaziziv/CViduvaZizivPlugin.h"
#include "utility/zozudovoz/CZozuDoVozPlugin.h"
#include "vivodivud/CVivodivudPlugin.h"
#include "vodoreveduze/CVodoRevedUzePlugin.h"
#include "zodorazoriv/CZodorazoRivPlugin.h"
#include "zozuzidurorerav/CZozuziduRorEravPlugin.h"

#include <array>

// The rows of the core's tool table: one per built-in tool, a function that calls the static
// create() of the row's factory in kiv::mrl::addon, named in the comment. A row stays empty until
// its tool is built.
namespace kiv::mrl::addon {

namespace {

constexpr std::array<ToolFactory, toolTableSize> builtInRows = {
    CMotorcycleCamPluginFactory::create,   // 0 CMotorcycleCamPluginFactory
    CCarCamPluginFactory::create,          // 1 CCarCamPluginFactory
    CCarCamFreePluginFactory::create,      // 2 CCarCamFreePluginFactory
    CAeroCamPluginFactory::create,         // 3 CAeroCamPluginFactory
    CAeroCamFreePluginFactory::create,     // 4 CAeroCamFreePluginFactory
    CDizodaDozPluginFactory::create,       // 5 CDizodaDozPluginFactory
    CCrawlerPluginFactory::create,         // 6 CCrawlerPluginFactory
    CCrawlerTracksPluginFactory::create,   // 7 CCrawlerTracksPluginFactory
    CRazuzeDorovIderPluginFactory::create, // 8 CRazuzeDorovIderPluginFactory
    CVivoDivudPluginFactory::create,       // 9 CVivoDivudPluginFactory
    CHeliCamPluginFactory::create,         // 10 CHeliCamPluginFactory
    CHumanizerCamPluginFactory::create,    // 11 CHumanizerCamPluginFactory
    CMissilePluginFactory::create,         // 12 CMissilePluginFactory
    CMotionFilterCamPluginFactory::create, // 13 CMotionFilterCamPluginFactory
    CMultiStateCamPluginFactory::create,   // 14 CMultiStateCamPluginFactory
    CZodorazoRivPluginFactory::create,     // 15 CZodorazoRivPluginFactory
    CZozuziduRorEravPluginFactory::create, // 16 CZozuziduRorEravPluginFactory
    CSteadyCamPluginFactory::create,       // 17 CSteadyCamPluginFactory
    CSphereCamPluginFactory::create,       // 18 CSphereCamPluginFactory
    CCameraRailPluginFactory::create,      // 19 CCameraRailPluginFactory
    CTrailerPluginFactory::create,         // 20 CTrailerPluginFactory
    CDodoZAzuPluginFactory::create,        // 21 CDodoZAzuPluginFactory
    CVodoRevedUzePluginFactory::create,    // 22 CVodoRevedUzePluginFactory
    C1DPositionerFactory::create,          // 23 C1DPositionerFactory
    C1DRotatorFactory::create,             // 24 C1DRotatorFactory
    C1DScalerFactory::create,              // 25 C1DScalerFactory
    CAngleRulerFactory::create,            // 26 CAngleRulerFactory
    CAngularPlayFactory::create,           // 27 CAngularPlayFactory
    CDistanceRulerFactory::create,         // 28 CDistanceRulerFactory
    CExtraWheelFactory::create,            // 29 CExtraWheelFactory
    CViduvaZizivFactory::create,           // 30 CViduvaZizivFactory
    CZozuDoVozFactory::create,             // 31 CZozuDoVozFactory
    CRayCasterFactory::create,             // 32 CRayCasterFactory
    CRectangularPlayFactory::create,       // 33 CRectangularPlayFactory
    CRotToRotFactory::create,              // 34 CRotToRotFactory
    CSphericalPlayFactory::create,         // 35 CSphericalPlayFactory
    CStateMachineFactory::create,          // 36 CStateMachineFactory
    CSuspensionFactory::create,            // 37 CSuspensionFactory
    CGyroCamFactory::create,               // 38 CGyroCamFactory
    CScaleRulerFactory::create,            // 39 CScaleRulerFactory
    CSinusoidFactory::create,              // 40 CSinusoidFactory
};

// Every program and plug-in that links this library has the table filled as it loads, before
// its first core attaches.
const bool tableFilled = [] {
    for (int index = 0; index < toolTableSize; ++index) {
        setToolFactory(index, builtInRows[static_cast<std::size_t>(index)]);
    }
    return true;
}();

} // namespace

} // namespace kiv::mrl::addon
