#pragma once

#include "TakeLog.h"

#include <QImage>

namespace tovrin::example {

// The take seen from above: each wheel's track as a thin grey line, the body's path as a thick blue
// one from a green start to a red end, scaled to fill the picture with the same scale on both axes,
// and a scale bar. The scene's x runs to the right, its z down.
QImage drawTopView(const TakeLog& log);

} // namespace tovrin::example
