#include "kiv/util/AVar.h"

namespace kiv::util {

// The value types animated values are used with, compiled once here.
template class AVar<double>;
template class AVar<int>;
template class AVar<bool>;
template class AVar<unsigned char>;
template class AVar<Vector3<double>>;
template class AVar<Quat<double>>;
template class AVar<QTransform<double>>;
template class AVar<Matrix<double>>;

} // namespace kiv::util
