// SPDX-License-Identifier: GPL-3.0-or-later
// Writes quorvel-batch's manual page from its template and the option table:
//   quorvel-batch-manual-page TEMPLATE PAGE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "batch/manual_page.h"
#include "batch/option_table.h"

// Returns 2 for wrong usage and 1 when reading, building or writing the page fails.
int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvel-batch-manual-page TEMPLATE PAGE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quorvel-batch-manual-page: cannot read %s\n", argv[1]);
    return 1;
  }
  // The whole template is read in binary mode, so its bytes reach ManualPage unchanged.
  const std::string pageTemplate{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const quorvel::batch::ManualPageResult result =
      quorvel::batch::ManualPage(pageTemplate, quorvel::batch::BatchOptionTable());
  if (!result.error.empty()) {
    // ManualPage's error is shown after the template's path.
    std::fprintf(stderr, "%s: %s\n", argv[1], result.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << result.page;
  // Closing first flushes the page, so a failed write shows up in the check below; a partly
  // written page is then removed.
  out.close();
  if (!out) {
    std::fprintf(stderr, "quorvel-batch-manual-page: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
