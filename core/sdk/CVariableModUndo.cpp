/*
 * Holds the single explicit instantiation of the undo record for each value type that the header
 * declares extern. The two lists must match: a type declared there but dropped here can leave its
 * users with unresolved symbols at link time.
 */
#include "sdk/CVariableModUndo.h"

namespace kiv::mrl {

template class CVariableModUndo<double>;
template class CVariableModUndo<int>;
template class CVariableModUndo<bool>;
template class CVariableModUndo<util::Vector3<double>>;
template class CVariableModUndo<util::AVar_Linear<double>>;
template class CVariableModUndo<util::AVar_Nearest<double>>;
template class CVariableModUndo<util::AVar_Nearest<bool>>;
template class CVariableModUndo<util::AVar_Nearest<util::Vector3<double>>>;
template class CVariableModUndo<util::AVar_Nearest<util::Quat<double>>>;
template class CVariableModUndo<util::AVar_Nearest<util::QTransform<double>>>;
template class CVariableModUndo<util::AVar_Latest<int>>;
template class CVariableModUndo<util::AVar_Latest<bool>>;
template class CVariableModUndo<util::AVar_Latest<unsigned char>>;
// The record saves the whole vector, so undo also restores its element count.
template class CVariableModUndo<std::vector<util::AVar_Linear<double>>>;

} // namespace kiv::mrl
