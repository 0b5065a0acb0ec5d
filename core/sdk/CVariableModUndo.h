#pragma once

#include "sdk/CUndo.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <utility>
#include <vector>

namespace kiv::mrl {

// Restores a variable to the value it held when the record was made. The record watches the live
// variable without owning it; for an animated value the copy holds every key and the default.
template <typename T> class CVariableModUndo : public CUndo {
public:
    explicit CVariableModUndo(T& variable) : variable(&variable), saved(variable) {}

    // A first undo swaps the saved and the live value, so that redo can swap them back; a repeated
    // one does nothing. Otherwise the saved value is copied into the variable.
    void undo(bool first) override {
        if (!first) {
            *variable = saved;
            return;
        }
        if (!undone) {
            swapValues();
            undone = true;
        }
    }

    void redo() override {
        if (undone) {
            swapValues();
            undone = false;
        }
    }

private:
    void swapValues() {
        using std::swap;
        swap(*variable, saved);
    }

    T* variable;
    T saved;
    bool undone = false;
};

// The value kinds tools and the core keep undo records of.
extern template class CVariableModUndo<double>;
extern template class CVariableModUndo<int>;
extern template class CVariableModUndo<bool>;
extern template class CVariableModUndo<util::Vector3<double>>;
extern template class CVariableModUndo<util::AVar_Linear<double>>;
extern template class CVariableModUndo<util::AVar_Nearest<double>>;
extern template class CVariableModUndo<util::AVar_Nearest<bool>>;
extern template class CVariableModUndo<util::AVar_Nearest<util::Vector3<double>>>;
extern template class CVariableModUndo<util::AVar_Nearest<util::Quat<double>>>;
extern template class CVariableModUndo<util::AVar_Nearest<util::QTransform<double>>>;
extern template class CVariableModUndo<util::AVar_Latest<int>>;
extern template class CVariableModUndo<util::AVar_Latest<bool>>;
extern template class CVariableModUndo<util::AVar_Latest<unsigned char>>;
// The recorded input values of an instance.
extern template class CVariableModUndo<std::vector<util::AVar_Linear<double>>>;

} // namespace kiv::mrl
