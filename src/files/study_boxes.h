// SPDX-License-Identifier: GPL-3.0-or-later
// Which fields a study holds and which characters each of them takes.
#pragma once

#include <vector>

#include "model/fields.h"

namespace quorvel::files {

// Every box of both windows, in field order: the texts a user types.
const std::vector<Field>& StudyBoxes();

// Whether `box` takes `c` from the keyboard. Only the masked boxes refuse
// characters; their length is not checked, since the program itself writes
// longer texts into them than typing allows.
bool BoxAdmits(Field box, char32_t c);

}  // namespace quorvel::files
