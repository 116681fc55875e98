// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch's manual page: prose kept in a roff template, and the list of
// options made from the option table, so the page names every option --help
// names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/option_table.h"

namespace quorvel::batch {

// Lines of the template that are roff comments, so a template read as it is
// still formats:
//   .\" #options            becomes one entry per row of the table
//   .\" #if-option NAME     the lines up to the next
//   .\" #end-if             are kept only when the table has --NAME
// Blocks may nest. A prose section on an option thus appears with the
// option's row and not before.
struct ManualPageResult {
  std::string page;
  std::string error;  // why the template cannot be used; empty when it can
};

ManualPageResult ManualPage(std::string_view pageTemplate, const std::vector<BatchOption>& table);

// Text as roff prints it: "\" written "\e", every "-" a minus sign (so an
// option copied from the page still works), and a leading "." or "'", which
// roff would take for a request, made plain.
std::string RoffText(std::string_view text);

}  // namespace quorvel::batch
