// The rule the page asks for through its bridge (Module.kovgraphOpenedBy) is the machine's own:
// what a name typed in the file-name dialog opens among one folder's names.
#include <gtest/gtest.h>

#include <string>

#include "host/web/PageNames.h"

namespace kov {
namespace {

TEST(TypedNameRule, WhatATypedNameOpensAmongAFoldersNames) {
  // été.kov, ÉTÉ.KOV, Capacitor-charge-2026.kov, FAST2V.KOV
  const std::string folder = "\xC3\xA9t\xC3\xA9.kov\n\xC3\x89T\xC3\x89.KOV\nCapacitor-charge-2026.kov\nFAST2V.KOV\n";
  const struct {
    std::string typed, opens;
  } cases[] = {
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9.kov"},  // été: é as typed, t in either case
      {"\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89.KOV"},  // ÉTÉ
      {"\xC3\x89T\xC3\xA9", ""},                       // ÉTé: é is not É
      {"fast2v", "FAST2V.KOV"},
      {"capaci~1", "Capacitor-charge-2026.kov"},
      {"T~2", "\xC3\xA9t\xC3\xA9.kov"},  // été.kov's short name: ÉTÉ.KOV comes first in byte order
      {"\xE2\x82\xAC", ""},              // €: no character of code page 437
  };
  for (const auto& c : cases) EXPECT_EQ(OpenedByTypedName(c.typed, folder), c.opens) << c.typed;
}

}  // namespace
}  // namespace kov
