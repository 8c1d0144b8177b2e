// The names the page lists a folder's files by: the same names every host gives them.
#include "host/web/PageNames.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(PageNames, EachNameOfAFolderAsTheDialogIsGivenIt) {
  const struct {
    const char* names;
    const char* typed;
  } cases[] = {
      {"Capacitor-charge-2026.kov\nnotes.txt\nFAST2V.KOV\nFast2V.Kov\n\xC3\xA9t\xC3\xA9.kov",
       "CAPACI~1\n\nFAST2V\nFAST2V~1\nT~1\n"},
      {"run1.kov\n", "RUN1\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(TypedNamesOfLines(c.names), c.typed);
  }
}

}  // namespace
}  // namespace kov
