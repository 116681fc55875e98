// SPDX-License-Identifier: GPL-3.0-or-later
// A user's step as a failing test prints it: "type \"30\" into EffectEdit1".
#pragma once

#include <ostream>

#include "model/fields.h"
#include "model/user_steps.h"

namespace quorvel::steps {

inline void PrintTo(const Type& step, std::ostream* out) {
  *out << "type \"" << step.text << "\" into " << FieldName(step.box);
}
inline void PrintTo(const PickTest& step, std::ostream* out) {
  *out << "pick test " << static_cast<int>(step.test);
}
inline void PrintTo(const CloseSettings&, std::ostream* out) { *out << "press Close"; }
inline void PrintTo(const ActivateMain&, std::ostream* out) { *out << "activate the main window"; }
inline void PrintTo(const LeaveDataBox&, std::ostream* out) { *out << "leave a data box"; }

}  // namespace quorvel::steps
